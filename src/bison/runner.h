// bison/runner.h: runs Bison. Finds the program ($BISON when set and not empty, else bison on
// PATH), reads its version once, and runs it on a grammar with LC_ALL=C and -v in a private
// temporary folder, never through a shell; hands back its exit status, its messages and the
// report it wrote, the folder already gone.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lrexplain {

// The Bison that a run uses.
struct BisonProgram {
  std::string path;        // as the messages name it: $BISON as given, or "bison"
  std::string executable;  // what is run: that program's path from the root
  std::string version;     // "3.8.2", from the first line of --version; "" when unreadable
};

// What one run of Bison left.
struct BisonRun {
  int status = 0;        // the exit status; 128 + N when signal N ended it
  std::string messages;  // its standard error, byte for byte
  bool wrote_report = false;
  std::string report;  // the .output file, when it wrote one
};

// The Bison to run and its version. Fatal when none is found, or when its version is older
// than the reports lrexplain reads.
BisonProgram find_bison();

// The same without a message: false when there is no Bison, or one too old.
bool find_bison_if_any(BisonProgram& bison);

// Runs Bison on the grammar file at `grammar_path` (named in its messages as given), with the
// extra arguments before the grammar.
BisonRun run_bison(const BisonProgram& bison, const std::string& grammar_path,
                   const std::vector<std::string>& extra_args = {});

// Runs Bison on a grammar held as text: it is written as `file_name` into the private folder
// first (for grammars edited in memory).
BisonRun run_bison_on_text(const BisonProgram& bison, const std::string& grammar_text,
                           const std::string& file_name = "grammar.y",
                           const std::vector<std::string>& extra_args = {});

// One grammar held as text for run_bison_on_texts, with the extra arguments of its run.
struct TextRunRequest {
  std::string text;
  std::vector<std::string> extra_args;
};

// Called on a worker thread for each run that ended before the deadline, with its index in
// the requests; calls for different indices may come at the same time.
using TextRunDone = std::function<void(std::size_t index, BisonRun& run)>;

// Runs Bison on each grammar text, `jobs` runs at a time, each as run_bison_on_text does (as
// `file_name`) in a folder of its own below one private folder. A run that has not started by
// `deadline` is not started, and one still going then is stopped: `done` is called for neither.
void run_bison_on_texts(const BisonProgram& bison, const std::vector<TextRunRequest>& requests,
                        const std::string& file_name, int jobs,
                        std::chrono::steady_clock::time_point deadline, const TextRunDone& done);

// The name of the report that `bison -v` writes for the grammar at that path: in the current
// folder, the grammar's file name with its extension (.y, .yy, ...) replaced by ".output".
std::string default_report_name(const std::string& grammar_path);

// True when every error that Bison wrote is a count of conflicts that differs from the
// grammar's %expect or %expect-rr ("shift/reduce conflicts: 2 found, 1 expected"), as a whole
// or for one rule: Bison then still wrote its report.
bool only_expect_mismatch(const std::string& messages);

}  // namespace lrexplain
