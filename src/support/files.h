// support/files.h: reading an input file whole. A regular file is read as it is; a pipe, a
// device or standard input is read up to a stated size, so that an endless one (/dev/zero)
// ends the run with a message instead of taking the machine's memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace lrexplain {

// The most that is read from an input that is not a regular file: 1 GiB, some 200 times the
// largest report of the shared corpus (PostgreSQL's, under 5 MB), and still within the memory
// of a small machine.
inline constexpr std::size_t kStreamInputLimit = std::size_t{1} << 30;

// Appends the whole of `file` to `text`; false when reading fails. Where `file` is not a regular
// file and holds more than `limit` bytes, the run ends with a message naming `name`.
bool read_input(std::FILE* file, const char* name, std::string& text,
                std::size_t limit = kStreamInputLimit);

}  // namespace lrexplain
