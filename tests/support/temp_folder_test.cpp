#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "testing/files.h"

namespace lrexplain {
namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a fresh folder for the life of the object.
class ScratchTmpdir {
 public:
  explicit ScratchTmpdir(const std::string& name) : path_(fs::current_path() / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TMPDIR", path_.c_str(), 1);
  }
  ~ScratchTmpdir() {
    if (had_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool had_ = false;
  std::string old_;
};

// The folder goes with everything in it, folders within folders and links too, but what the
// links point to stays: they may lead to the user's grammar.
TEST(TempFolder, RemovesItsTreeButNotWhatItsLinksReach) {
  ScratchTmpdir tmpdir("temp-folder-tree");
  fs::path outside = tmpdir.path().parent_path() / "temp-folder-outside";
  fs::remove_all(outside);
  fs::create_directories(outside / "dir");
  testing::write_file(outside / "grammar.y", "%%\ns: 'x';\n");
  std::string made;
  {
    TempFolder folder;
    made = folder.path();
    EXPECT_EQ(tmpdir.path().string(), fs::path(made).parent_path().string());
    fs::create_directories(fs::path(made) / "w" / "w" / "w");
    for (int i = 0; i < 300; ++i) {  // more entries than one read of the folder returns
      testing::write_file(fs::path(made) / "w" / ("file" + std::to_string(i)), "x");
    }
    fs::create_symlink(outside / "grammar.y", fs::path(made) / "w" / "w" / "w" / "grammar.y");
    fs::create_directory_symlink(outside / "dir", fs::path(made) / "w" / "linked-dir");
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_empty(tmpdir.path()));
  EXPECT_EQ("%%\ns: 'x';\n", testing::read_file(outside / "grammar.y"));
  EXPECT_TRUE(fs::is_directory(outside / "dir"));
}

TEST(TempFolder, UnderSlashTmpWhenTmpdirIsEmpty) {
  ScratchTmpdir tmpdir("temp-folder-empty");
  setenv("TMPDIR", "", 1);
  TempFolder folder;
  EXPECT_EQ("/tmp", fs::path(folder.path()).parent_path().string());
}

}  // namespace
}  // namespace lrexplain
