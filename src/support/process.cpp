/*
 * Routes output through two replaceable streams, turns fatal messages into exceptions and bounds
 * table memory. Explanations go through emit to the out sink, which is looked up again at each
 * write, so a guard object diverts them just by changing the shared globals. Guards put back what
 * they found, so they must end in reverse order of their creation.
 */
#include "support/process.h"

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <new>
#include <string>

namespace lrexplain {

namespace {
std::FILE* g_out = nullptr;
std::FILE* g_err = nullptr;
double g_memory_ceiling = 0;
bool g_discard_out = false;

// A stream that takes every write and keeps nothing; null when the C library could not make it.
std::FILE* discarding_stream() {
  // Made once, on first use; the callback reports the full size as written, so stdio sees no
  // failure.
  static std::FILE* const stream = fopencookie(
      nullptr, "w",
      {nullptr, [](void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); },
       nullptr, nullptr});
  return stream;
}

// The out sink that the explanations reach, whether or not a discarding one stands for it.
std::FILE* real_out_sink() { return g_out != nullptr ? g_out : stdout; }
}  // namespace

std::FILE* out_sink() {
  if (g_discard_out) return discarding_stream();
  return real_out_sink();
}
std::FILE* err_sink() { return g_err != nullptr ? g_err : stderr; }

void set_sinks(std::FILE* out, std::FILE* err) {
  g_out = out;
  g_err = err;
}

void emit(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(out_sink(), fmt, args);
  va_end(args);
}

// Without the discarding stream, what should stay unseen would be printed: that run fails.
DiscardOutput::DiscardOutput(bool discard) : saved_(g_discard_out) {
  if (discard && discarding_stream() == nullptr) throw std::bad_alloc();
  // An inner object made with false cannot bring back output that an outer one discards.
  g_discard_out = g_discard_out || discard;
}

DiscardOutput::~DiscardOutput() { g_discard_out = saved_; }

KeepOutput::KeepOutput() : saved_(g_out) {
  kept_ = open_memstream(&buffer_, &size_);
  if (kept_ == nullptr) throw std::bad_alloc();
  g_out = kept_;
}

KeepOutput::~KeepOutput() {
  g_out = saved_;
  // Closing comes before freeing, since fclose may still flush into the buffer and move it.
  std::fclose(kept_);
  std::free(buffer_);
}

std::string KeepOutput::text() {
  // Only a flush or close brings buffer_ and size_ up to date.
  if (std::fflush(kept_) != 0) throw std::bad_alloc();
  return std::string(buffer_, size_);
}

void warn(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(err_sink(), fmt, args);
  va_end(args);
}

void fatal(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The measuring pass uses up its argument list, so the formatting pass needs its own.
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text(size > 0 ? size : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  va_end(args);
  throw FatalError(text);
}

void check_output() {
  if (std::ferror(real_out_sink())) throw FatalError(kWriteFailed);
}

void check_memory(double bytes) {
  double physical = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  // A failed sysconf gives -1, which makes the product not positive and skips this test.
  if (physical > 0 && bytes > physical) throw std::bad_alloc();
  if (g_memory_ceiling > 0 && bytes > g_memory_ceiling) throw std::bad_alloc();
}

void advise_huge_pages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
  // Rounds inwards to whole 2 MiB pages: 6 MiB starting at 3 MiB gives 4 to 8 MiB.
  std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void set_memory_ceiling(double bytes) { g_memory_ceiling = bytes; }

int clamp_to_int(long long value) {
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace lrexplain
