// The editor's start-up: the font path from DOSWIN, the size prompt read as "%d,%d" from the
// console with echo, and whole runs of the editor from the prompt to the close box.
#include <cstdlib>
#include <cstring>

#include "common/draw/raster_font.h"
#include "editor/editor_fixture.h"

namespace {

using StartupTest = EditorTest;

TEST_F(StartupTest, TheFontPathComesFromDoswin) {
  struct Case {
    const char* doswin;
    const char* path;      // as the editor names it
    const char* openable;  // as it is opened on this system
  };
  const Case cases[] = {
      {"C:\\", "C:\\oem10.fon", "C:/oem10.fon"},
      {"C:\\FONTS", "C:\\FONTS\\oem10.fon", "C:/FONTS/oem10.fon"},
      {"/home/me/fonts", "/home/me/fonts\\oem10.fon", "/home/me/fonts/oem10.fon"},
      {"/f/", "/f/oem10.fon", "/f/oem10.fon"},
      {nullptr, "fonts\\oem10.fon", "fonts/oem10.fon"},
      {"", "fonts\\oem10.fon", "fonts/oem10.fon"},
      {"C:", "fonts\\oem10.fon", "fonts/oem10.fon"},
  };
  for (const Case& c : cases) {
    const std::string path = FontPath(c.doswin);
    EXPECT_EQ(path, c.path) << (c.doswin ? c.doswin : "unset");
    EXPECT_EQ(OpenablePath(path), c.openable) << (c.doswin ? c.doswin : "unset");
  }
}

TEST_F(StartupTest, WithoutDoswinTheProjectsOwnFontIsFoundFromAnyFolder) {
  // The scratch folder holds no fonts folder: the font beside the program is found.
  for (const char* doswin : {static_cast<const char*>(nullptr), "", "C:"}) {
    const std::string file = EditorFontFile(doswin);
    EXPECT_EQ(std::filesystem::path(file).filename(), "oem10.fon");
    EXPECT_TRUE(std::filesystem::path(file).is_absolute()) << file;
    EXPECT_TRUE(RegisterFonts(file)) << file;
    FreeFonts();
  }
}

TEST_F(StartupTest, ADoswinOfThreeCharactersOrMoreIsUsedAsItIs) {
  const std::string projectFolder = (home / "fonts").string();
  EXPECT_EQ(EditorFontFile(projectFolder.c_str()), projectFolder + "/oem10.fon");
  EXPECT_TRUE(RegisterFonts(EditorFontFile(projectFolder.c_str())));
  FreeFonts();
  // A folder without the font: no font, as without one at all, even though the project's own
  // font lies beside the program.
  const std::string empty = folder.string();
  EXPECT_EQ(EditorFontFile(empty.c_str()), empty + "/oem10.fon");
  EXPECT_FALSE(RegisterFonts(EditorFontFile(empty.c_str())));
  FreeFonts();
}

TEST_F(StartupTest, TheSizeAnswerIsReadAsTwoNumbersWithAComma) {
  struct Case {
    const char* typed;
    int width, height;
  };
  const Case cases[] =
      {
          {"30,20\r", 30, 20},        {"60,60\r", 60, 60},
          {"\r\r   30,20\r", 30, 20},  // blank lines and leading blanks are skipped
          {"30,\r20\r", 30, 20},       // the second number may come on a later line
          {"30, 20\r", 30, 20},       {"+7,-3\r", 7, -3},
          {"30 ,20\r", 30, 40},  // no blank may stand before the comma
          {"30\r", 30, 40},           {"30;20\r", 30, 40},
          {"x30,20\r", 40, 40},       {",20\r", 40, 40},
          {"30,x\r", 30, 40},         {"0,0\r", 0, 0},
          {"120,600\r", 120, 600},    // beyond the screen
          {"5000,300\r", 4096, 300},  // cut to the largest picture
          {"12a\b,5\r", 12, 5},       // the console's line editing
      };
  for (const Case& c : cases) {
    PictureWidth = 40;
    PictureHeight = 40;
    host.Type(c.typed);
    AskPictureSize();
    EXPECT_EQ(PictureWidth, c.width) << c.typed;
    EXPECT_EQ(PictureHeight, c.height) << c.typed;
  }
}

TEST_F(StartupTest, AnAnswerWithoutItsSecondNumberKeepsWaiting) {
  host.Type("30,\r\r");
  EXPECT_THROW(AskPictureSize(), ScriptEnded);
}

TEST_F(StartupTest, ThePromptIsEchoedFromColumnFiftySix) {
  host.Type("8,8\r");
  AskPictureSize();
  auto ink = [](int x1, int x2, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += Screen().At(x, y) != 0;
    }
    return n;
  };
  EXPECT_GT(ink(152, 159, 144, 159), 0);  // "E" at row 10, column 20
  EXPECT_EQ(ink(432, 439, 144, 159), 0);  // the prompt's closing blank
  EXPECT_GT(ink(440, 447, 144, 159), 0);  // the first typed character
  EXPECT_EQ(ink(0, 639, 0, 143), 0);
}

// Whole runs: the size typed, colours picked and cells painted, the picture saved through the
// dialog, and the close box.
class WholeRunTest : public EditorTest {
 protected:
  void TearDown() override {
    unsetenv("DOSWIN");
    EditorTest::TearDown();
  }
  void Click(int x, int y) {
    host.ClickAt(t, x, y);
    t += 20;
  }
  void Type(const char* text) {
    host.TypeAt(t, text);
    t += 20 + static_cast<std::int64_t>(std::strlen(text));
  }
  static int TitleInk() {
    int n = 0;
    for (int y = Y(-11); y <= Y(-2); ++y) {
      for (int x = X(100); x < X(172); ++x) n += Screen().At(x, y) == 15;
    }
    return n;
  }
  std::int64_t t = 0;
};

TEST_F(WholeRunTest, AUserDrawsAndSavesThePictureOfTheExample) {
  struct Case {
    const char* what;
    bool font;
  };
  for (const Case c : {Case{"with the font of DOSWIN", true}, Case{"without a font", false}}) {
    SCOPED_TRACE(c.what);
    setenv("DOSWIN", c.font ? (home / "fonts").c_str() : folder.c_str(), 1);
    t = host.NowMs() + 10;
    Type("2,2\r");
    Click(X(190), Y(250));  // colour 9
    Click(CellX(1) + 1, CellY(0) + 1);
    Click(X(250), Y(250));  // colour 12
    Click(CellX(0) + 1, CellY(1) + 1);
    Click(X(310), Y(250));  // colour 15
    Click(CellX(1) + 1, CellY(1) + 1);
    Click(X(10), Y(30));  // Save
    Click(X(100), Y(135));
    Type("pic.gra\r");
    Click(X(100), Y(156));  // OK
    Click(X(3), Y(-6));     // the close box
    RunEditor();
    EXPECT_EQ(ReadFile("pic.gra"), "4\r\n2\r\n2\r\n\x01\r\n\r\x10");
    if (c.font) {
      EXPECT_GT(TitleInk(), 0);
    } else {
      EXPECT_EQ(TitleInk(), 0);
    }
    std::filesystem::remove("pic.gra");
  }
}

}  // namespace
