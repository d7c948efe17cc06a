#include "support/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "support/process.h"

namespace lrexplain {

namespace {

// Whether the stream reads a regular file, whose size is bounded by the disk that holds it.
bool is_regular_file(std::FILE* file) {
  struct stat status;
  int descriptor = fileno(file);
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Writes the whole text to the descriptor, going on after a partial write.
bool write_all(int descriptor, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    ssize_t wrote = write(descriptor, text.data() + done, text.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The file a path ends at, through its symbolic links; the path itself when it does not exist.
std::string resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// The permissions a file made anew gets: those that open() would give it under the umask.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_in_place(const std::string& path, const std::string& text) {
  int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC);
  if (descriptor < 0) return false;
  bool written = write_all(descriptor, text);
  return close(descriptor) == 0 && written;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& text) {
  std::string target = resolved(path);
  struct stat status;
  bool exists = stat(target.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return write_in_place(target, text);
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return false;
  bool written = fchmod(descriptor, exists ? status.st_mode & 07777 : new_file_mode()) == 0 &&
                 write_all(descriptor, text) && fsync(descriptor) == 0;
  written = close(descriptor) == 0 && written;
  written = written && rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) unlink(temporary.c_str());
  return written;
}

bool read_input(std::FILE* file, const char* name, std::string& text, std::size_t limit) {
  bool bounded = !is_regular_file(file);
  std::size_t start = text.size();
  // A regular file is read in one call into a string of its size; a pipe, and what a file
  // gained since, in pieces after that.
  struct stat info;
  if (!bounded && fstat(fileno(file), &info) == 0 && info.st_size > 0) {
    text.resize(start + static_cast<std::size_t>(info.st_size));
    text.resize(start + std::fread(text.data() + start, 1, text.size() - start, file));
  }
  char buffer[1 << 16];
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
