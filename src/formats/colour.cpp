/*
 * Colours output line by line on its way to another stream. ColourSink hands out a stdio stream
 * whose bytes reach write_lines, which gathers them up to a line feed and passes each whole line
 * through coloured_line. There the first test that fits decides the colour, so the order of the
 * tests matters. The previous line and whether a fix part is open are carried from one line to the
 * next.
 */
#include "formats/colour.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "support/process.h"

namespace lrexplain {

namespace {

// The sequences of Bison's and gcc's diagnostics: bold for places and headers, magenta for
// warnings, red for errors, cyan for notes.
constexpr std::string_view kBold = "\033[1m";
constexpr std::string_view kRed = "\033[1;31m";
constexpr std::string_view kGreen = "\033[1;32m";
constexpr std::string_view kMagenta = "\033[1;35m";
constexpr std::string_view kCyan = "\033[36m";
constexpr std::string_view kPlainGreen = "\033[32m";
constexpr std::string_view kReset = "\033[m";

// Empty text gives no sequences, so an absent part leaves no stray reset. The reset ends every
// colour, so text painted inside another painted piece would leave the rest of the outer one
// plain.
std::string painted(std::string_view colour, std::string_view text) {
  if (text.empty()) return std::string();
  return std::string(colour) + std::string(text) + std::string(kReset);
}

// The line with `part`, where it is found from `from` on, painted.
std::string paint_part(const std::string& line, std::string_view part, std::string_view colour,
                       std::size_t from = 0) {
  std::size_t at = line.find(part, from);
  if (at == std::string::npos) return line;
  return line.substr(0, at) + painted(colour, part) + line.substr(at + part.size());
}

// Leading blanks kept plain, the rest painted.
std::string paint_text(const std::string& line, std::string_view colour) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return line;
  return line.substr(0, start) + painted(colour, std::string_view(line).substr(start));
}

bool is_banner(const std::string& line) {
  return (line.starts_with("Shift/reduce conflict in state ") ||
          line.starts_with("Reduce/reduce conflict in state ")) &&
         line.ends_with(" :");
}

bool is_option_header(const std::string& line) {
  return (line.starts_with("  Reduce using rule ") || line.starts_with("  Shift [")) &&
         line.ends_with(" :");
}

// An input's lone "." field, painted.
std::string paint_dot(const std::string& line) {
  // The added blank lets a dot at the end of the line match too. In "    a ." the match is at 5,
  // the dot at 6, and the rest from 7 is empty.
  std::string padded = line + " ";
  std::size_t at = padded.find(" . ");
  if (at == std::string::npos) return line;
  return line.substr(0, at + 1) + painted(kGreen, ".") + line.substr(at + 2);
}

// The verdict's first line, painted by what it says; "" when the line is no verdict.
std::string paint_verdict(const std::string& line) {
  if (line.starts_with("  One input ") && line.find("reads both ways") != std::string::npos) {
    return paint_text(line, kMagenta);
  }
  if (!line.starts_with("  The parser ")) return "";
  if (line.ends_with(", so it builds the second parse of this input.")) {
    return paint_text(line, kMagenta);
  }
  if (line.ends_with(", so it rejects this input, which the grammar allows:")) {
    return paint_text(line, kRed);
  }
  if (line.ends_with(" is never made on it.")) return paint_text(line, kPlainGreen);
  return "";
}

// "file:line:col: warning: ..." and its notes: the place bold, the kind in its colour.
std::string paint_diagnostic(const std::string& line) {
  static constexpr std::string_view kKinds[][2] = {
      {": warning: ", kMagenta}, {": error: ", kRed}, {": note: ", kCyan}};
  for (const auto& kind : kKinds) {
    std::size_t at = line.find(kind[0]);
    if (at == std::string::npos) continue;
    // Of the 11 characters of ": warning: ", the 8 from index 2 are "warning:". The place keeps
    // its colon and the blanks are put back below, so the text itself does not change.
    std::string word(kind[0].substr(2, kind[0].size() - 3));
    std::string rest = line.substr(at + kind[0].size());
    return painted(kBold, std::string_view(line).substr(0, at + 1)) + " " + painted(kind[1], word) +
           " " + rest;
  }
  return "";
}

// A summary line's verdict and fix words.
std::string paint_summary(const std::string& line) {
  std::string painted_line = paint_part(line, "; ambiguous", kMagenta);
  painted_line = paint_part(painted_line, "; loses-inputs", kRed);
  // Searched in the line as painted so far, since the index must count the sequences already put
  // in.
  std::size_t fix = painted_line.rfind("; fix: ");
  if (fix != std::string::npos) {
    painted_line = painted_line.substr(0, fix + 2) + painted(kCyan, painted_line.substr(fix + 2));
  }
  return painted_line;
}

}  // namespace

ColourWhen colour_named(const std::string& name) {
  if (name == "always" || name == "yes" || name == "force") return ColourWhen::kAlways;
  if (name == "never" || name == "no" || name == "none") return ColourWhen::kNever;
  if (name == "auto" || name == "tty" || name == "if-tty") return ColourWhen::kAuto;
  fatal("lrexplain: --color takes always, never or auto, not '%s'\nTry 'lrexplain --help'.\n",
        name.c_str());
}

bool colour_wanted(ColourWhen when) {
  if (when != ColourWhen::kAuto) return when == ColourWhen::kAlways;
  const char* term = std::getenv("TERM");
  int out = fileno(out_sink());  // -1 for a stream in memory
  // The test for -1 comes first, so isatty is not asked about a stream in memory. NO_COLOR counts
  // by its presence, whatever its value.
  return out >= 0 && isatty(out) && term != nullptr && std::strcmp(term, "dumb") != 0 &&
         std::getenv("NO_COLOR") == nullptr;
}

ColourSink::ColourSink(std::FILE* out) : out_(out) {
  // The stream holds `this` as its cookie, so the object must stay at its address while the stream
  // is open.
  stream_ = fopencookie(this, "w", {nullptr, write_lines, nullptr, nullptr});
  if (stream_ == nullptr) throw std::bad_alloc();
}

ColourSink::~ColourSink() { close(); }

ssize_t ColourSink::write_lines(void* cookie, const char* data, std::size_t size) {
  ColourSink& sink = *static_cast<ColourSink*>(cookie);
  // A write can end in mid-line: after "ab" and then "c\nd", the second call writes "abc" and
  // leaves "d" pending.
  sink.pending_.append(data, size);
  std::size_t from = 0;
  for (std::size_t end; (end = sink.pending_.find('\n', from)) != std::string::npos;
       from = end + 1) {
    std::string line = sink.pending_.substr(from, end - from);
    std::string text = coloured_line(line, sink.previous_, sink.in_fix_) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), sink.out_) != text.size()) return -1;
    // Kept without colours, since the next line's tests look at how this one begins and ends.
    sink.previous_ = std::move(line);
  }
  sink.pending_.erase(0, from);
  return static_cast<ssize_t>(size);
}

bool ColourSink::close() {
  if (stream_ == nullptr) return !failed_;
  // fclose comes first because it sends the bytes stdio still buffers through write_lines; only
  // then is pending_ the true remainder.
  failed_ = std::fclose(stream_) != 0;
  stream_ = nullptr;
  std::size_t left = pending_.size();
  // An unfinished last line goes out uncoloured. The write stands left of ||, so it runs even
  // after an earlier failure.
  failed_ = std::fwrite(pending_.data(), 1, left, out_) != left || failed_;
  failed_ = std::fflush(out_) != 0 || failed_;
  return !failed_;
}

std::string coloured_line(const std::string& line, const std::string& previous, bool& in_fix) {
  if (line.starts_with("  Fix : ")) in_fix = true;
  if (line.empty() || line.starts_with("  The same holds for ")) in_fix = false;
  // The flag is settled above, so the "Fix :" line itself is cyan, while the line that ends the
  // part goes on to the tests below.
  if (in_fix) return paint_text(line, kCyan);
  if (is_banner(line) || line == "Examples :" || is_option_header(line)) {
    return paint_text(line, kBold);
  }
  // An input has exactly four blanks before it and follows an option header or a line ending in a
  // colon, such as the verdict that announces a rejected input.
  if (line.starts_with("    ") && !line.starts_with("     ") &&
      (is_option_header(previous) || previous.ends_with(":"))) {
    return paint_dot(line);
  }
  if (std::string verdict = paint_verdict(line); !verdict.empty()) return verdict;
  if (line.starts_with("state ") && line.find(": shift/reduce on [") != std::string::npos) {
    return paint_summary(line);
  }
  if (line.starts_with("state ") && line.find(": reduce/reduce on [") != std::string::npos) {
    return paint_summary(line);
  }
  if (std::string diagnostic = paint_diagnostic(line); !diagnostic.empty()) return diagnostic;
  return line;
}

}  // namespace lrexplain
