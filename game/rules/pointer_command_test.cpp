#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace {

class PointerCommandTest : public RulesTest {
 protected:
  // Presses at one place and releases at another, reading the pointer once at each.
  void PressAndRelease(int px, int py, int rx, int ry) {
    host.PressAt(host.NowMs(), px, py);
    PointerCommand(mode, lastKey, buttonWasDown);
    host.ReleaseAt(host.NowMs() + 1, rx, ry);
    PointerCommand(mode, lastKey, buttonWasDown);
  }

  char mode = 'M';
  char lastKey = ' ';
  bool buttonWasDown = false;
};

TEST_F(PointerCommandTest, AClickGivesTheCommandOfItsArea) {
  struct Case {
    int x, y;
    char mode, lastKey;  // after a click in move mode
  };
  const Case cases[] = {
      {125, 200, 'M', 'L'}, {126, 200, 'M', 'F'}, {429, 200, 'M', 'F'},
      {430, 200, 'M', 'R'}, {0, 0, 'M', 'L'},     {558, 418, 'M', 'R'},
      {300, 418, 'M', 'F'}, {300, 419, 'M', ' '},  // the frame line under the view
      {559, 300, 'M', ' '},                        // the panel's frame line beside the room list
      {600, 300, 'M', ' '},                        // the room list
      {560, 78, 'M', ' '},  {639, 0, 'M', ' '},    // the move button
      {560, 79, 'S', ' '},  {639, 158, 'S', ' '},  // the shoot button
      {559, 100, 'M', ' '},                        // the frame line left of it
      {580, 170, 'M', ' '},                        // the arrow cell
      {601, 160, 'M', 'A'}, {639, 199, 'M', 'A'},  // the refill cell
      {600, 170, 'M', ' '}, {610, 159, 'M', ' '}, {620, 200, 'M', ' '},
      {601, 440, 'M', 'Q'}, {639, 479, 'M', 'Q'}, {640, 480, 'M', 'Q'},  // the exit cell
      {600, 460, 'M', ' '}, {620, 439, 'M', ' '}, {300, 450, 'M', ' '},
      {30, 450, 'M', ' '},  // the message area, a lamp
  };
  for (const Case& c : cases) {
    mode = 'M';
    lastKey = ' ';
    buttonWasDown = false;
    PressAndRelease(c.x, c.y, c.x, c.y);
    EXPECT_EQ(mode, c.mode) << c.x << "," << c.y;
    EXPECT_EQ(lastKey, c.lastKey) << c.x << "," << c.y;
    EXPECT_FALSE(buttonWasDown);
  }
}

// Each area's corners and edges as the game gives them, the first pixel beyond every edge,
// and the screen's last column and row against the pointer's range one past them.
TEST_F(PointerCommandTest, EveryAreaEndsExactlyAtItsEdges) {
  struct Case {
    const char* where;
    int x, y;
    char command;  // the mode a click switches to, the key it gives, or ' ' for nothing
  };
  const Case cases[] = {
      {"move: inside", 600, 40, 'M'},
      {"move: top-left corner", 560, 0, 'M'},
      {"move: bottom edge", 600, 78, 'M'},
      {"move: screen's last column", 639, 40, 'M'},
      {"move: pointer's last column", 640, 78, 'M'},
      {"move: left of it", 559, 40, ' '},
      {"shoot: inside", 600, 120, 'S'},
      {"shoot: top edge, on the frame line", 560, 79, 'S'},
      {"shoot: bottom-right corner", 640, 158, 'S'},
      {"shoot: left of it", 559, 120, ' '},
      {"shoot: below it, on the frame line", 620, 159, ' '},
      {"refill: inside", 620, 180, 'A'},
      {"refill: top-left corner", 601, 160, 'A'},
      {"refill: bottom-right corner", 640, 199, 'A'},
      {"refill: left of it, on the frame line", 600, 180, ' '},
      {"refill: above it", 620, 159, ' '},
      {"refill: below it", 620, 200, ' '},
      {"exit: inside", 620, 460, 'Q'},
      {"exit: top-left corner", 601, 440, 'Q'},
      {"exit: screen's last pixel", 639, 479, 'Q'},
      {"exit: pointer's last place", 640, 480, 'Q'},
      {"exit: left of it", 600, 460, ' '},
      {"exit: above it, on the frame line", 620, 439, ' '},
      {"left: inside", 60, 200, 'L'},
      {"left: top-left corner", 0, 0, 'L'},
      {"left: bottom-right corner", 125, 418, 'L'},
      {"left: below it", 125, 419, ' '},
      {"forward: left edge", 126, 0, 'F'},
      {"forward: bottom-right corner", 429, 418, 'F'},
      {"forward: below it", 300, 419, ' '},
      {"right: left edge", 430, 0, 'R'},
      {"right: bottom-right corner", 558, 418, 'R'},
      {"right: right of it, on the panel's frame line", 559, 418, ' '},
      {"right: below it", 558, 419, ' '},
      {"the room list: screen's last column", 639, 300, ' '},
      {"the room list: pointer's last column", 640, 300, ' '},
      {"the messages: screen's last row", 300, 479, ' '},
      {"the messages: pointer's last row", 300, 480, ' '},
  };
  for (const Case& c : cases) {
    mode = '?';  // neither mode, so that a click on either mode button shows
    lastKey = ' ';
    buttonWasDown = false;
    PressAndRelease(c.x, c.y, c.x, c.y);
    const char command = mode != '?' ? mode : lastKey;
    EXPECT_EQ(command, c.command) << c.where << " (" << c.x << "," << c.y << ")";
  }
}

TEST_F(PointerCommandTest, AClickCompletesOnReleaseWhereverThatIs) {
  // Pressed in the view area, released on the exit cell: the exit cell's Q.
  PressAndRelease(300, 200, 620, 460);
  EXPECT_EQ(lastKey, 'Q');
  // Pressed on the exit cell, released in the view's left part: L.
  lastKey = ' ';
  PressAndRelease(620, 460, 50, 50);
  EXPECT_EQ(lastKey, 'L');
  // Pressed on the shoot button, released on the frame under the view: nothing.
  lastKey = ' ';
  PressAndRelease(600, 120, 300, 419);
  EXPECT_EQ(mode, 'M');
  EXPECT_EQ(lastKey, ' ');
}

TEST_F(PointerCommandTest, APressAloneOrAReleaseWithoutAPressDoesNothing) {
  host.PressAt(host.NowMs(), 300, 200);
  PointerCommand(mode, lastKey, buttonWasDown);
  PointerCommand(mode, lastKey, buttonWasDown);
  EXPECT_TRUE(buttonWasDown) << "still held";
  EXPECT_EQ(lastKey, ' ');
  host.ReleaseAt(host.NowMs() + 1, 300, 200);
  PointerCommand(mode, lastKey, buttonWasDown);
  EXPECT_EQ(lastKey, 'F');
  lastKey = ' ';
  PointerCommand(mode, lastKey, buttonWasDown);
  PointerCommand(mode, lastKey, buttonWasDown);
  EXPECT_EQ(lastKey, ' ') << "one click, one command";
  // A shoot-button click changes the mode and leaves the command as it was.
  lastKey = 'R';
  PressAndRelease(600, 100, 600, 100);
  EXPECT_EQ(mode, 'S');
  EXPECT_EQ(lastKey, 'R');
}

}  // namespace
