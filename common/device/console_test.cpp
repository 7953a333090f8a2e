#include "common/device/console.h"

#include <gtest/gtest.h>

#include <string>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"

namespace {

constexpr int Background = 3;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHost(host);
    StartGraphics();
    SetFill(1, Background);
    FillBar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  }

  // The pixels of one cell (row and column counted from 1).
  static std::string Cell(int row, int column) {
    std::string cell;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        cell += static_cast<char>('a' + Screen().At((column - 1) * 8 + x, (row - 1) * 16 + y));
      }
    }
    return cell;
  }

  // What a character looks like in a cell; the screen is put back afterwards, the cursor
  // is not.
  std::string Glyph(char c) {
    const Surface saved = Screen();
    SetTextCursor(30, 1);
    ConsoleWrite(std::string(1, c));
    std::string cell = Cell(30, 1);
    SetFill(1, Background);
    FillBar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    SetClip(0, 0, 639, 479);
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) PutPixel(x, y, saved.At(x, y));
    }
    return cell;
  }

  MemoryHost host;
};

TEST_F(ConsoleTest, WritesWhiteOnBlackCellsFromTheCursor) {
  SetClip(300, 300, 400, 400);  // console cells ignore the drawing window
  SetTextCursor(10, 20);
  ConsoleWrite("Hi");
  // Row 10, column 20 begins at pixel (152, 144); each character fills its whole cell.
  for (int y = 144; y < 160; ++y) {
    for (int x = 152; x < 168; ++x) {
      const int p = Screen().At(x, y);
      ASSERT_TRUE(p == 0 || p == 15) << x << "," << y;
    }
  }
  EXPECT_EQ(Screen().At(151, 150), Background);
  EXPECT_EQ(Screen().At(168, 150), Background);
  EXPECT_EQ(Screen().At(160, 143), Background);
  EXPECT_EQ(Screen().At(160, 160), Background);
  EXPECT_NE(Cell(10, 20), Cell(10, 21));
  EXPECT_NE(Cell(10, 20).find('p'), std::string::npos);  // some white
  EXPECT_EQ(Cell(10, 20), Glyph('H'));
  EXPECT_EQ(Cell(10, 21), Glyph('i'));
}

TEST_F(ConsoleTest, WritingPastTheLastColumnGoesOnAtTheNextRow) {
  SetTextCursor(3, 79);
  ConsoleWrite("xyz");
  EXPECT_EQ(Cell(3, 79), Glyph('x'));
  EXPECT_EQ(Cell(3, 80), Glyph('y'));
  EXPECT_EQ(Cell(4, 1), Glyph('z'));
}

TEST_F(ConsoleTest, WritingPastTheLastCellMovesTheScreenUpOneRow) {
  SetTextCursor(1, 1);
  ConsoleWrite("top");
  SetTextCursor(2, 1);
  ConsoleWrite("q");
  SetTextCursor(30, 80);
  ConsoleWrite("ab");
  EXPECT_EQ(Cell(1, 1), Glyph('q'));
  EXPECT_EQ(Cell(29, 80), Glyph('a'));
  EXPECT_EQ(Cell(30, 1), Glyph('b'));
}

TEST_F(ConsoleTest, ReadsALineWithEchoAndBackspace) {
  SetTextCursor(10, 20);
  ConsoleWrite("Size ");
  host.KeyAt(0, 8);  // nothing typed yet: ignored, the prompt stays
  host.TypeAt(1, "12,3");
  host.KeyAt(10, 8);
  host.ScanKeyAt(20, 72);  // a key without a character: taken, ignored
  host.KeyAt(30, '4');
  host.KeyAt(40, 13);
  EXPECT_EQ(ConsoleReadLine(), "12,4");
  ConsoleWrite("!");  // Enter took the cursor to the first column of the next row
  EXPECT_EQ(Cell(10, 23), Glyph('e'));
  EXPECT_EQ(Cell(10, 24), Glyph(' '));
  EXPECT_EQ(Cell(10, 25), Glyph('1'));
  EXPECT_EQ(Cell(10, 26), Glyph('2'));
  EXPECT_EQ(Cell(10, 27), Glyph(','));
  EXPECT_EQ(Cell(10, 28), Glyph('4'));
  EXPECT_EQ(Cell(10, 29), std::string(128, 'a' + Background));  // never written
  EXPECT_EQ(Cell(11, 1), Glyph('!'));
}

TEST_F(ConsoleTest, BackspaceBlanksTheCellOfTheRemovedCharacter) {
  SetTextCursor(5, 5);
  host.TypeAt(0, "ab");
  host.KeyAt(10, 8);
  host.KeyAt(11, 8);
  host.KeyAt(12, 8);  // one more than there is: ignored
  host.KeyAt(13, 'c');
  host.KeyAt(14, 13);
  EXPECT_EQ(ConsoleReadLine(), "c");
  EXPECT_EQ(Cell(5, 5), Glyph('c'));
  EXPECT_EQ(Cell(5, 6), Glyph(' '));
  EXPECT_EQ(Cell(5, 4), std::string(128, 'a' + Background));
}

}  // namespace
