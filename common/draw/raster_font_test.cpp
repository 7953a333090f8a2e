// The editor's raster font: the project's oem10.fon as FreeType reads it, texts placed by the
// top-left corner of the font's cell, and DrawText drawing nothing without a font.
#include "common/draw/raster_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/files/scratch_fixture.h"
#include "common/host/memory_host.h"

namespace {

const char* const ProjectFont = "fonts/oem10.fon";

class RasterFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHost(host);
    StartGraphics();
  }
  void TearDown() override { FreeFonts(); }

  // The pixels of colour c in the box x1-x2 × y1-y2, as rows of '#' and '.'.
  static std::string Ink(int x1, int y1, int x2, int y2, int c = 15) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) out += Screen().At(x, y) == c ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  static int InkCount(int x1 = 0, int y1 = 0, int x2 = ScreenWidth - 1, int y2 = ScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += Screen().At(x, y) != 0;
    }
    return n;
  }

  MemoryHost host;
};

TEST_F(RasterFontTest, ProjectFontIsAWindowsRasterFontFile) {
  const std::string bytes = ReadFile(ProjectFont);
  ASSERT_GT(bytes.size(), 0x40u) << "the build makes " << ProjectFont;
  EXPECT_EQ(bytes.substr(0, 2), "MZ");
  const auto at = static_cast<unsigned char>(bytes[0x3C]) | static_cast<unsigned char>(bytes[0x3D])
                                                                << 8;
  ASSERT_LT(static_cast<std::size_t>(at) + 2, bytes.size());
  EXPECT_EQ(bytes.substr(at, 2), "NE");

  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, ProjectFont, 0, &face), 0);
  EXPECT_STREQ(FT_Get_Font_Format(face), "Windows FNT");
  EXPECT_FALSE(FT_IS_SCALABLE(face));
  ASSERT_EQ(face->num_fixed_sizes, 1);
  EXPECT_EQ(face->available_sizes[0].height, 10);
  EXPECT_EQ(face->available_sizes[0].width, 8);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST_F(RasterFontTest, ProjectFontDrawsEightByTenCellsFromTheirTopLeftCorner) {
  ASSERT_TRUE(RegisterFonts(ProjectFont));
  ASSERT_TRUE(SelectFont("bt'roman'"));
  SetColour(15);
  DrawText(100, 50, "A_");
  // "A" has its apex in the cell's second row; "_" lies on the cell's ninth row, one cell
  // (8 pixels) to the right.
  EXPECT_EQ(Ink(100, 50, 115, 59),
            "................\n"
            "...#............\n"
            "..#.#...........\n"
            ".#...#..........\n"
            ".#...#..........\n"
            ".#####..........\n"
            ".#...#..........\n"
            ".#...#..........\n"
            ".........#####..\n"
            "................\n");
  EXPECT_EQ(InkCount(), 21);
}

TEST_F(RasterFontTest, TwelveCharactersFitTheNameBox) {
  ASSERT_TRUE(RegisterFonts(ProjectFont));
  SelectFont("bt'roman'");
  SetColour(15);
  DrawText(0, 0, "WWWWWWWWWWWW");
  // The name box is 130 pixels wide with its name drawn from its second column; the text of
  // twelve characters ends within 96 pixels and 10 rows.
  EXPECT_GT(InkCount(0, 0, 95, 9), 0);
  EXPECT_EQ(InkCount(), InkCount(0, 0, 95, 9));
  EXPECT_GT(InkCount(88, 0, 95, 9), 0);
}

// A font whose glyph bitmaps hold only their ink: the cell's top must come from the ascent.
TEST_F(RasterFontTest, GlyphsArePlacedByTheAscentNotByTheirInk) {
  const std::string path = testing::TempDir() + "/dot.bdf";
  WriteFile(path,
            "STARTFONT 2.1\nFONT -test-dot-medium-r-normal--10-100-75-75-c-60-iso8859-1\n"
            "SIZE 10 75 75\nFONTBOUNDINGBOX 6 10 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 8\n"
            "FONT_DESCENT 2\nENDPROPERTIES\nCHARS 2\n"
            "STARTCHAR period\nENCODING 46\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 2 2 1 0\nBITMAP\n"
            "C0\nC0\nENDCHAR\n"
            "STARTCHAR quote\nENCODING 39\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 1 2 2 6\nBITMAP\n"
            "80\n80\nENDCHAR\nENDFONT\n");
  ASSERT_TRUE(RegisterFonts(path));
  SelectFont("");
  SetColour(14);
  DrawText(10, 20, ".'");
  // The dot sits on the baseline, rows 6 and 7 of the cell; the quote's ink starts on row 0.
  EXPECT_EQ(Ink(10, 20, 21, 29, 14),
            "........#...\n"
            "........#...\n"
            "............\n"
            "............\n"
            "............\n"
            "............\n"
            ".##.........\n"
            ".##.........\n"
            "............\n"
            "............\n");
  std::remove(path.c_str());
}

TEST_F(RasterFontTest, WithoutAFontNothingIsDrawn) {
  struct Case {
    const char* name;
    bool registerFirst;
    bool freeAfter;
    const char* path;
  };
  const Case cases[] = {
      {"missing file", false, false, "fonts/no-such-font.fon"},
      {"a folder", false, false, "fonts"},
      {"not a font", false, false, "fonts/MISC-FIXED-COPYRIGHT"},
      {"freed", true, true, ProjectFont},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGraphics();
    if (c.registerFirst) {
      ASSERT_TRUE(RegisterFonts(c.path));
    } else {
      EXPECT_FALSE(RegisterFonts(c.path));
    }
    EXPECT_EQ(SelectFont("bt'roman'"), c.registerFirst);
    if (c.freeAfter) FreeFonts();
    SetColour(15);
    DrawText(100, 100, "Tessaloom");
    EXPECT_EQ(InkCount(), 0);
  }
}

TEST_F(RasterFontTest, AFileThatFailsKeepsTheFontInUse) {
  ASSERT_TRUE(RegisterFonts(ProjectFont));
  SelectFont("");
  EXPECT_FALSE(RegisterFonts("fonts/MISC-FIXED-COPYRIGHT"));
  SetColour(15);
  DrawText(0, 0, "A");
  EXPECT_EQ(Screen().At(3, 1), 15);
}

}  // namespace
