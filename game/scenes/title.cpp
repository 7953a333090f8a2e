// The title sequence: the game's name under the arrival view, then a reel of the game's own
// animations with captions in the strip below the view area. A waiting key cuts it short
// between blocks and stays queued for the game.
#include "common/device/input.h"
#include "game/scenes/frames.h"
#include "game/scenes/scenes.h"

namespace {

constexpr int CaptionColour = LightRed;
constexpr int CaptionX = 320;
constexpr int CaptionY = 450;

// One step of a block of the reel.
enum class Step {
  End,          // no more steps in this block
  Wait,         // a second's pause
  ClearStrip,   // the caption strip below the view area, cleared to the background
  LargeText,    // captions from here on in the large Triplex
  Caption,      // the step's text, centred in the strip
  Credits,      // the two small credit lines, one above the other
  ArrivalView,  // the still arrival view
  TurnLeftFromArrival,
  TurnRightFromArrival,
  TurnLeft,
  Arrow,
  Bats,
  Walk,
  WalkIntoPit,
};

struct Action {
  Step step = Step::End;
  const char* text = nullptr;  // for Caption
};

constexpr int MostSteps = 10;
using Block = Action[MostSteps];

// The reel, block by block. Each block runs only while no key is waiting.
constexpr Block Reel[] = {
    {{Step::Wait}, {Step::TurnRightFromArrival}, {Step::Wait}, {Step::Arrow}},
    {{Step::Wait},
     {Step::ClearStrip},
     {Step::LargeText},
     {Step::Caption, "The Virtual \"Quellorn\" Game"},
     {Step::Walk}},
    {{Step::Wait},
     {Step::TurnLeftFromArrival},
     {Step::Wait},
     {Step::ClearStrip},
     {Step::Caption, "Twenty Rooms Deep"},
     {Step::TurnLeft}},
    {{Step::Wait}, {Step::ClearStrip}, {Step::Caption, "Three Tunnels Each"}, {Step::Walk}},
    {{Step::Wait}, {Step::ClearStrip}, {Step::Caption, "Mind the Bats"}, {Step::Bats}},
    {{Step::Wait},
     {Step::ArrivalView},
     {Step::ClearStrip},
     {Step::Wait},
     {Step::Caption, "Five Arrows to Hunt With"},
     {Step::TurnRightFromArrival}},
    {{Step::Wait},
     {Step::TurnLeft},
     {Step::Wait},
     {Step::ClearStrip},
     {Step::Caption, "One Vorgat Below"},
     {Step::Wait},
     {Step::Arrow},
     {Step::ClearStrip},
     {Step::Credits},
     {Step::LargeText}},
    {{Step::Wait},
     {Step::WalkIntoPit},
     {Step::ClearStrip},
     {Step::Wait},
     {Step::Caption, "Many Have Entered..."}},
    {{Step::Walk},
     {Step::Wait},
     {Step::TurnLeftFromArrival},
     {Step::ClearStrip},
     {Step::Caption, "...But Few Have Gotten Out Alive"},
     {Step::Wait},
     {Step::Walk}},
};

// The six lists the reel's animations draw.
struct Views {
  const PointList &leftTurn, &rightTurn, &tunnelSteep, &tunnel, &tunnelExit, &roomEntry;
};

void Run(const Action& action, const Views& views) {
  switch (action.step) {
    case Step::End:
      break;
    case Step::Wait:
      Delay(1000);
      break;
    case Step::ClearStrip:
      SetFill(EmptyFill, 0);
      FillBar(BottomBar);
      break;
    case Step::LargeText:
      SetTextStyle(TriplexFont, 0, 4);
      break;
    case Step::Caption:
      SetColour(CaptionColour);
      DrawText(CaptionX, CaptionY, action.text);
      break;
    case Step::Credits:
      SetColour(CaptionColour);
      SetTextStyle(TriplexFont, 0, 2);
      DrawText(CaptionX, 440, "Drawn in wire frames on sixteen colours");
      DrawText(CaptionX, 465, "Pictures made with Tessaloom");
      break;
    case Step::ArrivalView:
      ShowArrivalView(views.leftTurn);
      break;
    case Step::TurnLeftFromArrival:
      TurnLeftFromArrival(views.leftTurn);
      break;
    case Step::TurnRightFromArrival:
      TurnRightFromArrival(views.rightTurn);
      break;
    case Step::TurnLeft:
      TurnLeft(views.leftTurn, views.rightTurn);
      break;
    case Step::Arrow:
      AnimateArrow();
      break;
    case Step::Bats:
      AnimateBats(views.leftTurn, views.rightTurn);
      break;
    case Step::Walk:
    case Step::WalkIntoPit:
      AnimateWalk(views.tunnelSteep, views.tunnel, views.tunnelExit, views.roomEntry,
                  action.step == Step::WalkIntoPit);
      break;
  }
}

}  // namespace

void PlayTitle(const PointList& leftTurnView, const PointList& rightTurnView,
               const PointList& tunnelViewSteep, const PointList& tunnelView,
               const PointList& tunnelExitView, const PointList& roomEntryView) {
  const Views views{leftTurnView, rightTurnView,  tunnelViewSteep,
                    tunnelView,   tunnelExitView, roomEntryView};
  ShowArrivalView(leftTurnView);
  SetColour(CaptionColour);
  SetTextStyle(GothicFont, 0, 6);
  SetTextAlign(CentreText, VerticalCentreText);
  DrawText(279, 450, "Glimmerdeep");

  // The key that cuts the reel short is left for the game.
  for (const Block& block : Reel) {
    if (KeyWaiting()) continue;
    for (const Action& action : block) Run(action, views);
  }
  SetTextAlign(LeftText, TopText);
}
