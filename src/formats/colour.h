// formats/colour.h: colour for a terminal. Decides from --color and the environment whether
// the run's output is coloured, and then stands a stream in front of the out sink that colours
// each line by what it is (a conflict's banner, an examples block's headers, the dot of an input,
// the verdict, the fix; a diagnostic's place and kind) and passes the rest as it is: without its
// escape sequences, coloured output is the colourless output byte for byte.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace lrexplain {

enum class ColourWhen { kAuto, kAlways, kNever };

// "always", "never" or "auto" (and the words that Bison and gcc also take for them); fatal on
// anything else.
ColourWhen colour_named(const std::string& name);

// Whether to colour: always, never, or for auto when the out sink is a terminal, TERM is set
// and not "dumb", and NO_COLOR is not set.
bool colour_wanted(ColourWhen when);

// The colouring stream in front of `out`, for the life of the object. It holds a line until
// its end is written; `close` (or the end of the object) writes what is left and flushes `out`.
class ColourSink {
 public:
  explicit ColourSink(std::FILE* out);  // throws std::bad_alloc when no stream can be made
  ~ColourSink();
  ColourSink(const ColourSink&) = delete;
  ColourSink& operator=(const ColourSink&) = delete;
  std::FILE* stream() const { return stream_; }
  // Closes the stream; false when a write to `out` failed.
  bool close();

 private:
  static ssize_t write_lines(void* sink, const char* data, std::size_t size);
  std::FILE* out_;
  std::FILE* stream_ = nullptr;
  std::string pending_;  // the line begun and not yet ended
  std::string previous_;
  bool in_fix_ = false;
  bool failed_ = false;
};

// The line with its colours: used by the stream, and by tests. `previous` is the line before
// it; `in_fix` says whether the line is inside a "Fix :" part, and is updated.
std::string coloured_line(const std::string& line, const std::string& previous, bool& in_fix);

}  // namespace lrexplain
