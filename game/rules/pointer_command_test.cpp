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
