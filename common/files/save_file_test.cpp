// Safe saving by table: every way a save can fail leaves the old file byte for byte and no
// temporary file behind; links are saved through, modes and owners kept, and a folder that
// takes no new file is saved in place. Permissions hold only for an ordinary user, so where the
// tests run as root those cases run in a child process as the user nobody.
#include "common/files/save_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "common/files/scratch_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Every name under folder, folders marked with a trailing "/".
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    names.insert(entry.is_symlink() || !entry.is_directory() ? name : name + "/");
  }
  return names;
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeScratchFolder("save-test");
    ASSERT_FALSE(root.empty());
    chmod(root.c_str(), 0777);
    folder = root / "here";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0777);
  }
  void TearDown() override {
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_symlink() && entry.is_directory()) chmod(entry.path().c_str(), 0777);
    }
    fs::remove_all(root);
  }

  static bool Root() { return geteuid() == 0; }
  // Gives a file to the ordinary user that the permission cases run as.
  static void GiveAway(const fs::path& path) {
    if (Root()) {
      ASSERT_EQ(lchown(path.c_str(), Nobody, NoGroup), 0);
    }
  }
  // A small file system of its own for the folder, so that its disk can be filled; false
  // where the machine allows no mounting.
  bool MountSmallDisk() {
    if (!Root() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
      return false;
    }
    mounted = true;
    return true;
  }

  // Saves in a child process, as the user nobody when asUser (and the tests run as root),
  // with its file size limited to fileLimit bytes when that is not 0; the save's result.
  int SaveAs(bool asUser, const std::string& name, const std::string& bytes, rlim_t fileLimit = 0) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      int result = 0;
      if (asUser && Root() &&
          (setgroups(0, nullptr) != 0 || setgid(NoGroup) != 0 || setuid(Nobody) != 0)) {
        result = -2;
      }
      if (fileLimit != 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileLimit, fileLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) result = -3;
      }
      if (result == 0) result = SaveFileSafely((folder / name).string(), bytes);
      if (write(pipeEnds[1], &result, sizeof result) != sizeof result) _exit(1);
      _exit(0);
    }
    close(pipeEnds[1]);
    int result = -4;
    if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result = -5;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
  }

  fs::path root, folder;
  bool mounted = false;
};

const std::string Old = "4\r\n2\r\n1\r\n\x01\x02";
const std::string New = "4\r\n3\r\n1\r\n\x05\r\n\x07";

struct SaveCase {
  const char* what;
  std::function<void(const fs::path&)> arrange;  // as root, in the folder
  const char* name;                              // the name saved
  bool asUser;
  int error;
  std::set<std::string> names;  // what the folder holds afterwards
  const char* file;             // the file that then holds...
  const std::string* bytes;     // ...these bytes (nullptr: none to check)
  mode_t mode;                  // and this mode (0: not checked)
};

TEST_F(SaveFileTest, EveryOutcomeByTable) {
  const auto file = [](const char* name, mode_t mode, bool givenAway = true) {
    return [=](const fs::path& at) {
      WriteFile(at / name, Old);
      chmod((at / name).c_str(), mode);
      if (givenAway) GiveAway(at / name);
    };
  };
  const auto lockedFolder = [](const char* name, mode_t mode) {
    return [=](const fs::path& at) {
      fs::create_directory(at / "locked");
      WriteFile(at / "locked" / name, Old);
      chmod((at / "locked" / name).c_str(), mode);
      GiveAway(at / "locked" / name);
      chmod((at / "locked").c_str(), 0555);
    };
  };
  const auto none = [](const fs::path&) {};
  const SaveCase cases[] = {
      {"a new file", none, "new.gra", true, 0, {"new.gra"}, "new.gra", &New, 0},
      {"a file replaced",
       file("old.gra", 0644),
       "old.gra",
       true,
       0,
       {"old.gra"},
       "old.gra",
       &New,
       0644},
      {"its mode kept",
       file("old.gra", 0604),
       "old.gra",
       true,
       0,
       {"old.gra"},
       "old.gra",
       &New,
       0604},
      {"another user's file saved by root keeps its mode",
       file("old.gra", 0460),
       "old.gra",
       false,
       0,
       {"old.gra"},
       "old.gra",
       &New,
       0460},
      {"a file that may not be written",
       file("old.gra", 0444),
       "old.gra",
       true,
       EACCES,
       {"old.gra"},
       "old.gra",
       &Old,
       0444},
      {"a locked folder: its file saved in place",
       lockedFolder("old.gra", 0644),
       "locked/old.gra",
       true,
       0,
       {"locked/", "locked/old.gra"},
       "locked/old.gra",
       &New,
       0644},
      {"a locked folder: no new file",
       lockedFolder("old.gra", 0644),
       "locked/new.gra",
       true,
       EACCES,
       {"locked/", "locked/old.gra"},
       "locked/old.gra",
       &Old,
       0644},
      {"a locked folder: a file that may not be written",
       lockedFolder("old.gra", 0444),
       "locked/old.gra",
       true,
       EACCES,
       {"locked/", "locked/old.gra"},
       "locked/old.gra",
       &Old,
       0444},
      {"a sticky folder: another's file that may be written, saved in place",
       [&](const fs::path& at) {
         file("old.gra", 0666, false)(at);
         chmod(at.c_str(), 01777);
       },
       "old.gra",
       true,
       0,
       {"old.gra"},
       "old.gra",
       &New,
       0666},
      {"a folder that may be written but not read: saved, and told so",
       [&](const fs::path& at) {
         file("old.gra", 0644)(at);
         chmod(at.c_str(), 0333);
       },
       "old.gra",
       true,
       0,
       {"old.gra"},
       "old.gra",
       &New,
       0644},
      {"a missing folder", none, "none/x.gra", true, ENOENT, {}, nullptr, nullptr, 0},
      {"an empty name after the folder", none, "", true, EISDIR, {}, nullptr, nullptr, 0},
      {"a folder as the name",
       [](const fs::path& at) { fs::create_directory(at / "taken.gra"); },
       "taken.gra",
       true,
       EISDIR,
       {"taken.gra/"},
       nullptr,
       nullptr,
       0},
      {"a named pipe",
       [](const fs::path& at) { mkfifo((at / "pipe.gra").c_str(), 0666); },
       "pipe.gra",
       true,
       ESPIPE,
       {"pipe.gra"},
       nullptr,
       nullptr,
       0},
      {"a symlink saved through",
       [&](const fs::path& at) {
         fs::create_directory(at / "inner");
         file("real.gra", 0640)(at / "inner");
         fs::create_symlink("inner/real.gra", at / "link.gra");
       },
       "link.gra",
       true,
       0,
       {"inner/", "inner/real.gra", "link.gra"},
       "inner/real.gra",
       &New,
       0640},
      {"a dangling symlink makes its file",
       [](const fs::path& at) { fs::create_symlink("made.gra", at / "link.gra"); },
       "link.gra",
       true,
       0,
       {"link.gra", "made.gra"},
       "made.gra",
       &New,
       0},
      {"a loop of links",
       [](const fs::path& at) {
         fs::create_symlink("b.gra", at / "a.gra");
         fs::create_symlink("a.gra", at / "b.gra");
       },
       "a.gra",
       true,
       ELOOP,
       {"a.gra", "b.gra"},
       nullptr,
       nullptr,
       0},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directory(folder);
    chmod(folder.c_str(), 0777);
    c.arrange(folder);
    ASSERT_EQ(SaveAs(c.asUser, c.name, New), c.error);
    EXPECT_EQ(Names(folder), c.names) << "nothing left beside the file";
    if (c.file != nullptr) {
      EXPECT_EQ(ReadFile(folder / c.file), *c.bytes);
      if (c.mode != 0) {
        EXPECT_EQ(fs::status(folder / c.file).permissions(), fs::perms(c.mode));
      }
    }
    if (std::string(c.what).find("symlink") != std::string::npos) {
      EXPECT_TRUE(fs::is_symlink(folder / c.name)) << "the link stays a link";
    }
  }
}

TEST_F(SaveFileTest, ReplacedFilesKeepTheirOwnerAndInPlaceSavesTheirFile) {
  if (!Root()) GTEST_SKIP() << "only root can hand a file to another user";
  WriteFile(folder / "old.gra", Old);
  GiveAway(folder / "old.gra");
  ASSERT_EQ(SaveAs(false, "old.gra", New), 0);
  struct stat status {};
  ASSERT_EQ(stat((folder / "old.gra").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, Nobody);
  EXPECT_EQ(status.st_gid, NoGroup);

  fs::create_directory(folder / "locked");
  WriteFile(folder / "locked/old.gra", Old + std::string(500, '\x03'));
  GiveAway(folder / "locked/old.gra");
  chmod((folder / "locked").c_str(), 0555);
  struct stat before {};
  stat((folder / "locked/old.gra").c_str(), &before);
  ASSERT_EQ(SaveAs(true, "locked/old.gra", New), 0);
  struct stat after {};
  stat((folder / "locked/old.gra").c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written over";
  EXPECT_EQ(ReadFile(folder / "locked/old.gra"), New) << "cut to the new length";
}

// A disk too full for the new picture: a small file system of its own where the machine
// allows mounting one, else a file size limit that fails the write the same way.
TEST_F(SaveFileTest, AFullDiskKeepsTheOldFileInBothWaysOfSaving) {
  const bool smallDisk = MountSmallDisk();
  const rlim_t limit = smallDisk ? 0 : 4096;
  const int full = smallDisk ? ENOSPC : EFBIG;
  const std::string big(200 * 1024, '\x04');
  WriteFile(folder / "old.gra", Old);
  GiveAway(folder / "old.gra");
  EXPECT_EQ(SaveAs(true, "old.gra", big, limit), full);
  EXPECT_EQ(ReadFile(folder / "old.gra"), Old);
  EXPECT_EQ(Names(folder), std::set<std::string>{"old.gra"});

  fs::create_directory(folder / "locked");
  WriteFile(folder / "locked/old.gra", Old);
  GiveAway(folder / "locked/old.gra");
  chmod((folder / "locked").c_str(), 0555);
  EXPECT_EQ(SaveAs(true, "locked/old.gra", big, limit), full);
  EXPECT_EQ(ReadFile(folder / "locked/old.gra"), Old) << "no old byte overwritten";
  EXPECT_EQ(fs::file_size(folder / "locked/old.gra"), Old.size());
}

TEST_F(SaveFileTest, TheNewFileIsHiddenAndMarkedTemporaryWhileItIsWritten) {
  // A folder holding a file named like the new one: the save must not take that name.
  WriteFile(folder / "pic.gra.tmp", "other");
  ASSERT_EQ(SaveAs(false, "pic.gra", New, 0), 0);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"pic.gra", "pic.gra.tmp"}));
  // A kill between the write and the rename leaves only a hidden ".pic.gra.XXXXXX.tmp".
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{1, 1};  // the first write over one byte kills the saver
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveFileSafely((folder / "pic.gra").string(), New);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> names = Names(folder);
  names.erase("pic.gra");
  names.erase("pic.gra.tmp");
  ASSERT_EQ(names.size(), 1u);
  const std::string left = *names.begin();
  EXPECT_EQ(left.substr(0, 9), ".pic.gra.");
  EXPECT_EQ(left.size(), std::string(".pic.gra.XXXXXX.tmp").size());
  EXPECT_EQ(left.substr(left.size() - 4), ".tmp");
  EXPECT_EQ(ReadFile(folder / "pic.gra"), New);
}

}  // namespace
