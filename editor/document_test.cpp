// The editor in everyday use: the window title after saves, loads and changes; a failed
// save's reason in the dialog; pictures larger than the screen kept whole; undo and redo;
// the shortcut keys; a picture named at start; named pipes refused.
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <vector>

#include "common/device/display.h"
#include "editor/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr char CtrlO = 15, CtrlS = 19, CtrlY = 25, CtrlZ = 26;

// The bytes of a picture file whose pixel (c, r) has the pixel byte byte(c, r).
std::string PictureFile(int width, int height, const std::function<int(int, int)>& byte) {
  std::string bytes = "4\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n";
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int b = byte(c, r);
      if (b == 10) bytes += '\r';
      bytes += static_cast<char>(b);
    }
  }
  return bytes;
}

int Pattern(int c, int r) { return 1 + (c * 3 + r * 7) % 16; }

class DocumentTest : public EditorTest {
 protected:
  // A press on cell `from`, the pointer moved over the others, then the release: one stroke.
  void Stroke(int colour, const std::vector<std::pair<int, int>>& cells) {
    CurrentColour = colour;
    EditStep();
    const auto [c0, r0] = cells.front();
    host.PressAt(host.NowMs(), CellX(c0) + 1, CellY(r0) + 1);
    EditStep();
    for (const auto& [c, r] : cells) {
      host.MoveAt(host.NowMs(), CellX(c) + 1, CellY(r) + 1);
      EditStep();
    }
    host.ReleaseAt(host.NowMs(), CellX(cells.back().first) + 1, CellY(cells.back().second) + 1);
    EditStep();
  }
  void HoldClear(int passes) {
    EditStep();
    host.PressAt(host.NowMs(), X(10), Y(10));
    for (int i = 0; i < passes; ++i) EditStep();
    host.ReleaseAt(host.NowMs(), X(10), Y(10));
    EditStep();
  }
  void Key(char key) {
    host.KeyAt(host.NowMs(), key);
    EditStep();
  }
  // The preview, row by row.
  static std::vector<int> Picture() {
    std::vector<int> colours;
    for (int r = 0; r < PictureHeight; ++r) {
      for (int c = 0; c < PictureWidth; ++c) colours.push_back(Preview(c, r));
    }
    return colours;
  }
  // The ink of the dialog's title bar, as rows of '#' and '.'.
  static std::string TitleBar() {
    std::string ink;
    for (int y = Y(115); y <= Y(124); ++y) {
      for (int x = X(57); x <= X(274); ++x) ink += Screen().At(x, y) == 15 ? '#' : '.';
    }
    return ink;
  }
  // Whether the dialog's title bar shows text, drawn as DrawText draws it, somewhere along it.
  static bool TitleBarShows(const std::string& text) {
    const std::string shown = TitleBar();
    bool found = false;
    for (int x = X(57); x + 8 * static_cast<int>(text.size()) <= X(275) && !found; ++x) {
      SetColour(1);
      FillRectangle(X(57), Y(115), X(274), Y(124));
      SetColour(15);
      DrawText(x, Y(115), text.c_str());
      found = TitleBar() == shown;
    }
    return found;
  }
  std::string Title() const { return host.Title(); }
  static std::vector<int> Whole() {
    std::vector<int> pixels;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) pixels.push_back(Screen().At(x, y));
    }
    return pixels;
  }
};

// ---- the window title and stderr ----

TEST_F(DocumentTest, TheTitleNamesTheFileAndMarksAChangedPicture) {
  Open(4, 4);
  EditStep();
  EXPECT_EQ(Title(), "tessaloom");
  Stroke(3, {{0, 0}});
  EXPECT_EQ(Title(), "*tessaloom");
  Save("pic.gra");
  EXPECT_EQ(Title(), "tessaloom - pic.gra");
  Stroke(5, {{1, 1}});
  EXPECT_EQ(Title(), "*tessaloom - pic.gra");
  Key(CtrlZ);
  EXPECT_EQ(Title(), "tessaloom - pic.gra") << "undone back to the saved picture";
  WriteFile("other.gra", PictureFile(2, 2, Pattern));
  Load("other.gra");
  EXPECT_EQ(Title(), "tessaloom - other.gra");
}

TEST_F(DocumentTest, AFailedLoadTellsItsReasonInTheTitleAndOnStderrOnly) {
  mkfifo("pipe.gra", 0666);
  fs::create_directory("dir.gra");
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"none.gra", "cannot load none.gra: no such file"},
      {"dir.gra", "cannot load dir.gra: is a folder"},
      {"pipe.gra", "cannot load pipe.gra: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGraphics();
    Open(10, 10);
    Paint(2, 2, 6);
    EditStep();
    // The screen of a failed load, drawn as before: the dialog open until Cancel.
    const std::int64_t cancel = ScriptNameAndOk(c.name) + 50;
    host.ClickAt(cancel, CancelX, CancelY);
    testing::internal::CaptureStderr();
    ClickLoad();
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_GE(host.NowMs(), cancel) << "refused at once, the dialog still answering";
    EXPECT_EQ(stderrText, std::string("tessaloom: ") + c.message + "\n");
    EXPECT_EQ(Title(), std::string("*tessaloom: ") + c.message);
    EXPECT_TRUE(TitleBarShows("Load File"));
    EXPECT_EQ(Preview(2, 2), 6);
  }
}

// ---- a failed save: the reason on the screen, the old file whole, nothing left ----

// Each case runs in a child process, as the user nobody where the tests run as root, since
// permissions do not hold for root. The child reports what the dialog's title bar shows.
class SaveFailureTest : public DocumentTest {
 protected:
  enum Outcome { Closed = 1, ReasonShown = 2, Other = 3 };

  Outcome SaveInChild(const std::string& name, const std::string& reason, rlim_t fileLimit) {
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(Other);
      }
      if (fileLimit != 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileLimit, fileLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      UseProjectFont();
      Open(88, 200);  // larger than the small disk
      for (int c = 0; c < 40; ++c) Paint(c, 0, 4);
      ScriptNameAndOk(name);
      try {
        ClickSave();
      } catch (const ScriptEnded&) {
        // The dialog stays open, waiting for the next try.
        _exit(TitleBarShows("Cannot save: " + reason) && !TitleBarShows("Save File") ? ReasonShown
                                                                                     : Other);
      }
      _exit(Closed);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Other;
  }
  static void Own(const fs::path& path) {
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
  }
  std::vector<std::string> Everything() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      names.push_back(entry.path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveFailureTest, EveryFailureShowsItsReasonAndKeepsTheOldFile) {
  const std::string old = PictureFile(2, 1, Pattern);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* name;
    const char* reason;  // nullptr: saved
    std::vector<std::string> names;
    const char* oldFile;  // the file that keeps its old bytes, or nullptr
    rlim_t fileLimit;
  };
  const auto file = [&](const char* name, mode_t mode) {
    WriteFile(name, old);
    chmod(name, mode);
    Own(name);
  };
  std::vector<Case> cases = {
      {"a read-only file",
       [&] { file("old.gra", 0444); },
       "old.gra",
       "read-only file",
       {"old.gra"},
       "old.gra",
       0},
      {"no permission on the folder, none for a new file",
       [&] {
         fs::create_directory("ro");
         chmod("ro", 0555);
       },
       "ro/new.gra",
       "no permission",
       {"ro"},
       nullptr,
       0},
      {"no permission on the folder: its file saved in place",
       [&] {
         fs::create_directory("ro");
         file("ro/old.gra", 0644);
         chmod("ro", 0555);
       },
       "ro/old.gra",
       nullptr,
       {"ro", "ro/old.gra"},
       nullptr,
       0},
      {"a missing folder", [] {}, "none/x.gra", "no such folder", {}, nullptr, 0},
      {"a folder as the name",
       [] { fs::create_directory("dir.gra"); },
       "dir.gra",
       "is a folder",
       {"dir.gra"},
       nullptr,
       0},
      {"a named pipe as the name",
       [] { mkfifo("pipe.gra", 0666); },
       "pipe.gra",
       "is a pipe",
       {"pipe.gra"},
       nullptr,
       0},
      {"a device as the name", [] {}, "/dev/full", "is a device", {}, nullptr, 0},
      {"an empty name", [] {}, "", "no name given", {}, nullptr, 0},
  };
  // Another user's link planted in a shared sticky folder, which only root can arrange.
  if (geteuid() == 0) {
    cases.push_back({"another's link in a shared sticky folder",
                     [&] {
                       file("old.gra", 0666);
                       fs::create_directory("tmp");
                       fs::create_symlink("../old.gra", "tmp/ln.gra");
                       ASSERT_EQ(lchown("tmp/ln.gra", 4243, 4243), 0);
                       chmod("tmp", 01777);
                     },
                     "tmp/ln.gra",
                     "link refused",
                     {"old.gra", "tmp", "tmp/ln.gra"},
                     "old.gra",
                     0});
  }
  chmod(folder.c_str(), 0777);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder)) {
      chmod(entry.path().c_str(), 0777);
      fs::remove_all(entry.path());
    }
    c.arrange();
    const Outcome outcome = SaveInChild(c.name, c.reason ? c.reason : "", c.fileLimit);
    EXPECT_EQ(outcome, c.reason != nullptr ? ReasonShown : Closed);
    EXPECT_EQ(Everything(), c.names) << "no temporary file remains";
    if (c.oldFile != nullptr) {
      EXPECT_EQ(ReadFile(c.oldFile), old);
    }
    if (c.reason == nullptr) {
      EXPECT_EQ(ReadFile(c.name).substr(0, 12), "4\r\n88\r\n200\r\n");
    }
  }
  // A full disk: a small file system of its own where the machine allows one, else a limit
  // on the size of files that fails the write the same way.
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  fs::create_directory("disk");
  chmod("disk", 0777);
  const bool mounted =
      geteuid() == 0 && mount("tmpfs", "disk", "tmpfs", 0, "size=8k,mode=0777") == 0;
  WriteFile("disk/old.gra", old);
  Own("disk/old.gra");
  EXPECT_EQ(
      SaveInChild("disk/old.gra", mounted ? "disk full" : "file too large", mounted ? 0 : 100),
      ReasonShown);
  EXPECT_EQ(ReadFile("disk/old.gra"), old);
  EXPECT_EQ(Everything(), (std::vector<std::string>{"disk", "disk/old.gra"}));
  if (mounted) umount2("disk", MNT_DETACH);
}

TEST_F(SaveFailureTest, TheNextTryShowsTheTitleAgainAndTheClosedDialogIsAsDrawn) {
  UseProjectFont();
  Open(10, 10);
  fs::create_directory("dir.gra");
  testing::internal::CaptureStderr();
  const std::int64_t ok = ScriptNameAndOk("dir.gra");
  host.ClickAt(ok + 50, CancelX, CancelY);
  ClickSave();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessaloom: cannot save dir.gra: is a folder\n");
  EXPECT_TRUE(TitleBarShows("Save File")) << "Cancel leaves the dialog as it was drawn";
  EXPECT_EQ(Title(), "tessaloom: cannot save dir.gra: is a folder");
  // OK held down after a failure: the reason is told once for the press.
  testing::internal::CaptureStderr();
  const std::int64_t held = ScriptNameAndOk("dir.gra") + 5;
  host.PressAt(held, OkX, OkY);
  host.ReleaseAt(held + 300, OkX, OkY);
  host.ClickAt(held + 400, CancelX, CancelY);
  ClickSave();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessaloom: cannot save dir.gra: is a folder\n"
            "tessaloom: cannot save dir.gra: is a folder\n")
      << "once for the click on OK, once for the press held";
  // A failure, then a save that works: the title bar shows "Save File" again.
  ScriptNameAndOk("dir.gra");
  ScriptNameAndOk("ok.gra", host.NowMs() + 200);
  ClickSave();
  EXPECT_TRUE(TitleBarShows("Save File"));
  EXPECT_EQ(Title(), "tessaloom - ok.gra");
}

// ---- pictures larger than the screen ----

TEST_F(DocumentTest, APictureLargerThanTheScreenIsSavedWhole) {
  struct Case {
    int width, height;
    int shownWidth, shownHeight;
  };
  const Case cases[] = {{200, 300, 111, 120}, {60, 479, 60, 120}, {4096, 4096, 111, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    StartGraphics();
    Open(40, 40);
    const std::string bytes = PictureFile(c.width, c.height, Pattern);
    WriteFile("big.gra", bytes);
    Load("big.gra");
    ASSERT_EQ(PictureWidth, c.width);
    ASSERT_EQ(PictureHeight, c.height);
    EXPECT_EQ(Title(), "tessaloom - big.gra (" + std::to_string(c.shownWidth) + " x " +
                           std::to_string(c.shownHeight) + " of " + std::to_string(c.width) +
                           " x " + std::to_string(c.height) + " shown)");
    EXPECT_EQ(Cell(1, 2), Pattern(1, 2) - 1);
    Save("big.gra");
    ASSERT_TRUE(ReadFile("big.gra") == bytes) << "byte for byte";
  }
  // An edit of a cell on the screen changes that pixel only.
  Paint(0, 0, 14);
  Save("big.gra");
  std::string edited = PictureFile(4096, 4096, Pattern);
  edited[std::string("4\r\n4096\r\n4096\r\n").size()] = 15;
  EXPECT_TRUE(ReadFile("big.gra") == edited);
}

// At 100 x 100 the preview's columns from 41 lie off the screen, every cell on it: a cell is
// painted there, in memory, saved and loaded back; an undo takes it back in memory too.
TEST_F(DocumentTest, ACellWhosePreviewPixelIsOffTheScreenIsPaintedSavedAndLoaded) {
  Open(100, 100);
  ASSERT_GE(PreviewX(95), ScreenWidth);
  Stroke(9, {{95, 50}});
  EXPECT_EQ(Cell(95, 50), 9);
  Save("off.gra");
  const std::string saved = ReadFile("off.gra");
  EXPECT_EQ(saved, PictureFile(100, 100, [](int c, int r) { return c == 95 && r == 50 ? 10 : 1; }));
  Key(CtrlZ);
  EXPECT_EQ(Cell(95, 50), 0);
  Save("undone.gra");
  EXPECT_EQ(ReadFile("undone.gra"), PictureFile(100, 100, [](int, int) { return 1; }));
  StartGraphics();
  Open(40, 40);
  Load("off.gra");
  EXPECT_EQ(PixelByteAt(95, 50), 10);
  EXPECT_EQ(Cell(95, 50), 9);
  // Every cell on the screen can be painted, the one of which a pixel column is left too.
  Open(4096, 4096);
  CurrentColour = 12;
  PressAndStep(ScreenWidth - 1, ScreenHeight - 1);
  EXPECT_EQ(PixelByteAt(110, 119), 13);
  EXPECT_EQ(Screen().At(ScreenWidth - 1, ScreenHeight - 1), 12);
}

TEST_F(DocumentTest, ACloseRequestIsHeardWhileALargePictureIsRead) {
  // Sparse files, every pixel byte 0: one kept whole, and one too wide to keep whose shown
  // rows are read at the file's width. Each takes a tenth of a second or more to read.
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"whole.gra", MaxPictureSize, MaxPictureSize}, {"wide.gra", 32767, 478}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string header =
        "4\r\n" + std::to_string(c.width) + "\r\n" + std::to_string(c.height) + "\r\n";
    WriteFile(c.name, header);
    fs::resize_file(c.name, header.size() + static_cast<std::uintmax_t>(c.width) * c.height);
    Open(40, 40);
    EXPECT_EXIT(
        {
          host.QuitAt(host.NowMs());
          std::string reason;
          std::FILE* file = OpenPicture(c.name, reason);
          if (file == nullptr) std::exit(4);
          LoadOpenedPicture(file, c.name, true);
          std::exit(3);  // read to the end without hearing the close
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(DocumentTest, ClearClearsThePartNotShownAndUndoBringsItBack) {
  Open(40, 40);
  const std::string bytes = PictureFile(100, 20, Pattern);
  WriteFile("wide.gra", bytes);
  Load("wide.gra");
  HoldClear(3);
  Save("clear.gra");
  EXPECT_EQ(ReadFile("clear.gra"), PictureFile(100, 20, [](int, int) { return 1; }));
  Key(CtrlZ);
  Save("back.gra");
  EXPECT_EQ(ReadFile("back.gra"), bytes);
}

TEST_F(DocumentTest, ASizeTooLargeToKeepIsToldAndSavedAsShown) {
  Open(40, 40);
  WriteFile("huge.gra", PictureFile(5000, 10, Pattern));
  testing::internal::CaptureStderr();
  Load("huge.gra");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessaloom: huge.gra is 5000 x 10, too large to keep: only 4096 x 10 is kept, and a "
            "save keeps only that\n");
  EXPECT_EQ(Title(),
            "tessaloom - huge.gra (111 x 10 of 5000 x 10 shown; a save keeps only 4096 x 10)");
  Save("cut.gra");
  EXPECT_EQ(ReadFile("cut.gra"), PictureFile(4096, 10, Pattern));
  EXPECT_EQ(Title(), "tessaloom - cut.gra (111 x 10 of 4096 x 10 shown)");

  // The same for a size typed at the prompt.
  host.Type("5000,600\r");
  testing::internal::CaptureStderr();
  AskPictureSize();
  UpdateTitle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessaloom: a picture of 5000 x 600 is too large: only 4096 x 600 is kept, and a save "
            "keeps only that\n");
  EXPECT_EQ(Title(),
            "tessaloom - cut.gra (111 x 120 of 5000 x 600 shown; a save keeps only 4096 x 600)");
}

// ---- undo and redo ----

TEST_F(DocumentTest, UndoAndRedoStepThroughStrokesClearsAndLoads) {
  Open(6, 4);
  const std::vector<int> blank = Picture();
  Stroke(3, {{0, 0}, {1, 0}, {2, 0}});  // one stroke over three cells
  const std::vector<int> one = Picture();
  Stroke(9, {{1, 0}, {1, 1}});
  const std::vector<int> two = Picture();
  HoldClear(4);  // the button held: the Clear repeats, one step
  const std::vector<int> cleared = Picture();
  WriteFile("small.gra", PictureFile(3, 2, Pattern));
  Load("small.gra");
  const std::vector<int> loaded = Picture();
  ASSERT_EQ(PictureWidth, 3);

  Key(CtrlZ);  // the Load
  EXPECT_EQ(PictureWidth, 6);
  EXPECT_EQ(PictureHeight, 4);
  EXPECT_EQ(Picture(), cleared);
  EXPECT_EQ(Screen().At(GridFrame().x2, 0), 15) << "the frame of the old size";
  Key(CtrlZ);  // the Clear
  EXPECT_EQ(Picture(), two);
  Key(CtrlZ);
  EXPECT_EQ(Picture(), one);
  EXPECT_EQ(Cell(1, 0), 3);
  Key(CtrlZ);
  EXPECT_EQ(Picture(), blank);
  Key(CtrlZ);  // past the first step: nothing more
  EXPECT_EQ(Picture(), blank);

  Key(CtrlY);
  EXPECT_EQ(Picture(), one);
  Key(CtrlY);
  Key(CtrlY);
  EXPECT_EQ(Picture(), cleared);
  Key(CtrlY);
  EXPECT_EQ(PictureWidth, 3);
  EXPECT_EQ(Picture(), loaded);
  EXPECT_EQ(Cell(2, 1), loaded[5]);
  Key(CtrlY);  // nothing left to redo
  EXPECT_EQ(Picture(), loaded);

  // A new change after an undo drops what could be redone.
  Key(CtrlZ);
  Stroke(5, {{0, 0}});
  Key(CtrlY);
  EXPECT_EQ(PictureWidth, 6);
  EXPECT_EQ(Preview(0, 0), 5);
}

// How two screens differ: how many pixels, and where the first is; "" when they agree.
std::string Differences(const std::vector<int>& a, const std::vector<int>& b) {
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  }
  if (differ == 0) return "";
  return std::to_string(differ) + " pixels, the first at " + std::to_string(first % ScreenWidth) +
         "," + std::to_string(first / ScreenWidth);
}

// After an undo or redo of a Load that changed the picture's size, the screen is the one the
// editor starts with for that picture: nothing of the other size's grid, preview or dialog
// stays, wherever it reached (over the palette, past the window, off the screen). A redo
// draws that fresh screen too, not what the Load itself left (the old preview's pixels
// between the new grid's cells, or the whole of a larger grid).
TEST_F(DocumentTest, AnUndoneOrRedoneLoadOfAnotherSizeShowsAFreshScreen) {
  UseProjectFont();
  const std::string small = PictureFile(6, 4, Pattern);
  const std::string big = PictureFile(88, 100, [](int c, int r) { return 1 + (c + 2 * r) % 16; });
  const std::string huge = PictureFile(300, 500, [](int c, int r) { return 1 + (c * r) % 16; });
  WriteFile("small.gra", small);
  WriteFile("big.gra", big);
  WriteFile("huge.gra", huge);
  // The screen of an editor started with the picture file, after the keys given.
  const auto screenOf = [this](const char* start, const std::vector<std::string>& keys) {
    std::int64_t t = host.NowMs() + 10;
    for (const std::string& key : keys) {
      if (key.size() == 1) {
        host.KeyAt(t, key[0]);
        t += 10;
      } else {
        host.KeyAt(t, CtrlO);
        t = ScriptNameAndOk(key, t + 10) + 10;
      }
    }
    host.ClickAt(t + 10, X(3), Y(-6));  // the close box
    EXPECT_EQ(RunEditor(start), 0) << start;
    return Whole();
  };
  const struct {
    const char* start;
    const char* loaded;
  } cases[] = {
      {"small.gra", "big.gra"},   // the big grid over the palette and past the window
      {"big.gra", "small.gra"},   // a Load that leaves the big one's pixels, as described
      {"small.gra", "huge.gra"},  // a picture kept whole, shown in part
      {"huge.gra", "small.gra"},
  };
  const std::string z(1, CtrlZ), y(1, CtrlY);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " then " + c.loaded);
    const std::vector<int> started = screenOf(c.start, {});
    const std::vector<int> loadedFresh = screenOf(c.loaded, {});
    EXPECT_EQ(Differences(screenOf(c.start, {c.loaded, z}), started), "") << "undone";
    EXPECT_EQ(Differences(screenOf(c.start, {c.loaded, z, y}), loadedFresh), "") << "redone";
  }
}

TEST_F(DocumentTest, AtLeastAHundredStepsAreKept) {
  Open(20, 10);
  for (int i = 0; i < 150; ++i) Stroke(1 + i % 15, {{i % 20, i / 20}});
  for (int i = 0; i < 150; ++i) Key(CtrlZ);
  EXPECT_EQ(Picture(), std::vector<int>(200, 0));
}

// ---- shortcut keys ----

TEST_F(DocumentTest, CtrlSAndCtrlOOpenTheDialogsAsTheirButtonsDo) {
  UseProjectFont();
  for (const char key : {CtrlS, CtrlO}) {
    SCOPED_TRACE(static_cast<int>(key));
    StartGraphics();
    CurrentColour = 0;
    Open(10, 10);
    Paint(1, 1, 7);
    // The dialog as the button opens it, with Cancel pressed.
    host.ClickAt(host.NowMs() + 10, CancelX, CancelY);
    key == CtrlS ? ClickSave() : ClickLoad();
    const std::vector<int> byButton = Whole();
    StartGraphics();
    CurrentColour = 0;
    Open(10, 10);
    Paint(1, 1, 7);
    host.KeyAt(host.NowMs() + 1, key);
    host.ClickAt(host.NowMs() + 10, CancelX, CancelY);
    EditStep();
    EditStep();
    const std::vector<int> byKey = Whole();
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
      if (byKey[i] != byButton[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differ;
      }
    }
    EXPECT_EQ(differ, 0) << "first at " << first % ScreenWidth << "," << first / ScreenWidth;
  }
  // Ctrl+S saves as the Save button does.
  ScriptNameAndOk("keyed.gra", host.NowMs() + 10);
  host.KeyAt(host.NowMs() + 1, CtrlS);
  EditStep();
  EditStep();
  EXPECT_EQ(ReadFile("keyed.gra").substr(0, 12), "4\r\n10\r\n10\r\n\x01");
}

// ---- a picture named at start ----

TEST_F(DocumentTest, APictureNamedAtStartIsShownAtOnce) {
  WriteFile("start.gra", PictureFile(30, 20, Pattern));
  // The same screen as a Load draws into the editor screen of the file's size.
  Open(30, 20);
  Load("start.gra");
  std::vector<int> expected = Picture();

  // No size is typed: a size prompt would wait for one and end the script.
  host.ClickAt(host.NowMs() + 10, X(3), Y(-6));  // the close box
  ASSERT_EQ(RunEditor("start.gra"), 0);
  EXPECT_EQ(PictureWidth, 30);
  EXPECT_EQ(PictureHeight, 20);
  EXPECT_EQ(Picture(), expected);
  EXPECT_EQ(Cell(29, 19), expected.back());
  EXPECT_EQ(Screen().At(CellX(0) + 3, CellY(0)), 0) << "the grid lines black, as a Load leaves";
  EXPECT_EQ(Title(), "tessaloom - start.gra");
}

TEST_F(DocumentTest, APictureNamedWithItsFolderIsEditedAndSavedInThatFolder) {
  // A desktop names the picture by its absolute path, a shell perhaps by a relative one; the
  // editor started elsewhere saves the picture back under its own name.
  fs::create_directory("pictures");
  const fs::path pictures = folder / "pictures";
  for (const std::string& path :
       {(pictures / "start.gra").string(), std::string("pictures/start.gra")}) {
    SCOPED_TRACE(path);
    fs::current_path(folder);
    WriteFile("pictures/start.gra", PictureFile(30, 20, Pattern));
    MemoryHost fresh;
    UseHost(fresh);
    std::int64_t t = fresh.NowMs() + 10;
    fresh.ClickAt(t, X(310), Y(250));  // colour 15
    fresh.ClickAt(t += 20, CellX(0) + 1, CellY(0) + 1);
    fresh.ClickAt(t += 20, X(10), Y(30));  // Save
    fresh.ClickAt(t += 20, NameFieldX, NameFieldY);
    fresh.TypeAt(t += 20, "start.gra\r");
    fresh.ClickAt(t += 40, OkX, OkY);
    fresh.ClickAt(t + 20, X(3), Y(-6));  // the close box
    const int status = RunEditor(path.c_str());
    const std::string title = fresh.Title();
    UseHost(host);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(title, "tessaloom - start.gra");
    EXPECT_EQ(fs::current_path(), pictures);
    EXPECT_EQ(ReadFile((pictures / "start.gra").string()),
              PictureFile(30, 20, [](int c, int r) { return c + r == 0 ? 16 : Pattern(c, r); }));
    EXPECT_FALSE(fs::exists(folder / "start.gra"));
  }
}

TEST_F(DocumentTest, APictureWhoseNameTheDialogCannotTakeIsShownWithAWarning) {
  struct Case {
    const char* name;
    bool takes;
  };
  const Case cases[] = {
      {"abcdefgh.gra", true},     // 12 characters
      {"abcdefghi.gra", false},   // 13: a save by its name would end at "abcdefghi.gr"
      {"my pic.gra", false},      // the field takes no blank
      {"b\xc3\xa4r.gra", false},  // nor a character no key types
  };
  fs::create_directory("pictures");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder / "pictures" / c.name;
    WriteFile(path.string(), PictureFile(30, 20, Pattern));
    MemoryHost fresh;
    UseHost(fresh);
    fresh.ClickAt(fresh.NowMs() + 10, X(3), Y(-6));  // the close box
    testing::internal::CaptureStderr();
    const int status = RunEditor(path.c_str());
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string title = fresh.Title();
    UseHost(host);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(PictureWidth, 30);
    EXPECT_EQ(PictureHeight, 20);
    const std::string warning = std::string("the Save dialog cannot take the name ") + c.name +
                                " (at most 12 characters, no blanks): save under another name";
    EXPECT_EQ(said, c.takes ? "" : "tessaloom: " + warning + "\n");
    EXPECT_EQ(title, std::string("tessaloom - ") + c.name + (c.takes ? "" : ": " + warning));
    EXPECT_EQ(ReadFile(path.string()), PictureFile(30, 20, Pattern)) << "the file as it was";
  }
}

TEST_F(DocumentTest, APictureNamedAtStartThatCannotBeLoadedEndsAtOnce) {
  mkfifo("pipe.gra", 0666);
  for (const char* name : {"missing.gra", "pipe.gra"}) {
    SCOPED_TRACE(name);
    MemoryHost fresh;
    UseHost(fresh);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunEditor(name), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    UseHost(host);
    EXPECT_FALSE(fresh.DisplayOpen()) << "before the window opens";
    EXPECT_EQ(fresh.FramesShown(), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind(std::string("tessaloom: cannot load ") + name + ": ", 0), 0u) << said;
  }
}

}  // namespace
