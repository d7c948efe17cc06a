#include "bison/runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "support/process.h"
#include "support/temp_folder.h"

extern char** environ;

namespace lrexplain {

namespace {

// The oldest Bison whose reports lrexplain reads.
constexpr int kOldestMajor = 1;
constexpr int kOldestMinor = 28;
// From this release on Bison takes --report-file; before it, the report's name follows -o.
constexpr int kReportFileMajor = 3;

// Bison runs in a folder three levels down the private one, so that a grammar's own
// `%output "../parser.c"` or `%defines "../../parser.h"` still lands inside it. The links to
// the user's grammar stand below it too, and Bison writes the files that lrexplain names into
// another folder, so that no output of Bison can be written through a link.
constexpr std::string_view kWorkFolder = "w/w/w";
constexpr char kOutFolder[] = "out";
constexpr char kParserName[] = "out/parser.tab.c";
constexpr char kReportName[] = "out/parser.output";
constexpr char kMessagesName[] = "messages";

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The path of the first executable `name` in the folders of PATH (an empty entry being the
// current folder, as for the shell), or "" when none holds one.
std::string find_on_path(const std::string& name) {
  std::string path = env_or_empty("PATH");
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string folder = end > start ? path.substr(start, end - start) : ".";
    std::string candidate = folder + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}

// The path from the root: Bison runs in another folder than this process.
std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char* here = getcwd(nullptr, 0);
  std::string absolute = std::string(here != nullptr ? here : ".") + "/" + path;
  std::free(here);
  return absolute;
}

// The environment of this process with LC_ALL=C, so that Bison writes its report in English.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0) entries.emplace_back(*entry);
  }
  entries.emplace_back("LC_ALL=C");
  return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Where a child's standard output and error go, and the folder it runs in ("" for this one's).
struct SpawnPlan {
  std::string cwd;
  int out_fd = -1;       // the child's standard output; /dev/null when -1
  std::string err_path;  // the child's standard error, when not ""
};

[[noreturn]] void cannot_run(const std::string& program, int error) {
  fatal("lrexplain: cannot run %s: %s\n", program.c_str(), std::strerror(error));
}

// Starts Bison with the arguments, standard input from /dev/null, with the signal mask of
// `mask`.
pid_t spawn(const BisonProgram& bison, const std::vector<std::string>& arguments,
            const SpawnPlan& plan, const sigset_t& mask) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (plan.out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, plan.out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (!plan.err_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, plan.err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (!plan.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, plan.cwd.c_str());
  std::vector<std::string> env = c_locale_environment();
  std::vector<std::string> args = {bison.path};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setsigmask(&attributes, &mask);
  pid_t child = 0;
  int error = posix_spawn(&child, bison.executable.c_str(), &actions, &attributes, argv.data(),
                          envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) cannot_run(bison.path, error);
  return child;
}

// The child's exit status, 128 + N when signal N ended it.
int wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string read_whole(int fd) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// The whole file, and whether it could be opened.
bool read_file(const std::string& path, std::string& text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text = read_whole(fd);
  close(fd);
  return true;
}

// "3.8.2" from "bison (GNU Bison) 3.8.2": the last field of the first line.
std::string version_in(const std::string& output) {
  std::string line = output.substr(0, output.find('\n'));
  std::size_t last = line.find_last_of(' ');
  return last == std::string::npos ? line : line.substr(last + 1);
}

// The major and minor numbers of a version; {0, 0} when it does not begin with digits.
std::pair<int, int> version_numbers(const std::string& version) {
  int major = 0, minor = 0;
  if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) < 1) return {0, 0};
  return {major, minor};
}

std::string read_version(const BisonProgram& bison) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) cannot_run(bison.path, errno);
  SpawnPlan plan;
  plan.out_fd = ends[1];
  plan.err_path = "/dev/null";
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  pid_t child = spawn(bison, {"--version"}, plan, mask);
  close(ends[1]);
  std::string output = read_whole(ends[0]);
  close(ends[0]);
  if (wait_for(child) != 0) {
    fatal("lrexplain: %s --version failed: is it GNU Bison?\n", bison.path.c_str());
  }
  return version_in(output);
}

void check_version(const BisonProgram& bison) {
  auto [major, minor] = version_numbers(bison.version);
  if (major == 0 && minor == 0) return;  // a wrapper that says no number: let it try
  if (major > kOldestMajor || (major == kOldestMajor && minor >= kOldestMinor)) return;
  fatal(
      "lrexplain: %s is Bison %s, too old: lrexplain reads the reports of Bison %d.%d and "
      "later\n",
      bison.path.c_str(), bison.version.c_str(), kOldestMajor, kOldestMinor);
}

// The parts of a path between its slashes, empty ones and "." left out.
std::vector<std::string> path_parts(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string joined(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (const std::string& part : parts) path += "/" + part;
  return path;
}

// Makes, below `root`, the folders that the relative path walks through from the work folder,
// and sets `place` to where its last part is then; false when the path climbs above the work
// folder's first folder, out of which Bison's own outputs stay.
bool mirror_folders(const std::string& root, const std::string& relative, std::string& place) {
  std::vector<std::string> at = path_parts(std::string(kWorkFolder));
  std::vector<std::string> parts = path_parts(relative);
  if (parts.empty() || parts.back() == "..") return false;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "..") {
      if (at.size() <= 1) return false;  // the links stay below the first folder of the work folder
      at.pop_back();
      continue;
    }
    at.push_back(parts[i]);
    if (mkdir(joined(root, at).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  place = joined(root, at) + "/" + parts.back();
  return true;
}

// The path Bison is given for the user's grammar, from its work folder. A relative path is
// kept as the user wrote it, through a link at the place it names from the work folder, so
// that Bison's messages name the grammar as the user does; one that climbs above the private
// folder is made absolute.
std::string grammar_argument(const std::string& root, const std::string& grammar_path) {
  if (grammar_path.empty() || grammar_path[0] == '/') return grammar_path;
  std::string absolute = absolute_path(grammar_path);
  std::string place;
  if (!mirror_folders(root, grammar_path, place)) return absolute;
  if (symlink(absolute.c_str(), place.c_str()) != 0) return absolute;
  return grammar_path;
}

std::string file_in(const std::string& root, const char* name) { return root + "/" + name; }

std::vector<std::string> bison_arguments(const std::string& root, const BisonProgram& bison,
                                         const std::vector<std::string>& extra_args) {
  std::vector<std::string> args = {"-v", "-o", file_in(root, kParserName)};
  if (version_numbers(bison.version).first >= kReportFileMajor) {
    args.push_back("--report-file=" + file_in(root, kReportName));
  }
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return args;
}

// Who is told of the child while it runs: the folder's signal handler for one run, the
// deadline's stop for several. `started` is called with the signals held, `ended` once the
// child has ended and before it is reaped, so that its process id cannot be taken by another.
struct ChildWatch {
  std::function<void(pid_t)> started;
  std::function<void()> ended;
};

// Waits until the child has ended, leaving it to be reaped.
void wait_unreaped(pid_t child) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

// Runs Bison in the work folder `work` below `root` on `grammar` (a path from there) and
// collects what it left. A report or messages of an earlier run in the same folder go first.
BisonRun run_in(const std::string& root, const std::string& work, const BisonProgram& bison,
                const std::string& grammar, const std::vector<std::string>& extra_args,
                const ChildWatch& watch) {
  std::vector<std::string> args = bison_arguments(root, bison, extra_args);
  args.push_back("--");  // a grammar whose name begins with '-'
  args.push_back(grammar);
  SpawnPlan plan;
  plan.cwd = work;
  plan.err_path = file_in(root, kMessagesName);
  unlink(file_in(root, kReportName).c_str());
  pid_t child = 0;
  {
    // A signal that comes before the child is named would leave it writing into the folder.
    SignalsHeld held;
    child = spawn(bison, args, plan, held.saved());
    watch.started(child);
  }
  wait_unreaped(child);
  watch.ended();
  BisonRun result;
  result.status = wait_for(child);
  read_file(plan.err_path, result.messages);
  result.wrote_report = read_file(file_in(root, kReportName), result.report);
  return result;
}

ChildWatch watch_of(TempFolder& folder) {
  return {[&folder](pid_t child) { folder.set_child(child); }, [&folder] { folder.set_child(0); }};
}

// Makes the work folder and the output folder below `root`; the work folder's path.
std::string make_work_folder(const std::string& root) {
  mkdir(file_in(root, kOutFolder).c_str(), 0700);
  std::vector<std::string> at;
  for (const std::string& part : path_parts(std::string(kWorkFolder))) {
    at.push_back(part);
    mkdir(joined(root, at).c_str(), 0700);
  }
  return joined(root, at);
}

void write_grammar(const std::string& work, const std::string& file_name,
                   const std::string& grammar_text) {
  std::FILE* file = std::fopen((work + "/" + file_name).c_str(), "w");
  if (file == nullptr)
    fatal("lrexplain: cannot write %s: %s\n", file_name.c_str(), std::strerror(errno));
  std::fwrite(grammar_text.data(), 1, grammar_text.size(), file);
  std::fclose(file);
}

// The state that the workers of run_bison_on_texts share.
struct Workers {
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<pid_t> running;  // by worker: its child, 0 for none
  bool stopped = false;        // the deadline came: no run starts, and the running ones end
  int active = 0;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
};

void work_through(Workers& workers, int worker, TempFolder& folder, const BisonProgram& bison,
                  const std::vector<TextRunRequest>& requests, const std::string& file_name,
                  const TextRunDone& done) {
  // The folder's signal handler stops the child too, as it does for a single run.
  ChildWatch watch{[&](pid_t child) {
                     std::lock_guard<std::mutex> lock(workers.mutex);
                     workers.running[worker] = child;
                     folder.set_child(child, worker);
                     if (workers.stopped) kill(child, SIGKILL);
                   },
                   [&] {
                     std::lock_guard<std::mutex> lock(workers.mutex);
                     workers.running[worker] = 0;
                     folder.set_child(0, worker);
                   }};
  std::string root = folder.path() + "/" + std::to_string(worker);
  mkdir(root.c_str(), 0700);
  std::string work = make_work_folder(root);
  for (std::size_t k; (k = workers.next++) < requests.size();) {
    {
      std::lock_guard<std::mutex> lock(workers.mutex);
      if (workers.stopped) return;
    }
    write_grammar(work, file_name, requests[k].text);
    BisonRun run = run_in(root, work, bison, file_name, requests[k].extra_args, watch);
    {
      std::lock_guard<std::mutex> lock(workers.mutex);
      if (workers.stopped) return;  // the deadline stopped it, or came as it ended
    }
    done(k, run);
  }
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The program to run, as found ($BISON, else bison on PATH); "" with the message in `problem`
// when there is none.
std::string locate_bison(BisonProgram& bison, std::string& problem) {
  bison.path = env_or_empty("BISON");
  std::string found = bison.path;
  if (bison.path.empty()) {
    found = find_on_path("bison");
    if (found.empty()) {
      problem =
          "lrexplain: no Bison to run: BISON is not set and there is no bison on PATH\n"
          "lrexplain: install Bison, or set BISON to the bison program, or give the report "
          "that bison -v writes\n";
    }
    bison.path = "bison";
  } else if (bison.path.find('/') == std::string::npos) {
    found = find_on_path(bison.path);
    if (found.empty()) {
      problem = "lrexplain: no Bison to run: BISON is " + bison.path + ", which is not on PATH\n";
    }
  }
  return found;
}

}  // namespace

BisonProgram find_bison() {
  BisonProgram bison;
  std::string problem;
  std::string found = locate_bison(bison, problem);
  if (found.empty()) fatal("%s", problem.c_str());
  bison.executable = absolute_path(found);
  bison.version = read_version(bison);
  check_version(bison);
  return bison;
}

bool find_bison_if_any(BisonProgram& bison) {
  std::string problem;
  std::string found = locate_bison(bison, problem);
  if (found.empty()) return false;
  bison.executable = absolute_path(found);
  bison.version = read_version(bison);
  auto [major, minor] = version_numbers(bison.version);
  return major > kOldestMajor || (major == kOldestMajor && minor >= kOldestMinor);
}

BisonRun run_bison(const BisonProgram& bison, const std::string& grammar_path,
                   const std::vector<std::string>& extra_args) {
  TempFolder folder;
  std::string work = make_work_folder(folder.path());
  return run_in(folder.path(), work, bison, grammar_argument(folder.path(), grammar_path),
                extra_args, watch_of(folder));
}

BisonRun run_bison_on_text(const BisonProgram& bison, const std::string& grammar_text,
                           const std::string& file_name,
                           const std::vector<std::string>& extra_args) {
  TempFolder folder;
  std::string work = make_work_folder(folder.path());
  write_grammar(work, file_name, grammar_text);
  return run_in(folder.path(), work, bison, file_name, extra_args, watch_of(folder));
}

void run_bison_on_texts(const BisonProgram& bison, const std::vector<TextRunRequest>& requests,
                        const std::string& file_name, int jobs,
                        std::chrono::steady_clock::time_point deadline, const TextRunDone& done) {
  if (requests.empty() || std::chrono::steady_clock::now() >= deadline) return;
  TempFolder folder;
  Workers workers;
  int count =
      std::clamp(std::min(jobs, static_cast<int>(requests.size())), 1, TempFolder::kChildSlots);
  workers.running.assign(static_cast<std::size_t>(count), 0);
  workers.active = count;
  std::vector<std::thread> threads;
  for (int worker = 0; worker < count; ++worker) {
    threads.emplace_back([&, worker] {
      try {
        work_through(workers, worker, folder, bison, requests, file_name, done);
      } catch (...) {
        std::lock_guard<std::mutex> lock(workers.mutex);
        if (!workers.failure) workers.failure = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(workers.mutex);
      --workers.active;
      workers.finished.notify_all();
    });
  }
  {
    std::unique_lock<std::mutex> lock(workers.mutex);
    if (!workers.finished.wait_until(lock, deadline, [&] { return workers.active == 0; })) {
      workers.stopped = true;
      for (pid_t child : workers.running) {
        if (child > 0) kill(child, SIGKILL);
      }
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (workers.failure) std::rethrow_exception(workers.failure);
}

std::string default_report_name(const std::string& grammar_path) {
  std::string name = grammar_path.substr(grammar_path.find_last_of('/') + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0 && name.compare(dot, 2, ".y") == 0) name.resize(dot);
  return name + ".output";
}

bool only_expect_mismatch(const std::string& messages) {
  static constexpr std::string_view kError = ": error: ";
  static constexpr std::string_view kCounts[] = {"shift/reduce conflicts",
                                                 "reduce/reduce conflicts"};
  bool any = false;
  for (std::size_t start = 0; start < messages.size();) {
    std::size_t end = messages.find('\n', start);
    if (end == std::string::npos) end = messages.size();
    std::string_view line(messages.data() + start, end - start);
    start = end + 1;
    std::size_t error = line.find(kError);
    if (error == std::string_view::npos) continue;
    std::string_view what = line.substr(error + kError.size());
    bool count = false;
    for (std::string_view kind : kCounts) count = count || starts_with(what, kind);
    if (!count || what.find(" expected") == std::string_view::npos) return false;
    any = true;
  }
  return any;
}

}  // namespace lrexplain
