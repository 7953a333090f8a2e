// Recovery copies: however the editor ends with unsaved changes (its close box, the window's
// close in the editing loop, in a dialog or amid a Load), the last complete picture is kept
// with where it came from; only the 20 newest stay; --recover opens the newest where it came
// from, marked changed, and a save puts it back.
#include "editor/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/picture/picture.h"
#include "editor/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// A copy's name: the picture's name, the date and the time, no ':' in it.
const std::string Stamp = "-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}(-[0-9]+)?\\.gra";

std::string File(int width, int height, int (*byte)(int, int)) {
  std::vector<std::uint8_t> bytes;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) bytes.push_back(static_cast<std::uint8_t>(byte(c, r)));
  }
  return EncodePicture(width, height, bytes.data());
}
int Pattern(int c, int r) { return 1 + (c * 3 + r * 7) % 16; }
// The pattern with cell (1, 1) painted in colour 5.
int Painted(int c, int r) { return c == 1 && r == 1 ? 6 : Pattern(c, r); }

class RecoveryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    state = folder / "state" / "tessaloom";
    KeepRecoveryCopies(state.string());
  }
  void TearDown() override {
    KeepRecoveryCopies("");
    WhenQuitting(nullptr);
    EditorTest::TearDown();
  }

  // The copies kept, by name, each with its origin's text.
  std::vector<std::pair<std::string, std::string>> Copies() const {
    std::vector<std::pair<std::string, std::string>> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(state, error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == ".gra") {
        copies.emplace_back(name, ReadFile(entry.path().string() + ".from"));
      }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }
  std::size_t FilesIn(const fs::path& path) const {
    std::error_code error;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(path, error), fs::directory_iterator()));
  }

  // Scripts the palette's colour 5 and a press on cell (1, 1), from t; the time after.
  std::int64_t ScriptPaint(std::int64_t t) {
    host.ClickAt(t, X(5 * 20 + 5), Y(250));
    host.ClickAt(t + 10, CellX(1) + 1, CellY(1) + 1);
    return t + 20;
  }

  fs::path state;
};

TEST_F(RecoveryTest, UnsavedWorkIsKeptHoweverTheEditorEnds) {
  UseProjectFont();
  WriteFile("pic.gra", File(4, 4, Pattern));
  WriteFile("other.gra", File(2, 2, Pattern));
  const std::string here = fs::current_path().string();
  enum Ending { CloseBox, WindowClose, InADialog, AfterASave };
  const struct {
    const char* what;
    Ending ending;
    bool kept;
  } cases[] = {
      {"the close box", CloseBox, true},
      {"the window's close (Alt+F4, SIGINT, SIGTERM)", WindowClose, true},
      {"the window's close while a name is typed", InADialog, true},
      {"saved, then closed: nothing to keep", AfterASave, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "state");
    const std::string kept = c.kept
                                 ? "tessaloom: the unsaved picture is kept in " + state.string() +
                                       "/pic" + Stamp + " \\(tessaloom --recover opens it\\)\n"
                                 : "";
    EXPECT_EXIT(
        {
          std::int64_t t = ScriptPaint(10);
          if (c.ending == InADialog) {
            host.KeyAt(t, 19);  // Ctrl+S
            host.ClickAt(t + 10, NameFieldX, NameFieldY);
            host.TypeAt(t + 20, "new");
            t += 30;
          }
          if (c.ending == AfterASave) {
            host.KeyAt(t, 19);  // Ctrl+S
            t = ScriptNameAndOk("pic.gra", t + 10);
          }
          if (c.ending == CloseBox || c.ending == AfterASave) {
            host.ClickAt(t + 10, X(3), Y(-6));
          } else {
            host.QuitAt(t + 10);
          }
          std::exit(RunEditor("pic.gra"));
        },
        ::testing::ExitedWithCode(0), "^" + kept + "$");
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    EXPECT_TRUE(std::regex_match(copies[0].first, std::regex("pic" + Stamp))) << copies[0].first;
    EXPECT_EQ(copies[0].second, here + "/pic.gra\n") << "where it came from";
    EXPECT_EQ(ReadFile(state / copies[0].first), File(4, 4, Painted));
    EXPECT_EQ(ReadFile("pic.gra"), File(4, 4, Pattern)) << "the picture's own file as it was";
    struct stat status {};
    ASSERT_EQ(stat(state.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the state folder is the user's alone";
  }
}

// A Load draws its picture over the one before: a close amid it keeps the one before, the
// last complete picture, under the name it had.
TEST_F(RecoveryTest, AmidALoadThePictureBeforeItIsKept) {
  UseProjectFont();
  const std::string header = "4\r\n4096\r\n4096\r\n";
  WriteFile("big.gra", header);
  fs::resize_file("big.gra", header.size() + std::uintmax_t{4096} * 4096);
  WriteFile("pic.gra", File(4, 4, Pattern));
  EXPECT_EXIT(
      {
        Open(4, 4);
        std::string reason;
        std::FILE* file = OpenPicture("pic.gra", reason);
        LoadOpenedPicture(file, "pic.gra", false);  // as the editor starts with it
        Paint(1, 1, 5);
        WhenQuitting(KeepUnsavedWork);
        host.QuitAt(host.NowMs());
        file = OpenPicture("big.gra", reason);
        LoadOpenedPicture(file, "big.gra", true);
        std::exit(3);  // the Load ended without hearing the close
      },
      ::testing::ExitedWithCode(0), "kept in .*/pic" + Stamp);
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(state / copies[0].first), File(4, 4, Painted));
}

TEST_F(RecoveryTest, AnUntitledPictureIsKeptWithItsFolderAndOnlyTheTwentyNewestStay) {
  Open(4, 4);
  std::vector<std::string> written;
  for (int i = 0; i < KeptRecoveryCopies + 5; ++i) {
    Paint(i % 4, 0, 1 + i % 15);
    testing::internal::CaptureStderr();
    KeepUnsavedWork();
    const std::string line = testing::internal::GetCapturedStderr();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(line, found, std::regex("untitled" + Stamp))) << line;
    written.push_back(found.str());
  }
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(KeptRecoveryCopies));
  EXPECT_EQ(FilesIn(state), 2u * KeptRecoveryCopies) << "each with its origin, nothing else";
  std::vector<std::string> newest(written.end() - KeptRecoveryCopies, written.end());
  std::sort(newest.begin(), newest.end());
  std::vector<std::string> names;
  for (const auto& [name, origin] : copies) {
    names.push_back(name);
    EXPECT_EQ(origin, fs::current_path().string() + "/\n") << "an untitled picture's folder";
  }
  EXPECT_EQ(names, newest);
  RecoveryCopy copy;
  ASSERT_TRUE(NewestRecoveryCopy(state.string(), copy));
  EXPECT_EQ(copy.path, (state / written.back()).string());
  EXPECT_EQ(copy.folder, fs::current_path().string());
  EXPECT_EQ(copy.name, "");
}

TEST_F(RecoveryTest, RecoverOpensTheNewestWhereItCameFromAndASavePutsItBack) {
  UseProjectFont();
  fs::create_directory("sub");
  WriteFile("sub/pic.gra", File(4, 4, Pattern));
  // An older copy of an untitled picture, then the newer one of sub/pic.gra.
  Open(4, 4);
  Paint(0, 0, 3);
  testing::internal::CaptureStderr();
  KeepUnsavedWork();
  ScriptPaint(host.NowMs() + 10);
  host.ClickAt(host.NowMs() + 40, X(3), Y(-6));
  ASSERT_EQ(RunEditor("sub/pic.gra"), 0);
  fs::current_path(folder);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(Copies().size(), 2u);

  // Opened and closed unsaved: in sub, as pic.gra, changed; a newer copy is kept as it ends.
  host.ClickAt(host.NowMs() + 10, X(3), Y(-6));
  testing::internal::CaptureStderr();
  ASSERT_EQ(RecoverEditor(state.string()), 0);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fs::current_path(), folder / "sub");
  EXPECT_EQ(host.Title(), "*tessaloom - pic.gra");
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Preview(c, r), Painted(c, r) - 1) << c << "," << r;
  }
  EXPECT_TRUE(std::regex_search(
      told, std::regex("opened .*/pic" + Stamp + " as pic.gra in " + (folder / "sub").string())))
      << told;
  ASSERT_EQ(Copies().size(), 3u);
  fs::current_path(folder);

  // Opened again and saved under its name: the file holds it, and the copy opened goes.
  ScriptNameAndOk("pic.gra", host.NowMs() + 10);
  host.KeyAt(host.NowMs() + 5, 19);  // Ctrl+S
  host.ClickAt(host.NowMs() + 100, X(3), Y(-6));
  testing::internal::CaptureStderr();
  ASSERT_EQ(RecoverEditor(state.string()), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.Title(), "tessaloom - pic.gra");
  EXPECT_EQ(ReadFile(folder / "sub/pic.gra"), File(4, 4, Painted));
  EXPECT_EQ(Copies().size(), 2u) << "the copy opened went once its picture was saved";
}

TEST_F(RecoveryTest, RecoverWithoutACopySaysSoAndEndsWithOne) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(RecoverEditor(state.string()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessaloom: no recovery copy in " + state.string() + "\n");
}

TEST_F(RecoveryTest, TheFolderIsTheStateFolderOfTheUser) {
  const char* stateSet = std::getenv("XDG_STATE_HOME");
  const char* homeSet = std::getenv("HOME");
  const std::string savedState = stateSet ? stateSet : "", savedHome = homeSet ? homeSet : "";
  const struct {
    const char* state;  // nullptr: unset
    const char* folder;
  } cases[] = {
      {"/var/me/state", "/var/me/state/tessaloom"},
      {nullptr, "/home/me/.local/state/tessaloom"},
      {"", "/home/me/.local/state/tessaloom"},
      {"relative/state", "/home/me/.local/state/tessaloom"},  // not absolute: not taken
  };
  setenv("HOME", "/home/me", 1);
  for (const auto& c : cases) {
    if (c.state != nullptr) {
      setenv("XDG_STATE_HOME", c.state, 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    EXPECT_EQ(RecoveryFolder(), c.folder) << (c.state ? c.state : "unset");
  }
  stateSet ? setenv("XDG_STATE_HOME", savedState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
  homeSet ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
