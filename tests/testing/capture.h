// tests/testing/capture.h: what the unit tests use to feed a reader and to see what lrexplain
// writes: a report made from a string, the out and err sinks captured, the message of a fatal
// error.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "report/fields.h"

namespace lrexplain::testing {

// A reader over a copy of the text that lives as long as the process.
ReportText report_from(const std::string& text);

// Swaps the out and err sinks for memory buffers for the life of the object.
class CaptureOutput {
 public:
  CaptureOutput();
  ~CaptureOutput();
  CaptureOutput(const CaptureOutput&) = delete;
  CaptureOutput& operator=(const CaptureOutput&) = delete;
  std::string out();
  std::string err();

 private:
  char* out_buffer_ = nullptr;
  std::size_t out_size_ = 0;
  char* err_buffer_ = nullptr;
  std::size_t err_size_ = 0;
  std::FILE* out_ = nullptr;
  std::FILE* err_ = nullptr;
};

// Runs the action and returns the message of the fatal error it ends with ("" when none).
std::string fatal_message(const std::function<void()>& action);

// Runs the action with the sinks captured and returns what it wrote to the out sink.
std::string output_of(const std::function<void()>& action);

// What a whole run of lrexplain, as main runs it, ends with.
struct RunOutcome {
  int status = 0;
  std::string out, err;
};

// Runs lrexplain on the arguments (the program's name is added) with the sinks captured.
RunOutcome run_in_process(std::vector<std::string> args);

}  // namespace lrexplain::testing
