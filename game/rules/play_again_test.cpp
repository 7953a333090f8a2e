/*
 * Checks the play-again dialog by its pixels and by its answer, where AskPlayAgain gives true for
 * No. Input is scripted on an in-memory host before the call, since the call returns only once it
 * has an answer. The tests that try many inputs give each one a new host, with graphics and
 * pointer started again on it, so no key or button state carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/device/display.h"
#include "game/rules/program.h"
#include "game/rules/rules_test_support.h"

namespace {

class PlayAgainTest : public RulesTest {};

TEST_F(PlayAgainTest, DrawsARaisedBoxWithTwoButtonsAndAsksOnThePromptLine) {
  // Queued ahead so that the dialog is drawn in full and then answered in its first pass.
  host.Key('y');
  AskPlayAgain();
  struct Pixel {
    int x, y, colour;
  };
  // The shadow is mitred: each black line starts one pixel further in than the one outside it. On
  // the box, (389, 201) is therefore black while (389, 200) above it is still rim.
  const Pixel pixels[] = {
      {250, 200, LightGrey}, {252, 202, LightGrey}, {253, 203, DarkGrey},  // box rim and face
      {387, 277, DarkGrey},  {250, 280, Black},     {390, 280, Black},
      {251, 279, Black},     {252, 278, Black},     {253, 277, DarkGrey},
      {390, 200, Black},     {389, 201, Black},     {388, 202, Black},
      {389, 200, LightGrey}, {388, 201, LightGrey}, {387, 202, LightGrey},
      {265, 255, LightGrey}, {266, 256, LightGrey}, {267, 257, DarkGrey},  // Yes button
      {313, 273, DarkGrey},  {265, 275, Black},     {266, 274, Black},
      {315, 255, Black},     {314, 256, Black},     {314, 255, LightGrey},
      {265, 274, LightGrey}, {325, 255, LightGrey}, {326, 256, LightGrey},
      {327, 257, DarkGrey},  // No button
      {373, 273, DarkGrey},  {325, 275, Black},     {326, 274, Black},
      {375, 255, Black},     {374, 256, Black},     {374, 255, LightGrey},
      {325, 274, LightGrey}, {320, 265, DarkGrey},  // the box between the buttons
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(Screen().At(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  EXPECT_TRUE(ShowsText(276, 205, "Do you want"));
  EXPECT_TRUE(ShowsText(264, 220, "to play again?"));
  EXPECT_TRUE(ShowsText(278, 263, "Yes"));
  EXPECT_TRUE(ShowsText(342, 263, "No"));
  EXPECT_TRUE(ShowsText(199, 469, "Do you want to play another game (Y/N)?"));
  // The question has 39 characters of 8 pixels, so from x 199 + 312 = 511 the prompt line must be
  // bare.
  EXPECT_TRUE(AllOf({199 + 8 * 39, 469, 598, 478}, DarkGrey));
  EXPECT_TRUE(host.PointerVisible());
}

TEST_F(PlayAgainTest, AnswersByKeyOrByAPressOnAButton) {
  struct Case {
    const char* what;
    std::function<void(MemoryHost&)> script;
    bool quit;
  };
  // The click cases use the extreme corners that still answer: the Yes button 265-315 by 255-275,
  // less one pixel on each side, gives 266-314 by 256-274.
  const Case cases[] = {
      {"Y", [](MemoryHost& h) { h.Key('Y'); }, false},
      {"y", [](MemoryHost& h) { h.Key('y'); }, false},
      {"N", [](MemoryHost& h) { h.Key('N'); }, true},
      {"n", [](MemoryHost& h) { h.Key('n'); }, true},
      {"other keys are taken and ignored", [](MemoryHost& h) { h.TypeAt(0, "xq \rY"); }, false},
      {"a key without a character",
       [](MemoryHost& h) {
         // ReadCommandKey takes the 0 and the scan code together and returns 0, so the dialog goes
         // on waiting for the y.
         h.ScanKeyAt(0, 0x31);  // the scan code of N
         h.KeyAt(1, 'y');
       },
       false},
      {"Yes, top-left", [](MemoryHost& h) { h.ClickAt(0, 266, 256); }, false},
      {"Yes, bottom-right", [](MemoryHost& h) { h.ClickAt(0, 314, 274); }, false},
      {"No, top-left", [](MemoryHost& h) { h.ClickAt(0, 326, 256); }, true},
      {"No, bottom-right", [](MemoryHost& h) { h.ClickAt(0, 374, 274); }, true},
      {"a press held, never released", [](MemoryHost& h) { h.PressAt(0, 350, 265); }, true},
      {"the button held while the pointer enters Yes",
       [](MemoryHost& h) {
         // The press begins outside the dialog and passes over the box's rim; the answer comes
         // when the pointer is on Yes with the button still down.
         h.PressAt(0, 200, 100);
         h.MoveAt(5, 250, 265);
         h.MoveAt(10, 290, 265);
       },
       false},
      {"a key in the same pass overrides a press",
       [](MemoryHost& h) {
         // The press alone would answer Yes; the key is read after it in the pass and replaces the
         // answer with No.
         h.PressAt(0, 290, 265);
         h.KeyAt(0, 'n');
       },
       true},
  };
  for (const Case& c : cases) {
    MemoryHost fresh;
    UseHost(fresh);
    StartGraphics();
    PointerStart(Pointer);
    c.script(fresh);
    EXPECT_EQ(AskPlayAgain(), c.quit) << c.what;
    EXPECT_FALSE(KeyWaiting()) << c.what << ": the answering key is taken";
  }
}

TEST_F(PlayAgainTest, TheButtonsOutermostPixelsAndTheBoxDoNotAnswer) {
  struct Case {
    int x, y;
  };
  // Points on a button's outermost ring, such as x 265 or y 275 for Yes, are drawn as part of it
  // but lie outside its answering area.
  const Case misses[] = {
      {265, 265}, {315, 265}, {290, 255}, {290, 275},  // Yes button's rim and shadow
      {325, 265}, {375, 265}, {350, 255}, {350, 275},  // No button's
      {320, 265}, {300, 230}, {252, 210}, {380, 265},  // the box
      {100, 100}, {620, 460},
  };
  for (const Case& c : misses) {
    MemoryHost fresh;
    UseHost(fresh);
    StartGraphics();
    PointerStart(Pointer);
    // The key comes 20 ms after the click, so it decides only if the click did not. Both keys are
    // tried because one could hide a wrong answer: a click at (265, 265) taken as Yes would agree
    // with the Y here, and only the run with N would fail.
    fresh.ClickAt(0, c.x, c.y);
    fresh.KeyAt(20, 'Y');
    EXPECT_FALSE(AskPlayAgain()) << c.x << "," << c.y;
    MemoryHost again;
    UseHost(again);
    StartGraphics();
    PointerStart(Pointer);
    again.ClickAt(0, c.x, c.y);
    again.KeyAt(20, 'N');
    EXPECT_TRUE(AskPlayAgain()) << c.x << "," << c.y;
  }
}

}  // namespace
