// support/temp_folder.h: a private folder for the files that another program writes for one
// run (Bison's report and parser). Made with mkdtemp under $TMPDIR (else /tmp), removed with
// everything in it when its owner goes out of scope, and also when SIGINT, SIGTERM, SIGHUP or
// SIGPIPE ends the run while it lives: the handler removes it with async-signal-safe calls,
// stops the child process named with set_child, then re-raises the signal with its default
// action.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace lrexplain {

class TempFolder {
 public:
  // Makes the folder and takes over the four signals; fatal when the folder cannot be made.
  TempFolder();
  // Removes the folder and its files, and gives the signals back their earlier handlers.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of a file named `name` in the folder.
  std::string file(const char* name) const { return path_ + "/" + name; }
  // The processes that write into the folder (one per slot, for runs side by side), stopped
  // before the folder goes on a signal; 0 for none.
  static constexpr int kChildSlots = 16;
  void set_child(pid_t child, int slot = 0);
  pid_t child(int slot = 0) const;

 private:
  std::string path_;
};

// While it lives, the four signals wait: a child started then is named with set_child before
// the handler can run. The child gets the mask of before with `saved()`.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  const sigset_t& saved() const { return saved_; }

 private:
  sigset_t saved_;
};

}  // namespace lrexplain
