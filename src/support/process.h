// support/process.h: what every module uses. The output sinks that the explanations and the
// messages go through, the fatal error that ends a run, the memory check and the huge-page
// hint for the large tables. Depends on nothing else of lrexplain.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace lrexplain {

inline constexpr int kNone = -1;

// The one exception of lrexplain: its text is the whole message for standard error.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The streams the explanations (out) and the messages (err) are written to.
std::FILE* out_sink();
std::FILE* err_sink();
void set_sinks(std::FILE* out, std::FILE* err);

// Formatted output to the out sink; a printing function never ends a line it did not start.
void emit(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A message to the err sink; the run goes on.
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// While an object made with `discard` true lives, the out sink is a stream that keeps nothing.
class DiscardOutput {
 public:
  explicit DiscardOutput(bool discard);
  ~DiscardOutput();
  DiscardOutput(const DiscardOutput&) = delete;
  DiscardOutput& operator=(const DiscardOutput&) = delete;

 private:
  bool saved_;
};
// While an object lives, what is written to the out sink is kept in memory, to be printed
// later or compared; a discarding sink stays one.
class KeepOutput {
 public:
  KeepOutput();
  ~KeepOutput();
  KeepOutput(const KeepOutput&) = delete;
  KeepOutput& operator=(const KeepOutput&) = delete;
  // What was written so far.
  std::string text();

 private:
  std::FILE* saved_;
  std::FILE* kept_ = nullptr;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
};
// Formats the message and throws it as a FatalError; run() writes it and returns 1.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The message of a run whose explanations could not all be written.
inline constexpr char kWriteFailed[] = "Could not write to standard output\n";
// Ends the run with kWriteFailed once a write to the out sink (not a discarding one) has
// failed: called between conflicts, so that a run whose output is lost stops there.
void check_output();

// Throws std::bad_alloc when a table of that many bytes could not be held in this machine's
// memory (or within the ceiling set below), before anything tries to fill it.
void check_memory(double bytes);
// A ceiling below the machine's memory, for runs that must stay small (the fuzzer); 0 for none.
void set_memory_ceiling(double bytes);

// Clamps a value read as a long to the 32-bit range, as strtol clamps to its own.
int clamp_to_int(long long value);

// Asks the kernel to back [data, data + bytes) with huge pages where it can: the relation
// tables are read and written at random, and their page-table misses cost more than the
// cache misses. A hint only; nothing changes if the kernel declines.
void advise_huge_pages(void* data, std::size_t bytes);

// Reserves room for count elements, hinted as above, before anything fills it.
template <typename T>
void reserve_table(std::vector<T>& table, std::size_t count) {
  table.clear();
  table.reserve(count);
  advise_huge_pages(table.data(), count * sizeof(T));
}

}  // namespace lrexplain
