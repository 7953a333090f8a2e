/*
 * Checks stepping, the room list and turning against small tables of cases, then the turn
 * animations by comparing recorded frames. The stepping tests need only the cave table, while the
 * others draw through the fixture's host and screen. TurnFilmTest first records the four
 * animations directly, then expects TurnPlayer to reproduce the matching one for each facing and
 * command.
 */
#include "game/rules/position.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/engine/models.h"
#include "game/rules/rules_test_support.h"
#include "game/scenes/scenes.h"

namespace {

// The state StepThrough works on, in its argument order, so that a step can be repeated on the
// same value.
struct Position {
  std::uint8_t facing;
  std::int16_t room, left, right, back;
};

void Step(Position& p) { StepThrough(p.facing, p.room, p.left, p.right, p.back); }

TEST(StepThroughTest, StepsThroughTheTunnelAheadAndFindsTheWayBack) {
  struct Case {
    std::uint8_t facing;
    std::int16_t room, left, right, back;  // before
    std::int16_t toRoom, toBack;           // after
  };
  // Room 1's row is 2, 5, 6; room 5's is 1, 4, 8; room 6's is 1, 7, 15; room 2's is 3, 1, 14.
  const Case cases[] = {
      {FacingLeft, 1, 1, 2, 3, 2, 2},   // left tunnel, position 1: room 2, entered by its 2
      {FacingRight, 1, 1, 2, 3, 5, 1},  // right tunnel, position 2: room 5, entered by its 1
      {FacingBack, 1, 1, 2, 3, 6, 1},   // back tunnel, position 3: room 6
      {FacingLeft, 1, 3, 1, 2, 6, 1},   // back 2: left is 3, room 6
      {FacingRight, 1, 3, 1, 2, 2, 2},  // back 2: right is 1, room 2
      {FacingBack, 1, 3, 1, 2, 5, 1},   // back 2: room 5
  };
  for (const Case& c : cases) {
    Position p{c.facing, c.room, c.left, c.right, c.back};
    Step(p);
    EXPECT_EQ(p.room, c.toRoom) << int{c.facing} << " from back " << c.back;
    EXPECT_EQ(p.back, c.toBack) << int{c.facing} << " from back " << c.back;
    // Left and right follow from the way back alone: entering by 2 gives left 3 and right 1.
    EXPECT_EQ(p.left, c.toBack % 3 + 1);
    EXPECT_EQ(p.right, p.left % 3 + 1);
    EXPECT_EQ(p.facing, c.facing) << "stepping keeps the facing";
  }
}

// Covers each of the 60 pairs of room and tunnel. Room 1 facing left leads to room 2 with back 2;
// facing back and stepping again must end in room 1, with its back tunnel leading to room 2.
TEST(StepThroughTest, TurningToTheBackTunnelAndSteppingReturnsFromEveryRoom) {
  for (int room = 1; room <= 20; ++room) {
    for (std::uint8_t facing = 0; facing <= 2; ++facing) {
      // With left, right and back set to 1, 2 and 3, facings 0 to 2 take tunnel positions 1 to 3
      // in turn.
      Position p{facing, static_cast<std::int16_t>(room), 1, 2, 3};
      Step(p);
      const std::int16_t entered = p.room;
      EXPECT_EQ(CaveTable[entered][p.back], room) << "back tunnel points at the room just left";
      p.facing = FacingBack;
      Step(p);
      EXPECT_EQ(p.room, room);
      EXPECT_EQ(CaveTable[room][p.back], entered);
    }
  }
}

class ShowRoomsTest : public RulesTest {};

TEST_F(ShowRoomsTest, ListsTheRoomsByFacing) {
  // The labels changed below differ from the room numbers, so a list that printed room numbers
  // would fail. Facing left, ahead is position 2, room 2, shown as 3; left is the back tunnel,
  // room 13, shown as 19.
  RoomArray rooms = PlainCave();
  // Room 14's row is 13, 2, 15; give the rooms two-digit and one-digit labels.
  rooms[14].Label = 7;
  rooms[13].Label = 19;
  rooms[2].Label = 3;
  rooms[15].Label = 20;
  struct Case {
    std::uint8_t facing;
    const char *ahead, *left, *right;
  };
  // Back 1 (room 13), left 2 (room 2), right 3 (room 15).
  const Case cases[] = {
      {FacingLeft, "3", "19", "20"},
      {FacingRight, "20", "3", "19"},
      {FacingBack, "19", "20", "3"},
      {FacingArrival, " ", "3", "20"},
  };
  for (const Case& c : cases) {
    // What an earlier list left in the column is cleared first.
    SetColour(White);
    // Two digits on the Ahead row: a one-digit label or a blank drawn over them without clearing
    // would leave part of the 88 showing.
    DrawText(610, 232, "88");
    ShowRooms(c.facing, 14, 2, 3, 1, rooms);
    EXPECT_TRUE(ShowsText(610, 221, "7")) << int{c.facing};
    EXPECT_FALSE(ShowsText(610, 221, "1"));
    EXPECT_TRUE(AllOf({618, 221, 638, 228}, DarkGrey)) << "one digit, nothing after it";
    EXPECT_TRUE(ShowsText(610, 232, c.ahead)) << int{c.facing};
    EXPECT_TRUE(ShowsText(610, 243, c.left)) << int{c.facing};
    EXPECT_TRUE(ShowsText(610, 254, c.right)) << int{c.facing};
  }
  // Relies on the arrival case being last in the table, since its list is still on the screen
  // here.
  EXPECT_TRUE(AllOf({610, 232, 638, 239}, DarkGrey)) << "nothing ahead in the arrival view";
  EXPECT_TRUE(host.PointerVisible());
}

TEST_F(ShowRoomsTest, TurnsFollowTheTurningTable) {
  struct Case {
    std::uint8_t before;
    char command;
    std::uint8_t after;
  };
  const Case cases[] = {
      {FacingLeft, 'L', FacingBack},  {FacingRight, 'L', FacingLeft},
      {FacingBack, 'L', FacingRight}, {FacingArrival, 'L', FacingLeft},
      {FacingLeft, 'R', FacingRight}, {FacingRight, 'R', FacingBack},
      {FacingBack, 'R', FacingLeft},  {FacingArrival, 'R', FacingRight},
  };
  // Among the three tunnel facings, 'L' runs 0, 2, 1 and back to 0, and 'R' runs the other way.
  // The arrival view can be left by either command, but no turn leads back to it.
  for (const Case& c : cases) {
    std::uint8_t facing = c.before;
    TurnPlayer(facing, c.command);
    EXPECT_EQ(facing, c.after) << int{c.before} << c.command;
    EXPECT_TRUE(host.PointerVisible()) << "the pointer is shown again after the turn";
  }
  // The second turn does not undo the first: 'R' gives facing 1, then 'L' gives (1 + 2) % 3 = 0.
  std::uint8_t facing = FacingArrival;
  TurnPlayer(facing, 'R');
  TurnPlayer(facing, 'L');
  EXPECT_EQ(facing, FacingLeft) << "R then L from the arrival view faces the left tunnel";
}

}  // namespace

namespace {

// The frames a call shows, one fingerprint of the view area per pause, from a black view.
class TurnFilmTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    BuildModels(Pi, TunnelSlope, RoomModel, LeftTurnView, RightTurnView, TunnelViewSteep,
                TunnelView, TunnelExitView, RoomEntryView);
  }
  // Records what the call draws, one entry each time the host idles. Starting from the same black
  // view makes two films comparable, since nothing left by an earlier animation enters the
  // fingerprints.
  template <typename Call>
  std::vector<std::uint64_t> Film(Call call) {
    std::vector<std::uint64_t> frames;
    SetFill(1, Black);
    FillBar(ViewArea);
    host.onIdle = [&frames](MemoryHost&) {
      // Each pixel is mixed in before the multiplication, so the result depends on where a colour
      // stands as well as on the colour. The unsigned product simply wraps around.
      std::uint64_t h = 1469598103934665603ull;
      for (int y = 0; y <= 418; ++y)
        for (int x = 0; x <= 558; ++x) h = (h ^ Screen().At(x, y)) * 1099511628211ull;
      frames.push_back(h);
    };
    call();
    // The handler refers to the local frames, so it must be removed before this function returns.
    host.onIdle = nullptr;
    return frames;
  }
};

TEST_F(TurnFilmTest, EachTurnPlaysItsOwnAnimation) {
  const auto left = Film([] { TurnLeft(LeftTurnView, RightTurnView); });
  const auto right = Film([] { TurnRight(LeftTurnView, RightTurnView); });
  const auto leftFromArrival = Film([] { TurnLeftFromArrival(LeftTurnView); });
  const auto rightFromArrival = Film([] { TurnRightFromArrival(RightTurnView); });
  // An empty film would let the comparisons below pass without any animation, and equal films
  // would hide a mix-up between left and right or between a left turn and its arrival form. These
  // checks therefore stop the test at once.
  ASSERT_FALSE(left.empty());
  ASSERT_NE(left, right);
  ASSERT_NE(leftFromArrival, rightFromArrival);
  ASSERT_NE(left, leftFromArrival);
  struct Case {
    std::uint8_t facing;
    char command;
    const std::vector<std::uint64_t>* film;
  };
  const Case cases[] = {
      {FacingLeft, 'L', &left},  {FacingRight, 'L', &left},
      {FacingBack, 'L', &left},  {FacingArrival, 'L', &leftFromArrival},
      {FacingLeft, 'R', &right}, {FacingRight, 'R', &right},
      {FacingBack, 'R', &right}, {FacingArrival, 'R', &rightFromArrival},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, because TurnPlayer changes the facing it is given.
    std::uint8_t facing = c.facing;
    EXPECT_EQ(Film([&] { TurnPlayer(facing, c.command); }), *c.film) << int{c.facing} << c.command;
  }
}

}  // namespace
