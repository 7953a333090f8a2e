// The title sequence: the game's name under the arrival view, then a reel of the game's own
// animations with captions in the strip below the view area. A waiting key cuts it short
// between blocks and stays queued for the game.
#include "common/device/input.h"
#include "game/scenes/frames.h"
#include "game/scenes/scenes.h"

namespace {

constexpr int CaptionColour = 12;  // light red
constexpr int CaptionX = 320;
constexpr int CaptionY = 450;

void Wait() { Delay(1000); }

// The caption strip below the view area, cleared to the background.
void ClearStrip() {
  SetFill(EmptyFill, 0);
  FillBar(BottomBar);
}

void Caption(const char* text) {
  SetColour(CaptionColour);
  DrawText(CaptionX, CaptionY, text);
}

}  // namespace

void PlayTitle(const PointList& leftTurnView, const PointList& rightTurnView,
               const PointList& tunnelViewSteep, const PointList& tunnelView,
               const PointList& tunnelExitView, const PointList& roomEntryView) {
  ShowArrivalView(leftTurnView);
  SetColour(CaptionColour);
  SetTextStyle(GothicFont, 0, 6);
  SetTextAlign(CentreText, VerticalCentreText);
  DrawText(279, 450, "Glimmerdeep");

  auto walk = [&](bool pit) {
    AnimateWalk(tunnelViewSteep, tunnelView, tunnelExitView, roomEntryView, pit);
  };

  // Each block runs only while no key is waiting; the key itself is left for the game.
  if (!KeyWaiting()) {
    Wait();
    TurnRightFromArrival(rightTurnView);
    Wait();
    AnimateArrow();
  }
  if (!KeyWaiting()) {
    Wait();
    ClearStrip();
    SetColour(CaptionColour);
    SetTextStyle(TriplexFont, 0, 4);
    DrawText(CaptionX, CaptionY, "The Virtual \"Quellorn\" Game");
    walk(false);
  }
  if (!KeyWaiting()) {
    Wait();
    TurnLeftFromArrival(leftTurnView);
    Wait();
    ClearStrip();
    Caption("Twenty Rooms Deep");
    TurnLeft(leftTurnView, rightTurnView);
  }
  if (!KeyWaiting()) {
    Wait();
    ClearStrip();
    Caption("Three Tunnels Each");
    walk(false);
  }
  if (!KeyWaiting()) {
    Wait();
    ClearStrip();
    Caption("Mind the Bats");
    AnimateBats(leftTurnView, rightTurnView);
  }
  if (!KeyWaiting()) {
    Wait();
    ShowArrivalView(leftTurnView);
    ClearStrip();
    Wait();
    Caption("Five Arrows to Hunt With");
    TurnRightFromArrival(rightTurnView);
  }
  if (!KeyWaiting()) {
    Wait();
    TurnLeft(leftTurnView, rightTurnView);
    Wait();
    ClearStrip();
    Caption("One Vorgat Below");
    Wait();
    AnimateArrow();
    ClearStrip();
    SetColour(CaptionColour);
    SetTextStyle(TriplexFont, 0, 2);
    DrawText(CaptionX, 440, "Drawn in wire frames on sixteen colours");
    DrawText(CaptionX, 465, "Pictures made with Tessaloom");
    SetTextStyle(TriplexFont, 0, 4);
  }
  if (!KeyWaiting()) {
    Wait();
    walk(true);
    ClearStrip();
    Wait();
    Caption("Many Have Entered...");
  }
  if (!KeyWaiting()) {
    walk(false);
    Wait();
    TurnLeftFromArrival(leftTurnView);
    ClearStrip();
    Caption("...But Few Have Gotten Out Alive");
    Wait();
    walk(false);
  }
  SetTextAlign(LeftText, TopText);
}
