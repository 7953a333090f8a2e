// Safe saving by table: every way a save can fail leaves the old file byte for byte and no
// temporary file behind, with the new file unnamed until it is whole and with a hidden name
// from the start alike; links are saved through where the system would follow them, modes and
// owners kept, and a folder that takes no new file is saved in place. Permissions hold only
// for an ordinary user, so where the tests run as root those cases run in a child process as
// the user nobody.
#include "common/files/save_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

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
    AllowUnnamedFiles(true);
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
       FileReadOnly,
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
       FileReadOnly,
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
  for (const bool unnamed : {true, false}) {
    AllowUnnamedFiles(unnamed);
    for (const SaveCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) +
                   (unnamed ? ", unnamed until whole" : ", named from the start"));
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

// Every name in the folder but the ones given.
std::set<std::string> NamesBut(const fs::path& folder, const std::set<std::string>& but) {
  std::set<std::string> names = Names(folder);
  for (const std::string& name : but) names.erase(name);
  return names;
}

// Whether name is what a save of pic.gra calls its new file: ".pic.gra." + six letters + ".tmp".
bool IsHiddenNewFile(const std::string& name) {
  return name.size() == std::string(".pic.gra.XXXXXX.tmp").size() &&
         name.substr(0, 9) == ".pic.gra." && name.substr(name.size() - 4) == ".tmp";
}

// A save killed while it writes: by the first write over one byte, under a file size limit.
void KilledSave(const fs::path& path) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{1, 1};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveFileSafely(path.string(), New);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(SaveFileTest, AKilledSaveLeavesNothingOrAHiddenFileTheNextSaveRemoves) {
  // A folder holding a file named like the new one: the save must not take that name.
  WriteFile(folder / "pic.gra.tmp", "other");
  ASSERT_EQ(SaveAs(false, "pic.gra", New, 0), 0);
  const std::set<std::string> kept{"pic.gra", "pic.gra.tmp"};
  EXPECT_EQ(Names(folder), kept);

  // An unnamed new file goes with the process that writes it.
  KilledSave(folder / "pic.gra");
  EXPECT_EQ(Names(folder), kept) << "unnamed until whole: nothing left";

  // Named from the start: the kill leaves the hidden ".pic.gra.XXXXXX.tmp"...
  AllowUnnamedFiles(false);
  KilledSave(folder / "pic.gra");
  const std::set<std::string> left = NamesBut(folder, kept);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(IsHiddenNewFile(*left.begin())) << *left.begin();
  EXPECT_EQ(ReadFile(folder / "pic.gra"), New);
  // ...which the next save of that name removes, by either way of saving.
  for (const bool unnamed : {false, true}) {
    AllowUnnamedFiles(false);
    KilledSave(folder / "pic.gra");
    ASSERT_EQ(NamesBut(folder, kept).size(), 1u);
    AllowUnnamedFiles(unnamed);
    ASSERT_EQ(SaveAs(false, "pic.gra", Old, 0), 0);
    EXPECT_EQ(Names(folder), kept) << (unnamed ? "unnamed" : "named");
    EXPECT_EQ(ReadFile(folder / "pic.gra"), Old);
  }
}

// The hidden files that a save removes are those of its own name that no save holds locked:
// one that another save is writing stays, and so do the files that only look alike.
TEST_F(SaveFileTest, ALiveSavesHiddenFileAndOtherNamesStay) {
  const std::set<std::string> others{".pic.gra.ABCDEFG.tmp",  ".pic.gra.ABCDE.tmp",
                                     ".pic.gra.tmp",          "pic.gra.ABCDEF.tmp",
                                     ".other.gra.ABCDEF.tmp", ".pic.gra.ABCDEF.png"};
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (const std::string& name : others) WriteFile(folder / name, "x");
    WriteFile(folder / ".pic.gra.Live01.tmp", "being written");
    WriteFile(folder / ".pic.gra.Dead01.tmp", "left by a kill");
    const int live = open((folder / ".pic.gra.Live01.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    AllowUnnamedFiles(unnamed);
    ASSERT_EQ(SaveAs(false, "pic.gra", New, 0), 0);
    close(live);
    std::set<std::string> expected = others;
    expected.insert({"pic.gra", ".pic.gra.Live01.tmp"});
    EXPECT_EQ(Names(folder), expected);
  }
}

// Saves of 4 MB killed at moments spread over a save's whole length: the target is always one
// whole version, at most a hidden file is left (unnamed: only in the microseconds between its
// name and the rename), and the next save leaves nothing but the target.
TEST_F(SaveFileTest, KillsAtAnyMomentLeaveAWholeTargetAndNothingAfterTheNextSave) {
  const std::string a(4 << 20, 'a'), b(4 << 20, 'b');
  std::mt19937 moments(20);
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    AllowUnnamedFiles(unnamed);
    fs::remove_all(folder);
    fs::create_directory(folder);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveAs(false, "pic.gra", a), 0);
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    int leftAfterKills = 0;
    for (int kill = 0; kill < 12; ++kill) {
      const pid_t child = fork();
      if (child == 0) {
        SaveFileSafely((folder / "pic.gra").string(), kill % 2 == 0 ? b : a);
        _exit(0);
      }
      usleep(static_cast<useconds_t>(moments() % (length + 1)));
      ::kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      const std::string bytes = ReadFile(folder / "pic.gra");
      EXPECT_TRUE(bytes == a || bytes == b) << "kill " << kill << ": a whole version";
      const std::set<std::string> left = NamesBut(folder, {"pic.gra"});
      EXPECT_LE(left.size(), 1u) << "kill " << kill;
      for (const std::string& name : left) EXPECT_TRUE(IsHiddenNewFile(name)) << name;
      leftAfterKills += static_cast<int>(left.size());
    }
    if (unnamed) {
      EXPECT_LE(leftAfterKills, 1) << "a name only between link and rename";
    }
    ASSERT_EQ(SaveAs(false, "pic.gra", a), 0);
    EXPECT_EQ(Names(folder), std::set<std::string>{"pic.gra"});
  }
}

// A link in a sticky folder that everyone may write (a shared /tmp) is followed only when the
// saver or the folder's owner owns it, as the system follows links with its protection on,
// whatever the machine's own setting; every link of a chain alike, and links elsewhere always.
TEST_F(SaveFileTest, LinksAreFollowedOnlyWhereTheSystemWouldFollowThem) {
  if (!Root()) GTEST_SKIP() << "only root can give links and folders to other users";
  constexpr uid_t FolderOwner = 4242, Other = 4243;
  enum Owner { Saver, OfFolder, Another };
  struct LinkCase {
    const char* what;
    mode_t folderMode;
    std::vector<Owner> chain;  // the links' owners, the first named by the save
    Owner fileOwner;           // the owner of the file that the last link names
    bool followed;
  };
  const LinkCase cases[] = {
      {"sticky and shared: the saver's link", 01777, {Saver}, Saver, true},
      {"sticky and shared: the saver's link to another's file", 01777, {Saver}, Another, true},
      {"sticky and shared: the folder owner's link", 01777, {OfFolder}, Saver, true},
      {"sticky and shared: another's link", 01777, {Another}, Saver, false},
      {"sticky and shared: another's link to another's file", 01777, {Another}, Another, false},
      {"a chain: the saver's link to another's", 01777, {Saver, Another}, Saver, false},
      {"a chain: another's link to the saver's", 01777, {Another, Saver}, Saver, false},
      {"a chain: the saver's to the folder owner's", 01777, {Saver, OfFolder}, Saver, true},
      {"shared, not sticky: another's link", 0777, {Another}, Saver, true},
      {"shared, not sticky: a chain of another's", 0777, {Another, Another}, Another, true},
      {"sticky, shared by a group only: another's link", 01775, {Another}, Saver, true},
  };
  for (const bool asUser : {false, true}) {
    const uid_t saver = asUser ? Nobody : 0;
    const auto uidOf = [&](Owner owner) {
      return owner == Saver ? saver : owner == OfFolder ? FolderOwner : Other;
    };
    for (const LinkCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (asUser ? ", saved by nobody" : ", saved by root"));
      fs::remove_all(folder);
      fs::create_directory(folder);
      chmod(folder.c_str(), 0777);
      const fs::path shared = folder / "shared", files = folder / "files";
      fs::create_directory(shared);
      fs::create_directory(files);
      chmod(files.c_str(), 0777);
      WriteFile(files / "pic.gra", Old);
      chmod((files / "pic.gra").c_str(), 0666);
      ASSERT_EQ(lchown((files / "pic.gra").c_str(), uidOf(c.fileOwner), NoGroup), 0);
      for (std::size_t i = 0; i < c.chain.size(); ++i) {
        const fs::path link = shared / ("link" + std::to_string(i) + ".gra");
        fs::create_symlink(
            i + 1 < c.chain.size() ? "link" + std::to_string(i + 1) + ".gra" : "../files/pic.gra",
            link);
        ASSERT_EQ(lchown(link.c_str(), uidOf(c.chain[i]), NoGroup), 0);
      }
      ASSERT_EQ(chown(shared.c_str(), FolderOwner, NoGroup), 0);
      ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
      const std::set<std::string> before = Names(folder);
      EXPECT_EQ(SaveAs(asUser, "shared/link0.gra", New), c.followed ? 0 : LinkRefused);
      EXPECT_EQ(ReadFile(files / "pic.gra"), c.followed ? New : Old);
      EXPECT_EQ(Names(folder), before) << "the links stay, nothing beside them";
      EXPECT_TRUE(fs::is_symlink(shared / "link0.gra"));
    }
  }
}

// A failed save told in words: the few words the editor's title bar shows after "Cannot save: "
// (at most 14 characters) and what the converters add, for each failure a save reports; a file
// another program keeps open on Windows is said to be in use, not refused a permission.
TEST(SaveFailureWordsTest, EachFailureHasShortWordsOfItsOwn) {
  struct Case {
    int error;
    const char* reason;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {LinkRefused, "link refused", "another user's link in a shared sticky folder"},
      {FileReadOnly, "read-only file", "the file may not be written"},
      {FileInUse, "file in use", "another program has it open"},
      {EACCES, "no permission", "the folder takes no new file"},
      {EPERM, "no permission", "the folder takes no new file"},
      {ENOENT, "no such folder", ""},
      {ENOTDIR, "no such folder", ""},
      {ENOSPC, "disk full", ""},
      {EDQUOT, "disk full", ""},
      {EFBIG, "file too large", ""},
      {EISDIR, "is a folder", ""},
      {ESPIPE, "is a pipe", "a named pipe or a socket, not a file"},
      {ENODEV, "is a device", "not a file"},
      {EROFS, "read-only disk", ""},
      {ELOOP, "too many links", ""},
      {ENAMETOOLONG, "name too long", ""},
      {EIO, "disk error", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveFailureReason(c.error), c.reason) << c.error;
    EXPECT_LE(SaveFailureReason(c.error).size(), 14u) << c.error;
    EXPECT_EQ(SaveFailureDetail(c.error), c.detail) << c.error;
  }
}

}  // namespace
