#include "support/files.h"

#include <sys/stat.h>

#include "support/process.h"

namespace lrexplain {

namespace {

// Whether the stream reads a regular file, whose size is bounded by the disk that holds it.
bool is_regular_file(std::FILE* file) {
  struct stat status;
  int descriptor = fileno(file);
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool read_input(std::FILE* file, const char* name, std::string& text, std::size_t limit) {
  bool bounded = !is_regular_file(file);
  char buffer[1 << 16];
  std::size_t start = text.size();
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    if (bounded && text.size() - start + got > limit) {
      fatal("lrexplain: %s holds more than %zu bytes, the most read from a pipe or a device\n",
            name, limit);
    }
    text.append(buffer, got);
  }
  return !std::ferror(file);
}

}  // namespace lrexplain
