/*
 * Feeds text to a reader and catches what lrexplain writes or throws. A CaptureOutput points the
 * sinks at two memory streams; output_of and run_in_process create one before the run and read it
 * while it lives, because its destructor frees the buffers.
 */
#include "testing/capture.h"

#include <cstdlib>
#include <deque>

#include "driver/run.h"
#include "support/process.h"

namespace lrexplain::testing {

ReportText report_from(const std::string& text) {
  // The reader keeps a view of the text: give it a copy that lives as long as the process.
  static std::deque<std::string> texts;
  // Appending to a deque leaves its elements where they are, so views of earlier texts stay valid;
  // a vector could move them.
  texts.push_back(text);
  return ReportText{texts.back()};
}

CaptureOutput::CaptureOutput()
    : out_(open_memstream(&out_buffer_, &out_size_)),
      err_(open_memstream(&err_buffer_, &err_size_)) {
  set_sinks(out_, err_);
}

CaptureOutput::~CaptureOutput() {
  // The sinks must let go of the streams before these are closed.
  set_sinks(nullptr, nullptr);
  std::fclose(out_);
  std::fclose(err_);
  std::free(out_buffer_);
  std::free(err_buffer_);
}

std::string CaptureOutput::out() {
  // The buffer pointer and size are current only after a flush, and later writes may change both,
  // hence the copy.
  std::fflush(out_);
  return std::string(out_buffer_, out_size_);
}

std::string CaptureOutput::err() {
  std::fflush(err_);
  return std::string(err_buffer_, err_size_);
}

std::string fatal_message(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

std::string output_of(const std::function<void()>& action) {
  CaptureOutput capture;
  action();
  return capture.out();
}

RunOutcome run_in_process(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("lrexplain")};
  for (std::string& arg : args) argv.push_back(arg.data());
  RunOutcome outcome;
  CaptureOutput capture;
  outcome.status = run(static_cast<int>(argv.size()), argv.data());
  outcome.out = capture.out();
  outcome.err = capture.err();
  return outcome;
}

}  // namespace lrexplain::testing
