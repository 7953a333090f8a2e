// The bundled files: found beside the test program in the build tree, and in the two layouts
// of a program folder (build tree, installed tree) laid out in a scratch folder.
#include "common/files/bundled_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/scratch_fixture.h"

namespace {

namespace fs = std::filesystem;

// Holds only when the test binary runs from the build tree: the folder comes from the running
// executable, and finding device_tests there shows that it is the right one.
TEST(BundledFilesTest, TheBuildsOwnDataFolderLiesBesideTheTestProgram) {
  const std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_TRUE(fs::exists(fs::path(program) / "device_tests"));
  EXPECT_EQ(BundledDataFolder(), (fs::path(program) / "data").string());
  EXPECT_EQ(FindBundledFile("fonts/oem10.fon"),
            (fs::path(program) / "data/fonts/oem10.fon").string());
  EXPECT_EQ(FindBundledFile("fonts/no-such.fon"), "");
}

// The layouts are made in a scratch folder, the root, with the program's folder bin/ in it.
class BundleLayoutTest : public ScratchFolderTest {
 protected:
  // A fatal failure in the base fixture only returns from the base's SetUp, so it is checked here
  // before anything is created under root.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    if (HasFatalFailure()) return;
    root = folder_;
    fs::create_directories(root / "bin");
  }

  // Takes a path relative to root and makes its parent folders first. The content does not matter,
  // since the searches look only at the kind of entry.
  void Put(const fs::path& file) {
    fs::create_directories((root / file).parent_path());
    WriteFile(root / file, "x");
  }
  std::string Bin() const { return (root / "bin").string(); }

  fs::path root;
};

struct LayoutCase {
  const char* name;
  std::vector<const char*> files;  // made under the scratch root
  std::vector<const char*> folders;
  const char* found;   // FindBundledFileFor(root/bin, "fonts/oem10.fon"), relative to root
  const char* folder;  // BundledDataFolderFor(root/bin), relative to root
};

// The two searches run independently: when bin/data exists without the file, the file search goes
// on to share/glimmerdeep while the folder search stops at bin/data.
TEST_F(BundleLayoutTest, TheBuildTreeComesFirstThenTheInstalledTree) {
  const LayoutCase cases[] = {
      {"nothing", {}, {}, "", ""},
      {"build tree", {"bin/data/fonts/oem10.fon"}, {}, "bin/data/fonts/oem10.fon", "bin/data"},
      {"installed tree",
       {"share/glimmerdeep/fonts/oem10.fon"},
       {},
       "share/glimmerdeep/fonts/oem10.fon",
       "share/glimmerdeep"},
      {"both",
       {"bin/data/fonts/oem10.fon", "share/glimmerdeep/fonts/oem10.fon"},
       {},
       "bin/data/fonts/oem10.fon",
       "bin/data"},
      {"build data folder without the file",
       {"share/glimmerdeep/fonts/oem10.fon"},
       {"bin/data/fonts"},
       "share/glimmerdeep/fonts/oem10.fon",
       "bin/data"},
      {"a folder of the file's name is no file", {}, {"bin/data/fonts/oem10.fon"}, "", "bin/data"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the file left by "build tree" would be found first in "installed tree". bin/
    // must exist again because the second place is reached through bin/.., which the system
    // resolves only if bin is there.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    for (const char* file : c.files) Put(file);
    for (const char* folder : c.folders) fs::create_directories(root / folder);
    // An empty expectation stays empty instead of becoming root itself. The others match as plain
    // strings because the searches normalise their result: root/bin/../share/glimmerdeep becomes
    // root/share/glimmerdeep.
    const auto expected = [&](const char* relative) {
      return *relative == 0 ? std::string() : (root / relative).string();
    };
    EXPECT_EQ(FindBundledFileFor(Bin(), "fonts/oem10.fon"), expected(c.found));
    EXPECT_EQ(BundledDataFolderFor(Bin()), expected(c.folder));
  }
}

// The file is really there, so the empty results come from the checks on empty arguments, not from
// a failed search.
TEST_F(BundleLayoutTest, NoProgramFolderOrNoNameFindsNothing) {
  Put("bin/data/fonts/oem10.fon");
  EXPECT_EQ(FindBundledFileFor("", "fonts/oem10.fon"), "");
  EXPECT_EQ(BundledDataFolderFor(""), "");
  EXPECT_EQ(FindBundledFileFor(Bin(), ""), "");
}

TEST_F(BundleLayoutTest, AFolderHoldsANameAsAnEntryOfAnyKind) {
  const std::vector<std::string> names = {"move.gra", "rowmant.jhf"};
  struct HoldCase {
    const char* name;
    void (*make)(const fs::path& folder);
    bool holds;
  };
  // "rowmant.jhf" is the second name, so the search must go past a first miss. The broken link
  // counts because the link itself is examined, not its target.
  const HoldCase cases[] = {
      {"nothing", [](const fs::path&) {}, false},
      {"other files only", [](const fs::path& f) { std::ofstream(f / "pit.gra") << "x"; }, false},
      {"one of the names", [](const fs::path& f) { std::ofstream(f / "rowmant.jhf") << "x"; },
       true},
      {"a folder of the name", [](const fs::path& f) { fs::create_directory(f / "move.gra"); },
       true},
      {"a broken link of the name",
       [](const fs::path& f) { fs::create_symlink(f / "gone", f / "move.gra"); }, true},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps its entries apart from the others'.
    const fs::path folder = root / c.name;
    fs::create_directories(folder);
    c.make(folder);
    EXPECT_EQ(HoldsAnyOf(folder.string(), names), c.holds);
  }
  EXPECT_FALSE(HoldsAnyOf((root / "no such folder").string(), names));
}

}  // namespace
