/*
 * Passes the arguments to run, whose result becomes the exit status.
 */
#include "driver/run.h"

int main(int argc, char** argv) { return lrexplain::run(argc, argv); }
