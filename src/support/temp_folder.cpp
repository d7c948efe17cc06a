#include "support/temp_folder.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "support/process.h"

namespace lrexplain {

namespace {

// The signals that end a run with their default action and would leave the folder behind.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the handler reads: plain storage, written before the handler is installed. One folder
// lives at a time.
char g_folder[4096];
volatile sig_atomic_t g_folder_live = 0;
volatile pid_t g_children[TempFolder::kChildSlots] = {};
struct sigaction g_saved[kSignalCount];

// The record that getdents64 fills; glibc declares no type for it.
struct DirEntry64 {
  ino64_t inode;
  off64_t offset;
  unsigned short length;
  unsigned char type;
  char name[1];
};

bool is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Unlinks every entry of the open folder once, and the folders in it with their entries;
// true when one went. Raw system calls only, so that the signal handler may run it.
bool unlink_entries(int folder) {
  alignas(8) char buffer[4096];
  bool removed = false;
  lseek(folder, 0, SEEK_SET);
  for (long got; (got = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0;) {
    for (long at = 0; at < got;) {
      const DirEntry64* entry = reinterpret_cast<const DirEntry64*>(buffer + at);
      at += entry->length;
      if (is_dot_entry(entry->name)) continue;
      if (unlinkat(folder, entry->name, 0) != 0) {
        int inner = openat(folder, entry->name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) continue;
        while (unlink_entries(inner)) {
        }
        close(inner);
        if (unlinkat(folder, entry->name, AT_REMOVEDIR) != 0) continue;
      }
      removed = true;
    }
  }
  return removed;
}

// Removes the folder and everything in it. Entries unlinked while the folder is read may hide
// others from the same read, so it reads again until a pass removes nothing.
void remove_folder(const char* path) {
  int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    while (unlink_entries(folder)) {
    }
    close(folder);
  }
  rmdir(path);
}

void stop_children() {
  for (int slot = 0; slot < TempFolder::kChildSlots; ++slot) {
    pid_t child = g_children[slot];
    if (child <= 0) continue;
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void clear_children() {
  for (int slot = 0; slot < TempFolder::kChildSlots; ++slot) g_children[slot] = 0;
}

// Stops the child, removes the folder, then lets the signal end the run as it would have:
// SA_RESETHAND put back the default action, and the raised signal arrives on return.
void on_signal(int signal_number) {
  int saved_errno = errno;
  stop_children();
  if (g_folder_live) remove_folder(g_folder);
  g_folder_live = 0;
  raise(signal_number);
  errno = saved_errno;
}

sigset_t signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kSignals) sigaddset(&set, signal_number);
  return set;
}

void take_signals() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  action.sa_flags = SA_RESETHAND;
  action.sa_mask = signal_set();
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kSignals[i], &action, &g_saved[i]);
    // A signal the run was told to ignore (nohup's SIGHUP) stays ignored.
    if (g_saved[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &g_saved[i], nullptr);
  }
}

void give_signals_back() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_saved[i], nullptr);
}

// $TMPDIR when it is set and not empty, else /tmp.
std::string temp_root() {
  const char* root = std::getenv("TMPDIR");
  return root != nullptr && *root != '\0' ? root : "/tmp";
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = temp_root() + "/lrexplain-XXXXXX";
  if (pattern.size() >= sizeof g_folder) {
    fatal("lrexplain: cannot make a temporary folder in %s: %s\n", temp_root().c_str(),
          std::strerror(ENAMETOOLONG));
  }
  std::memcpy(g_folder, pattern.c_str(), pattern.size() + 1);
  if (mkdtemp(g_folder) == nullptr) {
    fatal("lrexplain: cannot make a temporary folder in %s: %s\n", temp_root().c_str(),
          std::strerror(errno));
  }
  path_ = g_folder;
  clear_children();
  g_folder_live = 1;
  take_signals();
}

TempFolder::~TempFolder() {
  give_signals_back();
  stop_children();
  clear_children();
  remove_folder(path_.c_str());
  g_folder_live = 0;
}

void TempFolder::set_child(pid_t child, int slot) { g_children[slot] = child; }
pid_t TempFolder::child(int slot) const { return g_children[slot]; }

SignalsHeld::SignalsHeld() {
  sigset_t held = signal_set();
  sigprocmask(SIG_BLOCK, &held, &saved_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace lrexplain
