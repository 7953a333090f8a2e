#include "game/rules/shooting.h"

#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace {

// The shooter stands in room 1 with back 3, left 1, right 2. Through the left tunnel (room 2),
// an arrow turning left goes on to 14, 15, 6 and back to 1; turning right to 3, 4, 5 and 1.
// Through the right tunnel (room 5) turning left: 4, 3, 2; turning right: 8, 7, 6. Through the
// back tunnel (room 6) turning left: 7, 8, 5; turning right: 15, 14, 2.
class ShootingTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    rooms = PlainCave();
  }
  void Shoot(std::uint8_t facing, int length, int side) {
    PresetDraws({length - 1, side});
    ShootArrow(rooms, 1, 1, 2, 3, facing, playerDead, vorgatDead);
  }

  RoomArray rooms;
  bool playerDead = false;
  bool vorgatDead = false;
};

TEST_F(ShootingTest, TheArrowKillsTheVorgatInAnyRoomOfItsFlight) {
  struct Case {
    std::uint8_t facing;
    int length, side, vorgatRoom;
  };
  const Case cases[] = {
      {FacingLeft, 1, 0, 2}, {FacingLeft, 5, 0, 15}, {FacingLeft, 4, 0, 6}, {FacingLeft, 3, 1, 4},
      {FacingLeft, 5, 1, 5}, {FacingRight, 2, 1, 8}, {FacingBack, 3, 0, 8}, {FacingBack, 4, 1, 2},
  };
  for (const Case& c : cases) {
    rooms = PlainCave();
    rooms[c.vorgatRoom].Content = Vorgat;
    rooms[3].Content = Pit;  // pits and bats in the way do not stop the arrow
    rooms[14].Content = Bat;
    playerDead = vorgatDead = false;
    Shoot(c.facing, c.length, c.side);
    EXPECT_TRUE(vorgatDead) << int{c.facing} << " " << c.length << " " << c.side;
    EXPECT_FALSE(playerDead) << "a hit never comes back to the shooter";
    EXPECT_EQ(CountOf(rooms, Vorgat), 0);
    EXPECT_EQ(rooms[c.vorgatRoom].Content, Empty);
    EXPECT_TRUE(ShowsText(199, 426, "Good Shot! The Vorgat is dead! Now find your way out."));
  }
}

TEST_F(ShootingTest, AMissMovesTheVorgatToARandomEmptyRoom) {
  struct Case {
    std::uint8_t facing;
    int length, side, vorgatRoom;
  };
  const Case cases[] = {
      {FacingLeft, 1, 0, 14},  // a flight of one room tests only the room ahead
      {FacingLeft, 4, 1, 14},  // the other way round the face
      {FacingLeft, 3, 0, 6},   // one room short
      {FacingRight, 4, 0, 14},
  };
  for (const Case& c : cases) {
    rooms = PlainCave();
    rooms[c.vorgatRoom].Content = Vorgat;
    rooms[9].Content = Pit;
    playerDead = vorgatDead = false;
    PresetDraws({c.length - 1, c.side, 8, 9});  // room 9 is a pit, room 10 is free
    ShootArrow(rooms, 1, 1, 2, 3, c.facing, playerDead, vorgatDead);
    EXPECT_FALSE(vorgatDead) << c.vorgatRoom;
    EXPECT_FALSE(playerDead);
    EXPECT_EQ(rooms[10].Content, Vorgat);
    EXPECT_EQ(rooms[c.vorgatRoom].Content, Empty);
    EXPECT_EQ(CountOf(rooms, Vorgat), 1);
    EXPECT_TRUE(AllOf(StatusLine, DarkGrey));
  }
}

TEST_F(ShootingTest, AMissOfFiveRoomsKillsTheShooter) {
  for (int side = 0; side <= 1; ++side) {
    rooms = PlainCave();
    rooms[20].Content = Vorgat;
    playerDead = vorgatDead = false;
    PresetDraws({4, side, 0});  // the Vorgat moves into the shooter's own room
    ShootArrow(rooms, 1, 1, 2, 3, FacingLeft, playerDead, vorgatDead);
    EXPECT_TRUE(playerDead);
    EXPECT_FALSE(vorgatDead);
    EXPECT_EQ(rooms[1].Content, Vorgat);
    EXPECT_TRUE(AllOf({0, 0, 558, 184}, Red));
    EXPECT_TRUE(ShowsText(180, 185, "You shot yourself; now you're DEAD!", Red));
  }
}

TEST_F(ShootingTest, OnceTheVorgatIsDeadShotsHitNothingAndMoveNothing) {
  rooms[9].Content = Pit;
  rooms[12].Content = Bat;
  const RoomArray before = rooms;
  vorgatDead = true;
  for (int length = 1; length <= 5; ++length) {
    Shoot(FacingLeft, length, length % 2);
    EXPECT_FALSE(playerDead) << length;
    EXPECT_TRUE(vorgatDead);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(rooms[i].Content, before[i].Content) << i;
  }
  EXPECT_TRUE(AllOf({0, 0, 558, 418}, Black)) << "no death screen";
}

TEST_F(ShootingTest, TheShotPlaysTheArrowAndPausesASecond) {
  rooms[20].Content = Vorgat;
  const std::int64_t start = host.NowMs();
  PresetDraws({0, 0, 19});
  ShootArrow(rooms, 1, 1, 2, 3, FacingLeft, playerDead, vorgatDead);
  EXPECT_GE(host.NowMs() - start, 1000);
  EXPECT_TRUE(host.PointerVisible());
}

}  // namespace
