#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/device/display.h"
#include "common/draw/stroked_font.h"
#include "common/draw/surface.h"
#include "common/files/scratch_fixture.h"
#include "common/host/memory_host.h"

namespace {

// The smallest rectangle holding every pixel of a colour, or empty when there is none.
struct Box {
  int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
};

Box BoxOf(int colour) {
  Box box;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (Screen().At(x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHost(host);
    StartGraphics();
    SetTextAlign(LeftText, TopText);
  }
  MemoryHost host;
};

TEST_F(TextTest, BuiltInTextFillsItsCellsFromTheTopLeftCorner) {
  struct Case {
    int size;
    const char* text;
  };
  for (const Case c : {Case{1, "HMW"}, Case{2, "HMW"}, Case{3, "MM"}}) {
    SCOPED_TRACE(c.size);
    StartGraphics();
    SetTextStyle(DefaultFont, 0, c.size);
    SetColour(12);
    DrawText(40, 30, c.text);
    // H, M and W reach both sides of their cells.
    const Box box = BoxOf(12);
    const int cells = static_cast<int>(std::string(c.text).size());
    EXPECT_GE(box.left, 40);
    EXPECT_GE(box.top, 30);
    EXPECT_LE(box.right, 40 + 8 * c.size * cells - 1);
    EXPECT_LE(box.bottom, 30 + 8 * c.size - 1);
    EXPECT_LT(box.left, 40 + 2 * c.size);
    EXPECT_GT(box.right, 40 + 8 * c.size * cells - 1 - 2 * c.size);
    EXPECT_GT(box.bottom - box.top + 1, 4 * c.size);
  }
}

TEST_F(TextTest, BuiltInGlyphsAreTheirCharacters) {
  // Where the ink of a few telling characters lies in the 8 x 8 cell.
  struct Case {
    char c;
    int minTop, maxBottom;  // rows holding ink
    int maxHeight;
  };
  const Case cases[] = {
      {'_', 6, 7, 1},   // at the bottom
      {'-', 2, 5, 2},   // in the middle
      {'.', 4, 7, 3},   // low and small
      {'\'', 0, 4, 4},  // high
      {'|', 0, 7, 8},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(c.c);
    StartGraphics();
    DrawText(0, 0, std::string(1, c.c));
    const Box box = BoxOf(15);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.top, c.minTop);
    EXPECT_LE(box.bottom, c.maxBottom);
    EXPECT_LE(box.bottom - box.top + 1, c.maxHeight);
  }
  StartGraphics();
  DrawText(0, 0, "   ");
  EXPECT_TRUE(BoxOf(15).Empty());
  // Printable characters all differ from one another.
  std::set<std::array<std::uint8_t, 64>> seen;
  for (int ch = 33; ch <= 126; ++ch) {
    StartGraphics();
    DrawText(0, 0, std::string(1, static_cast<char>(ch)));
    std::array<std::uint8_t, 64> cell{};
    for (int i = 0; i < 64; ++i) cell[i] = Screen().At(i % 8, i / 8);
    EXPECT_TRUE(seen.insert(cell).second) << "character " << ch;
  }
}

TEST_F(TextTest, OnlyGlyphPixelsAreSet) {
  SetFill(1, 3);
  FillBar(0, 0, 100, 20);
  SetColour(15);
  DrawText(2, 2, "Ab");
  int white = 0, other = 0;
  for (int y = 0; y <= 20; ++y) {
    for (int x = 0; x <= 100; ++x) {
      white += Screen().At(x, y) == 15;
      other += Screen().At(x, y) != 15 && Screen().At(x, y) != 3;
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_EQ(other, 0);
}

TEST_F(TextTest, AlignmentPlacesTheMatchingPointOfTheBox) {
  struct Case {
    int horizontal, vertical;
    int left, top;  // where the 32 x 8 box of "MMMM" begins when placed at (100, 50)
  };
  const Case cases[] = {
      {LeftText, TopText, 100, 50},    {CentreText, 1, 84, 46},
      {RightText, BottomText, 68, 42}, {CentreText, TopText, 84, 50},
      {LeftText, BottomText, 100, 42},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << "," << c.vertical);
    StartGraphics();
    SetTextAlign(c.horizontal, c.vertical);
    DrawText(100, 50, "MMMM");
    const Box box = BoxOf(15);
    EXPECT_GE(box.left, c.left);
    EXPECT_LE(box.left, c.left + 1);
    EXPECT_LE(box.right, c.left + 31);
    EXPECT_GE(box.right, c.left + 30);
    EXPECT_GE(box.top, c.top);
    EXPECT_LE(box.bottom, c.top + 7);
  }
}

TEST_F(TextTest, TextFollowsTheDrawingWindow) {
  SetClip(200, 100, 216, 300);
  DrawText(4, 10, "MMMM");  // cut in the second M by the window's right side
  const Box box = BoxOf(15);
  EXPECT_GE(box.left, 204);
  EXPECT_LE(box.left, 205);
  EXPECT_EQ(box.right, 216);
  EXPECT_GE(box.top, 110);
  EXPECT_LE(box.bottom, 117);
}

TEST_F(TextTest, TheTitleTextsFitTheirStrip) {
  struct Line {
    int font, size;
    const char* text;
    int y;
  };
  struct Case {
    const char* name;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"gothic title", {{GothicFont, 6, "Glimmerdeep", 450}}},
      {"triplex caption", {{TriplexFont, 4, "...But Few Have Gotten Out Alive", 450}}},
      {"two small lines",
       {{TriplexFont, 2, "Many Have Gone In (jqgy)", 440},
        {TriplexFont, 2, "|All Brackets [] {} Alive|", 465}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGraphics();
    SetTextAlign(CentreText, 1);
    int colour = 9;
    for (const Line& line : c.lines) {
      SetTextStyle(line.font, 0, line.size);
      SetColour(colour++);
      DrawText(320, line.y, line.text);
    }
    int previousBottom = -1;
    for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) {
      const Box box = BoxOf(9 + i);
      ASSERT_FALSE(box.Empty());
      EXPECT_GE(box.top, 420);
      EXPECT_LE(box.bottom, 479);
      EXPECT_GT(box.left, 0);  // inside the screen, not cut at its sides
      EXPECT_LT(box.right, 639);
      EXPECT_LE(std::abs((box.left + box.right) / 2 - 320), 6);  // centred
      EXPECT_GT(box.bottom - box.top, 4 * c.lines[i].size);      // and not tiny
      EXPECT_GT(box.top, previousBottom) << "lines overlap";
      previousBottom = box.bottom;
    }
  }
}

TEST_F(TextTest, StrokedTextIsDrawnInTheCurrentColourWithOnePixelLines) {
  SetTextStyle(TriplexFont, 0, 4);
  SetColour(11);
  DrawText(10, 10, "I");
  const Box box = BoxOf(11);
  ASSERT_FALSE(box.Empty());
  // The capital I of the triplex font is a stem between two serifs: its middle row holds
  // a few pixels of stem only.
  const int middle = (box.top + box.bottom) / 2;
  int inRow = 0;
  for (int x = box.left; x <= box.right; ++x) inRow += Screen().At(x, middle) == 11;
  EXPECT_GE(inRow, 1);
  EXPECT_LE(inRow, 4);
}

TEST(StrokedFontTest, ParsesGlyphsAcrossLineBreaksAndRejectsDamage) {
  // 95 glyphs; the first spans two lines and draws a stroke, a pen-up, then another.
  std::string text = "  501  6MWRFRT RPKTK\n";
  text.insert(17, "\n");
  for (int i = 1; i < 95; ++i) text += "  502  1JZ\n";
  StrokedFont font;
  ASSERT_TRUE(ParseStrokedFont(text, font));
  const StrokeGlyph& g = font.glyphs[0];
  EXPECT_EQ(g.left, -5);
  EXPECT_EQ(g.right, 5);
  ASSERT_EQ(g.count, 4);
  EXPECT_EQ(font.vertices[0].x, 0);
  EXPECT_EQ(font.vertices[0].y, -12);
  EXPECT_TRUE(font.vertices[0].penUp);
  EXPECT_FALSE(font.vertices[1].penUp);
  EXPECT_TRUE(font.vertices[2].penUp);
  EXPECT_EQ(font.vertices[3].x, 2);
  EXPECT_EQ(StrokeTextUnits(font, " !!"), 10 + 16 + 16);  // "!" is the second glyph, JZ

  StrokedFont untouched;
  const std::string damaged[] = {
      "",                               // empty
      text.substr(0, text.size() / 2),  // cut short
      "  501  xMWRFRT\n",               // not a count
      "  501 40MWRFRT\n",               // fewer pairs than its count
  };
  for (const std::string& d : damaged) EXPECT_FALSE(ParseStrokedFont(d, untouched));
  EXPECT_TRUE(untouched.vertices.empty());
}

// In a fresh process run from an empty folder, where the stroked fonts cannot be found.
TEST(StrokedFontDeathTest, AnUnloadableFontLeavesTheBuiltInFontAtSizeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::filesystem::path folder = MakeScratchFolder("no-fonts");
        if (folder.empty() || chdir(folder.c_str()) != 0) std::exit(2);
        MemoryHost host;
        UseHost(host);
        StartGraphics();
        SetTextStyle(GothicFont, 0, 6);
        DrawText(0, 0, "MM");
        const Box box = BoxOf(15);
        rmdir(folder.c_str());
        std::exit(!box.Empty() && box.right <= 15 && box.right >= 13 && box.bottom <= 7 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TextTest, RasterFontTextIsPlacedByTheTopLeftOfItsCell) {
  RasterFont font;
  font.height = 12;
  font.glyphs['a'].width = 5;
  font.glyphs['a'].rows[0] = 0x80000000u;   // top-left pixel
  font.glyphs['a'].rows[11] = 0x08000000u;  // bottom row, fifth pixel
  font.glyphs['b'].width = 3;
  font.glyphs['b'].rows[5] = 0xE0000000u;  // three pixels across
  UseRasterFont(&font);
  SetColour(13);
  DrawText(50, 60, "ab");
  EXPECT_EQ(Screen().At(50, 60), 13);
  EXPECT_EQ(Screen().At(54, 71), 13);
  EXPECT_EQ(Screen().At(55, 65), 13);  // b starts after a's five columns
  EXPECT_EQ(Screen().At(57, 65), 13);
  const Box box = BoxOf(13);
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 57);
  EXPECT_EQ(box.top, 60);
  EXPECT_EQ(box.bottom, 71);

  // Without a font nothing is drawn; SetTextStyle goes back to the built-in font.
  StartGraphics();
  UseRasterFont(nullptr);
  DrawText(50, 60, "ab");
  EXPECT_TRUE(BoxOf(15).Empty());
  SetTextStyle(DefaultFont, 0, 1);
  DrawText(50, 60, "ab");
  EXPECT_FALSE(BoxOf(15).Empty());
}

}  // namespace
