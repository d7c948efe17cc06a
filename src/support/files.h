// support/files.h: reading an input file whole, and writing an output file whole. A regular
// file is read as it is; a pipe, a device or standard input is read up to a stated size, so that
// an endless one (/dev/zero) ends the run with a message instead of taking the machine's memory.
// An output replaces the old file only once it is written whole.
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

// Writes `text` as the whole file at `path`: into a new file beside it, renamed over the old one
// once written and synced, so that a write cut short (a full disk, a file-size limit) leaves the
// old file as it was and no other file behind. The new file keeps the old one's permissions;
// a symbolic link is followed and stays a link. A path that is not a regular file (a device, a
// pipe) is written in place. False when the text could not be written whole.
bool replace_file(const std::string& path, const std::string& text);

}  // namespace lrexplain
