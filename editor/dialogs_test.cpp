// The Save and Load dialogs: the name entry, saving and loading through the dialogs as a user
// drives them, and what a failed file action leaves.
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/device/display.h"
#include "common/draw/raster_font.h"
#include "editor/editor_fixture.h"

namespace {

// The bytes of a picture file whose pixel (c, r) has colour(c, r).
std::string PictureBytes(int width, int height, const std::function<int(int, int)>& colour) {
  std::string bytes = "4\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n";
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int byte = colour(c, r) + 1;
      bytes += byte == 10 ? std::string("\r\n") : std::string(1, static_cast<char>(byte));
    }
  }
  return bytes;
}

class DialogTest : public EditorTest {
 protected:
  // The name an entry gives for the keys scripted; each key is a character, or a negative
  // value for a key without one whose scan code is its magnitude.
  NameBuffer Enter(const std::vector<int>& keys) {
    std::int64_t t = host.NowMs() + 5;
    for (const int key : keys) {
      if (key < 0) {
        host.ScanKeyAt(t++, static_cast<std::uint8_t>(-key));
      } else {
        host.KeyAt(t++, static_cast<char>(key));
      }
    }
    NameBuffer name;
    name.fill('#');
    EnterFileName(name, NameLength, 141, 130);
    return name;
  }
  static std::string Stored(const NameBuffer& name) { return std::string(name.data()); }
  std::vector<std::string> FilesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---- the name entry ----

// Printable characters make the name; the keys without a character and the control
// characters (the shortcuts' Ctrl chords among them), which make names no one could type,
// never enter it.
TEST_F(DialogTest, NameEntryTakesKeysAsTheyCome) {
  constexpr int Bs = 8, Esc = 27, Tab = 9, CtrlO = 15, CtrlS = 19, CtrlZ = 26;
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string stored;  // the name up to its first 0
    int length;          // characters taken, a 0 and a scan code included
  };
  const Case cases[] = {
      {"Enter at once", {'\r'}, "", 0},
      {"a name", {'a', '.', 'g', 'r', 'a', '\r'}, "a.gra", 5},
      {"twelve end it",
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'},
       "abcdefghijkl",
       12},
      {"backspace first", {Bs, 'x', '\r'}, "x", 1},
      {"backspace after three", {'a', 'b', 'c', Bs, '\r'}, "ab", 2},
      {"space ignored", {'a', ' ', 'b', '\r'}, "ab", 2},
      {"control characters never enter: Esc, Tab, Ctrl+S, Ctrl+Z, Ctrl+O",
       {'a', Esc, Tab, CtrlS, CtrlZ, CtrlO, 1, 31, 'b', '\r'},
       "ab",
       2},
      {"nor 127 and above",
       {'a', 127, static_cast<char>(128), static_cast<char>(233), 'b', '\r'},
       "ab",
       2},
      {"the first and last printable ones do", {' ' + 1, '~', '\r'}, "!~", 2},
      {"a key without a character goes whole, its scan code too",
       {'a', -75, -59, 'b', '\r'},
       "ab",
       2},
      {"and counts for nothing towards twelve",
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', -72, 'k', 'l'},
       "abcdefghijkl",
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NameBuffer name = Enter(c.keys);
    EXPECT_EQ(Stored(name), c.stored);
    EXPECT_EQ(name[static_cast<std::size_t>(c.length)], 0);
    if (c.length > 0) {
      EXPECT_NE(name[static_cast<std::size_t>(c.length - 1)], '#');
    }
  }
}

TEST_F(DialogTest, NameEntryEndsAtTwelveLeavingTheNextKeyQueued) {
  const NameBuffer name = Enter({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm'});
  EXPECT_EQ(Stored(name), "abcdefghijkl");
  EXPECT_EQ(ReadKey(), 'm');
}

// The shortcuts are control characters: typed into the name field they do nothing, neither
// an undo nor a second dialog, and enter nothing of the name.
TEST_F(DialogTest, TheShortcutsDoNothingWhileTheNameFieldHasTheKeys) {
  UseProjectFont();
  Open(4, 4);
  CurrentColour = 5;
  PressAndStep(CellX(1) + 1, CellY(1) + 1);
  EditStep();
  const std::int64_t t = host.NowMs();
  host.KeyAt(t, 19);  // Ctrl+S opens the dialog
  host.ClickAt(t + 10, NameFieldX, NameFieldY);
  host.TypeAt(t + 20, "p\x1a\x13q\x0f\x19\r");  // Ctrl+Z, Ctrl+S, Ctrl+O, Ctrl+Y among them
  host.ClickAt(t + 40, OkX, OkY);
  EditStep();
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"pq"});
  EXPECT_EQ(Preview(1, 1), 5) << "nothing undone";
  EXPECT_EQ(ReadFile("pq").substr(9 + 5, 1), std::string(1, 6)) << "saved with the cell painted";
  EXPECT_EQ(host.Title(), "tessaloom - pq") << "one dialog, and nothing changed after it";
}

TEST_F(DialogTest, KeysTypedBeforeTheEntryAreNotPartOfTheName) {
  host.Key('z');
  host.Key('z');
  const NameBuffer name = Enter({'o', 'k', '\r'});
  EXPECT_EQ(Stored(name), "ok");
}

TEST_F(DialogTest, BackspaceBlanksTheLastCellAndTheBoxIsNotErasedBeforeANewEntry) {
  UseProjectFont();
  Open(40, 40);
  DrawFileDialog(DialogKind::Save);
  const int x = X(141), y = Y(130);
  Enter({'M', 'M', 'M', 8, '\r'});
  // The third cell, (X + 16, Y) to (X + 24, Y + 10), is white; the second still shows its M.
  for (int py = y; py <= y + 10; ++py) {
    for (int px = x + 16; px <= x + 24; ++px) ASSERT_EQ(Screen().At(px, py), 15) << px << "," << py;
  }
  int ink = 0;
  for (int py = y; py < y + 10; ++py) {
    for (int px = x + 8; px < x + 16; ++px) ink += Screen().At(px, py) == 0;
  }
  EXPECT_GT(ink, 0);
  // A new, shorter name is drawn over what the box still shows.
  Enter({'i', '\r'});
  int second = 0;
  for (int py = y; py < y + 10; ++py) {
    for (int px = x + 8; px < x + 16; ++px) second += Screen().At(px, py) == 0;
  }
  EXPECT_EQ(second, ink);
}

TEST_F(DialogTest, TheLabelShowsWhiteOnBlueWhileTyping) {
  UseProjectFont();
  Open(40, 40);
  int labelWhileTyping = -1, inkWhileTyping = 0;
  host.onIdle = [&](MemoryHost& h) {
    if (labelWhileTyping >= 0) return;
    labelWhileTyping = Screen().At(X(46), Y(129));
    for (int py = Y(130); py < Y(140); ++py) {
      for (int px = X(50); px < X(122); ++px) inkWhileTyping += Screen().At(px, py) == 15;
    }
    h.KeyAt(h.NowMs(), '\r');
    h.ClickAt(h.NowMs() + 5, CancelX, CancelY);
  };
  host.ClickAt(host.NowMs() + 10, NameFieldX, NameFieldY);
  ClickSave();
  EXPECT_EQ(labelWhileTyping, 1);
  EXPECT_GT(inkWhileTyping, 0);
  // Afterwards black on white again.
  EXPECT_EQ(Screen().At(X(46), Y(129)), 15);
  int ink = 0;
  for (int py = Y(130); py < Y(140); ++py) {
    for (int px = X(50); px < X(122); ++px) ink += Screen().At(px, py) == 0;
  }
  EXPECT_EQ(ink, inkWhileTyping);
}

// ---- saving and loading ----

TEST_F(DialogTest, TheTwoByTwoExampleSavesAsItsFourteenBytesAndLoadsBack) {
  Open(2, 2);
  Paint(0, 0, 0);
  Paint(1, 0, 9);
  Paint(0, 1, 12);
  Paint(1, 1, 15);
  Save("ex.gra");
  const std::string expected = "\x34\x0D\x0A\x32\x0D\x0A\x32\x0D\x0A\x01\x0D\x0A\x0D\x10";
  EXPECT_EQ(ReadFile("ex.gra"), expected);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"ex.gra"});

  StartGraphics();
  SetPictureSize(40, 40);
  Open(40, 40);
  Load("ex.gra");
  EXPECT_EQ(PictureWidth, 2);
  EXPECT_EQ(PictureHeight, 2);
  const int colours[2][2] = {{0, 9}, {12, 15}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(Preview(c, r), colours[r][c]);
      EXPECT_EQ(Cell(c, r), colours[r][c]);
    }
  }
}

TEST_F(DialogTest, LoadingASmallerPictureBlacksOutTheOldGridAndLeavesTheOldPreview) {
  WriteFile("small.gra", PictureBytes(30, 20, [](int c, int r) { return (c + r) % 16; }));
  Open(40, 40);
  Paint(39, 0, 14);  // old preview pixel (39, 0) at 398,1
  Load("small.gra");
  ASSERT_EQ(PictureWidth, 30);
  ASSERT_EQ(PictureHeight, 20);
  for (int x = 198; x <= 318; ++x) {
    ASSERT_EQ(Screen().At(x, 0), 15);
    ASSERT_EQ(Screen().At(x, 80), 15);
  }
  for (int x = 318; x <= 349; ++x) {
    ASSERT_EQ(Screen().At(x, 0), 15);
    ASSERT_EQ(Screen().At(x, 21), 15);
  }
  EXPECT_EQ(Screen().At(349, 10), 15);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 30; ++c) {
      ASSERT_EQ(Preview(c, r), (c + r) % 16);
      ASSERT_EQ(Cell(c, r), (c + r) % 16);
    }
  }
  // What the old grid held outside the new grid and preview is black, its frame included.
  EXPECT_EQ(Screen().At(358, 100), 0);
  EXPECT_EQ(Screen().At(198, 160), 0);
  EXPECT_EQ(Screen().At(330, 150), 0);
  EXPECT_EQ(Screen().At(398, 1), 14);  // the old preview, right of the new one
  EXPECT_EQ(Screen().At(399, 20), 15);
}

TEST_F(DialogTest, SavingTwiceReplacesTheFile) {
  Open(3, 1);
  Paint(0, 0, 1);
  Save("twice.gra");
  Paint(2, 0, 9);
  Save("twice.gra");
  EXPECT_EQ(ReadFile("twice.gra"), std::string("4\r\n3\r\n1\r\n\x02\x01\r\n"));
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"twice.gra"});
}

TEST_F(DialogTest, AFailedOkKeepsTheDialogOpenUntilCancel) {
  std::filesystem::create_directory("folder");
  struct Case {
    const char* what;
    bool save;
    std::string name;
  };
  const Case cases[] = {
      {"loading a missing file", false, "missing.gra"},
      {"loading a folder", false, "folder"},
      {"saving with an empty name", true, ""},
      {"saving over a folder", true, "folder"},
      {"saving into a missing folder", true, "no/x.gra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGraphics();
    Open(40, 40);
    Paint(3, 3, 10);
    PressAndStep(X(30), Y(10));  // Grid: white lines between the cells
    ASSERT_EQ(Screen().At(202, 1), 15);
    const std::int64_t ok = ScriptNameAndOk(c.name);
    const std::int64_t cancel = ok + 50;
    host.ClickAt(cancel, CancelX, CancelY);
    c.save ? ClickSave() : ClickLoad();
    EXPECT_GE(host.NowMs(), cancel) << "the dialog closed before Cancel";
    EXPECT_EQ(PictureWidth, 40);
    EXPECT_EQ(PictureHeight, 40);
    EXPECT_EQ(Preview(3, 3), 10);
    EXPECT_EQ(Cell(3, 3), 10);
    EXPECT_EQ(Screen().At(202, 1), 0) << "the grid is repainted, its lines black";
    EXPECT_EQ(Screen().At(X(150), Y(160)), 15) << "the dialog stays on the screen";
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"folder"});
  }
}

// The target of a save that fails half-way keeps its old bytes, and no new file is left.
TEST_F(DialogTest, ASaveThatFailsLeavesTheOldFileUntouched) {
  struct Case {
    const char* what;
    int resource;
    rlim_t limit;  // 0: as many descriptors as are open now
  };
  const Case cases[] = {
      {"the file cannot be created", RLIMIT_NOFILE, 0},
      {"a write fails", RLIMIT_FSIZE, 20},
  };
  const std::string old = PictureBytes(2, 1, [](int c, int) { return c; });
  signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGraphics();
    WriteFile("old.gra", old);
    Open(40, 40);
    Paint(0, 0, 7);
    const std::int64_t cancel = ScriptNameAndOk("old.gra") + 50;
    host.ClickAt(cancel, CancelX, CancelY);
    rlimit saved{};
    getrlimit(c.resource, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = c.limit;
    if (c.limit == 0) {
      const int next = dup(0);
      close(next);
      lowered.rlim_cur = static_cast<rlim_t>(next);
    }
    ASSERT_EQ(setrlimit(c.resource, &lowered), 0);
    ClickSave();
    setrlimit(c.resource, &saved);
    EXPECT_GE(host.NowMs(), cancel) << "the dialog closed before Cancel";
    EXPECT_EQ(ReadFile("old.gra"), old);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"old.gra"});
  }
  signal(SIGXFSZ, SIG_DFL);
}

TEST_F(DialogTest, LoadingABadFileDoesWhatItsBytesSayAndNoMore) {
  struct Case {
    const char* what;
    std::string bytes;
    int openWidth, openHeight;  // the picture held before
    int width, height;
    std::vector<int> colours;  // the preview, row by row
  };
  const Case cases[] = {
      {"short, a byte above 16",
       std::string("4\r\n2\r\n2\r\n\x01\x11"),
       40,
       40,
       2,
       2,
       {0, 15, 15, 15}},
      {"a byte 0", std::string("4\r\n1\r\n1\r\n") + '\0', 40, 40, 1, 1, {15}},
      {"the header's width is no number", std::string("4\r\n\x05\x03"), 3, 1, 3, 1, {4, 2, 2}},
      {"the header ends after the width", "4\r\n3", 2, 2, 3, 2, {0, 0, 0, 0, 0, 0}},
      {"an empty pixel area", "4\r\n2\r\n1\r\n", 40, 40, 2, 1, {0, 0}},
      {"the file ends in the header", "4\r\n2\r\n1", 40, 40, 2, 1, {0, 0}},
      {"a colour 12 before a colour 9", "4\r\n3\r\n1\r\n\r\r\n\x10", 40, 40, 3, 1, {12, 9, 15}},
      {"numbers apart by any white space", "  4 \t 2\r\n\r\n 1\n\x03\x04", 40, 40, 2, 1, {2, 3}},
      {"a negative width", "4\r\n-3\r\n5\r\n\x02", 40, 40, -3, 5, {}},
      {"an empty file", "", 3, 1, 3, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGraphics();
    WriteFile("bad.gra", c.bytes);
    Open(c.openWidth, c.openHeight);
    Load("bad.gra");
    ASSERT_EQ(PictureWidth, c.width);
    ASSERT_EQ(PictureHeight, c.height);
    std::vector<int> colours;
    for (int r = 0; r < c.height && c.width > 0; ++r) {
      for (int col = 0; col < c.width; ++col) {
        colours.push_back(Preview(col, r));
        EXPECT_EQ(Cell(col, r), Preview(col, r));
      }
    }
    EXPECT_EQ(colours, c.colours);
  }
}

TEST_F(DialogTest, AFileTooWideToKeepIsReadRowByRowAtItsOwnWidth) {
  // The columns beyond 4096 are read and dropped: every row starts where it should.
  WriteFile("wide.gra",
            PictureBytes(5000, 6, [](int c, int r) { return c >= MaxPictureSize ? 5 : r % 4; }));
  Open(40, 40);
  Load("wide.gra");
  ASSERT_EQ(PictureWidth, MaxPictureSize);
  ASSERT_EQ(PictureHeight, 6);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < MaxPictureSize; ++c)
      ASSERT_EQ(PixelByteAt(c, r), r % 4 + 1) << c << "," << r;
    EXPECT_EQ(Cell(0, r), r % 4);
  }
  // A header promising far more than the file holds ends as soon as the file does, every
  // pixel after it taking the last byte read.
  WriteFile("huge.gra", "4\r\n30000\r\n30000\r\n\x03");
  Load("huge.gra");
  EXPECT_EQ(PictureWidth, MaxPictureSize);
  EXPECT_EQ(PictureHeight, MaxPictureSize);
  EXPECT_EQ(PixelByteAt(MaxPictureSize - 1, MaxPictureSize - 1), 3);
  EXPECT_EQ(Cell(109, 119), 2);
}

// The dialog's buttons lie over the grid of a tall picture: the press that closes the dialog,
// still held, must paint nothing until it is released.
// Each zone's first and last pixels strictly inside, its bounds and the first pixel beyond
// them, and the screen's last column and row. With a name given, a press at the point under
// test, then Cancel, a second name and Cancel again: when the dialog closes and whether the
// file was saved tell which zone the press hit.
TEST_F(DialogTest, EveryZoneActsOnlyStrictlyInsideItsBounds) {
  struct Case {
    const char* where;
    int x, y;            // relative to the window origin
    const char* effect;  // N name entry, O OK, X closed, "" none
  };
  const Case cases[] = {
      {"name field: first inside", 46, 130, "N"},
      {"name field: last inside", 269, 139, "N"},
      {"name field: left bound", 45, 135, ""},
      {"name field: right bound", 270, 135, ""},
      {"name field: beyond the right bound", 271, 135, ""},
      {"name field: top bound", 100, 129, ""},
      {"name field: bottom bound", 100, 140, ""},
      {"OK: first inside", 70, 146, "O"},
      {"OK: last inside", 134, 166, "O"},
      {"OK: left bound", 69, 156, ""},
      {"OK: right bound", 135, 156, ""},
      {"OK: top bound", 100, 145, ""},
      {"OK: bottom bound", 100, 167, ""},
      {"Cancel: first inside", 185, 146, "X"},
      {"Cancel: last inside", 249, 166, "X"},
      {"Cancel: left bound", 184, 156, ""},
      {"Cancel: beyond the left bound", 183, 156, ""},
      {"Cancel: right bound", 250, 156, ""},
      {"Cancel: top bound", 200, 145, ""},
      {"Cancel: bottom bound", 200, 167, ""},
      {"close box: first inside", 46, 115, "X"},
      {"close box: last inside", 55, 124, "X"},
      {"close box: left bound", 45, 120, ""},
      {"close box: right bound", 56, 120, ""},
      {"close box: beyond the right bound, the title bar", 57, 120, ""},
      {"close box: top bound", 50, 114, ""},
      {"close box: bottom bound", 50, 125, ""},
      {"the screen's last column", 639 - WindowOrigin.x, 150, ""},
      {"one beyond the screen's last column", 640 - WindowOrigin.x, 150, ""},
      {"the screen's last row", 100, 479 - WindowOrigin.y, ""},
      {"one beyond the screen's last row", 100, 480 - WindowOrigin.y, ""},
  };
  for (const Case& c : cases) {
    MemoryHost fresh;
    UseHost(fresh);
    StartGraphics();
    Open(40, 40);
    AwaitRelease = false;
    fresh.ClickAt(0, X(10), Y(30));  // Save
    fresh.ClickAt(10, NameFieldX, NameFieldY);
    fresh.TypeAt(15, "zone.gra\r");
    fresh.ClickAt(40, X(c.x), Y(c.y));
    fresh.ClickAt(60, CancelX, CancelY);
    fresh.TypeAt(70, "other.gra\r");
    fresh.ClickAt(90, CancelX, CancelY);
    EditStep();
    const std::int64_t closed = fresh.NowMs();
    const bool saved = std::filesystem::exists("zone.gra");
    const std::string effect = closed < 60 ? (saved ? "O" : "X") : closed < 70 ? "" : "N";
    EXPECT_EQ(effect, c.effect) << c.where << " (" << c.x << "," << c.y << "), closed at "
                                << closed;
    EXPECT_FALSE(std::filesystem::exists("other.gra")) << c.where;
    std::filesystem::remove("zone.gra");
  }
  UseHost(host);
}

TEST_F(DialogTest, TheButtonIsIgnoredAfterADialogUntilReleased) {
  Open(40, 70);
  ASSERT_GT(CellPitch * PictureHeight, CancelY);
  CurrentColour = 12;
  const int column = (CancelX - WindowOrigin.x - 40) / CellPitch, row = CancelY / CellPitch;
  host.PressAt(host.NowMs() + 10, CancelX, CancelY);  // held
  ClickSave();
  for (int pass = 0; pass < 5; ++pass) EditStep();
  EXPECT_EQ(Cell(column, row), 0);
  EXPECT_EQ(Preview(column, row), 0);
  host.ReleaseAt(host.NowMs(), CancelX, CancelY);
  EditStep();
  PressAndStep(CancelX, CancelY);
  EXPECT_EQ(Cell(column, row), 12);
}

// At 30 x 300 the dialog lies over the preview's rows 216-272 and over the grid: the picture
// lives in memory, so that the grid repainted after the dialog, and Grid afterwards, show the
// picture's colours, not the dialog's, and a save writes them.
TEST_F(DialogTest, ADialogOverThePreviewChangesNothingOfThePicture) {
  const auto colour = [](int c, int r) { return (c * 7 + r) % 16; };
  Open(30, 300);
  for (int r = 0; r < PictureHeight; ++r) {
    for (int c = 0; c < PictureWidth; ++c) Paint(c, r, colour(c, r));
  }
  host.ClickAt(host.NowMs() + 10, CancelX, CancelY);
  ClickSave();
  ASSERT_EQ(Preview(0, 250), 15) << "the dialog's body over the preview";
  PressAndStep(X(30), Y(10));  // Grid
  for (int r = 0; r < 120; ++r) {
    for (int c = 0; c < PictureWidth; ++c) ASSERT_EQ(Cell(c, r), colour(c, r)) << c << "," << r;
  }
  EXPECT_EQ(Screen().At(CellX(5) + 3, CellY(60)), 15) << "white lines between the cells";
  Save("kept.gra");
  EXPECT_EQ(ReadFile("kept.gra"), PictureBytes(30, 300, colour));
}

}  // namespace
