/*
 * Runs arrivals in a small known cave and checks the game state, the lamps and the text left on
 * the screen. SetUp gives each test a plain cave with the player in room 1, and the test then
 * places its own hazards. Bat tests fix the random draws with PresetDraws; RandomRoom adds one to
 * a draw, so a preset 9 means room 10. In a carry the draws for the bat come first and the one for
 * the player last.
 */
#include "game/rules/arrival.h"

#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace {

// The player stands in room 1 (row 2, 5, 6), facing into it; the entrance is room 20.
class ArrivalTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    rooms = PlainCave();
    state.Entrance = 20;
    current = 1;
  }
  // A lamp's state is read back as the colour of the screen pixel at its own point.
  int Lamp(Point at) const { return Screen().At(at.x, at.y); }

  RoomArray rooms;
  GameState state;
  std::int16_t current = 0;
};

TEST_F(ArrivalTest, VorgatLampReachesTwoTunnelsAndNoFurther) {
  struct Case {
    int vorgatRoom;
    int lamp;
  };
  const Case cases[] = {
      {5, Red},        // next door
      {14, Red},       // two tunnels: 1 - 2 - 14
      {15, Red},       // two tunnels: 1 - 6 - 15
      {13, DarkGrey},  // three tunnels: 1 - 2 - 14 - 13
      {10, DarkGrey},  // three tunnels: 1 - 5 - 4 - 10
      {20, DarkGrey},
  };
  for (const Case& c : cases) {
    // A new cave for each case, so that the Vorgat of the case before does not light the lamp.
    rooms = PlainCave();
    rooms[c.vorgatRoom].Content = Vorgat;
    ShowWarnings(rooms, 1);
    EXPECT_EQ(Lamp(VorgatLampPoint), c.lamp) << "Vorgat in room " << c.vorgatRoom;
    EXPECT_EQ(Lamp(PitLampPoint), DarkGrey);
    EXPECT_EQ(Lamp(BatLampPoint), DarkGrey);
  }
}

// Unlike the Vorgat, pits and bats give no warning from two tunnels away: rooms 14 and 15 lie
// behind rooms 2 and 6 and must leave both lamps dark.
TEST_F(ArrivalTest, PitAndBatLampsLightForTheRoomsNextDoorOnly) {
  struct Case {
    int pits[2];
    int bats[2];
    int pitLamp, batLamp;
  };
  const Case cases[] = {
      {{2, 12}, {6, 11}, Red, Red},              // a pit and a bat next door
      {{2, 5}, {11, 12}, Red, DarkGrey},         // two pits next door
      {{14, 12}, {15, 11}, DarkGrey, DarkGrey},  // two tunnels away: no warning
      {{12, 13}, {5, 2}, DarkGrey, Red},
  };
  for (const Case& c : cases) {
    // Lamps lit by an earlier arrival are put out first.
    FillCell(PitLampPoint, Red);
    FillCell(BatLampPoint, Red);
    FillCell(VorgatLampPoint, Red);
    rooms = PlainCave();
    for (int r : c.pits) rooms[r].Content = Pit;
    for (int r : c.bats) rooms[r].Content = Bat;
    ShowWarnings(rooms, 1);
    EXPECT_EQ(Lamp(PitLampPoint), c.pitLamp) << c.pits[0] << "," << c.pits[1];
    EXPECT_EQ(Lamp(BatLampPoint), c.batLamp) << c.bats[0] << "," << c.bats[1];
    EXPECT_EQ(Lamp(VorgatLampPoint), DarkGrey);
  }
  // The pointer is toggled around the drawing and must be back once ShowWarnings has returned.
  EXPECT_TRUE(host.PointerVisible());
}

// Each neighbour of room 1 leads back to it, so this fails if the two-tunnel search also runs in
// the Vorgat's own room.
TEST_F(ArrivalTest, TheVorgatKillsAndItsLampStaysDarkInItsOwnRoom) {
  rooms[1].Content = Vorgat;
  ArriveInRoom(rooms, current, state);
  EXPECT_TRUE(state.PlayerDead);
  EXPECT_EQ(Lamp(VorgatLampPoint), DarkGrey);
  EXPECT_TRUE(AllOf({0, 0, 558, 184}, Red));
  EXPECT_TRUE(ShowsText(216, 185, "The vorgat has killed you.", Red));
  EXPECT_EQ(current, 1);
}

// The lit pit lamp comes from room 5, not from the pit underfoot, and shows that the warnings are
// drawn before the hazard acts. The last check covers the view below the message, as the Vorgat
// test covers the part above it.
TEST_F(ArrivalTest, APitKills) {
  rooms[1].Content = Pit;
  rooms[5].Content = Pit;
  ArriveInRoom(rooms, current, state);
  EXPECT_TRUE(state.PlayerDead);
  EXPECT_EQ(Lamp(PitLampPoint), Red);
  EXPECT_TRUE(ShowsText(244, 185, "You fell down a pit", Red));
  EXPECT_TRUE(AllOf({0, 194, 558, 418}, Red));
}

TEST_F(ArrivalTest, AnEmptyRoomAwayFromTheEntranceDoesNothing) {
  ArriveInRoom(rooms, current, state);
  EXPECT_FALSE(state.PlayerDead);
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(AllOf(StatusLine, DarkGrey));
}

TEST_F(ArrivalTest, TheEntranceTellsOfTheArrowsWhileTheVorgatLives) {
  current = 20;
  ArriveInRoom(rooms, current, state);
  EXPECT_TRUE(ShowsText(199, 426, "You are at the entrance. You can get more arrows."));

  // An arrival in an empty room does not clear the status line, so the first notice is wiped by
  // hand; otherwise it would hide whether the second arrival wrote one.
  SetFill(1, DarkGrey);
  FillBar(StatusLine);
  state.VorgatDead = true;
  ArriveInRoom(rooms, current, state);
  EXPECT_TRUE(AllOf(StatusLine, DarkGrey));
}

// The draws stand for rooms 1, 10 and 12. Room 1 is refused because it is not Empty while the bat
// is being placed.
TEST_F(ArrivalTest, ABatDropsThePlayerAndSettlesElsewhere) {
  rooms[1].Content = Bat;
  rooms[18].Content = Bat;
  state.Facing = FacingLeft;
  // All three numbers, and the facing, differ from what a carry sets, so the checks below prove
  // that they were reset.
  state.BackTunnel = 1, state.LeftTunnel = 2, state.RightTunnel = 3;
  // The bat may not settle back in room 1; it goes to 10. The player lands in 12.
  PresetDraws({0, 9, 11});
  ArriveInRoom(rooms, current, state);
  EXPECT_EQ(current, 12);
  EXPECT_FALSE(state.PlayerDead);
  EXPECT_EQ(rooms[1].Content, Empty);
  EXPECT_EQ(rooms[10].Content, Bat);
  EXPECT_EQ(CountOf(rooms, Bat), 2);
  EXPECT_EQ(CountOf(rooms, Held), 0);
  EXPECT_EQ(state.Facing, FacingArrival);
  EXPECT_EQ(state.BackTunnel, 3);
  EXPECT_EQ(state.LeftTunnel, 1);
  EXPECT_EQ(state.RightTunnel, 2);
  EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you."));
  EXPECT_TRUE(ShowsText(610, 221, "12"));
  // Room 12's row is 11, 3, 13: left 11, right 3.
  EXPECT_TRUE(ShowsText(610, 243, "11"));
  EXPECT_TRUE(ShowsText(610, 254, "3"));
  EXPECT_EQ(Lamp(BatLampPoint), DarkGrey);
  EXPECT_GE(host.NowMs(), 1000) << "the carry pauses a second";
}

// Covers the repeat in ArriveInRoom: the first carry ends in a room that now holds the bat, so a
// second one must follow before the player comes to rest. The bat in room 18 takes no part.
TEST_F(ArrivalTest, LandingOnTheBatsNewRoomCarriesAgain) {
  rooms[1].Content = Bat;
  rooms[18].Content = Bat;
  // First carry: the bat to 10, the player after it into 10. Second: the bat to 11, the player
  // to 12, next to the bat.
  PresetDraws({9, 9, 10, 11});
  ArriveInRoom(rooms, current, state);
  EXPECT_EQ(current, 12);
  EXPECT_EQ(rooms[10].Content, Empty);
  EXPECT_EQ(rooms[11].Content, Bat);
  EXPECT_EQ(rooms[18].Content, Bat);
  EXPECT_EQ(Lamp(BatLampPoint), Red);
  EXPECT_FALSE(state.PlayerDead);
}

// Room 1 is already Empty when the player's draw gives it back, so the second pass finds nothing
// there and the carrying stops.
TEST_F(ArrivalTest, ABatCanDropThePlayerBackWhereItFoundThem) {
  rooms[1].Content = Bat;
  rooms[18].Content = Bat;
  PresetDraws({9, 0});
  ArriveInRoom(rooms, current, state);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(rooms[1].Content, Empty);
  EXPECT_EQ(state.BackTunnel, 3);
  EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you."));
  EXPECT_FALSE(state.PlayerDead);
}

// The player lands in room 3. The first pass sounds the fall and the second one kills; the tones
// must end with a 0, which shows that the sound was switched off.
TEST_F(ArrivalTest, ABatDroppingThePlayerIntoAPitPlaysTheFallThenKills) {
  rooms[1].Content = Bat;
  rooms[18].Content = Bat;
  rooms[3].Content = Pit;
  PresetDraws({9, 2});
  ArriveInRoom(rooms, current, state);
  EXPECT_EQ(current, 3);
  EXPECT_TRUE(state.PlayerDead);
  ASSERT_FALSE(host.Tones().empty()) << "the fall sounds its tone";
  EXPECT_EQ(host.Tones().front().hz, 1000);
  EXPECT_EQ(host.Tones().back().hz, 0);
  EXPECT_TRUE(ShowsText(244, 185, "You fell down a pit", Red));
  EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you.")) << "the bat line keeps its text";
}

// The carry clears the status line, so the entrance notice survives only because it is written
// after the hazard has acted. The two texts sit on separate lines, at y 426 and 454.
TEST_F(ArrivalTest, ABatDroppingThePlayerAtTheEntranceShowsBothNotices) {
  rooms[1].Content = Bat;
  rooms[18].Content = Bat;
  PresetDraws({9, 19});
  ArriveInRoom(rooms, current, state);
  EXPECT_EQ(current, 20);
  EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you."));
  EXPECT_TRUE(ShowsText(199, 426, "You are at the entrance. You can get more arrows."));
}

}  // namespace
