/*
 * Checks the fixed map and the random filling of the cave. The map tests walk CaveTable itself;
 * the others build caves with NewCave, change them with ScatterCreatures or PlaceHazard, and count
 * what the rooms hold. Fixed seeds keep the random tests repeatable, and PresetDraws is used where
 * one exact draw matters.
 */
#include "game/rules/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "game/rules/random.h"

namespace {

// Slot 0 is left out: it is no room, yet its default content is Empty and would add one to that
// count.
int CountOf(const RoomArray& rooms, RoomContent content) {
  int n = 0;
  for (int i = 1; i <= 20; ++i) n += rooms[i].Content == content ? 1 : 0;
  return n;
}

TEST(CaveTableTest, EveryTunnelIsListedAtBothEndsBetweenDistinctRooms) {
  for (int room = 1; room <= 20; ++room) {
    const auto* row = CaveTable[room];
    EXPECT_NE(row[1], row[2]) << room;
    EXPECT_NE(row[2], row[3]) << room;
    EXPECT_NE(row[1], row[3]) << room;
    for (int p = 1; p <= 3; ++p) {
      const int other = row[p];
      ASSERT_GE(other, 1);
      ASSERT_LE(other, 20);
      EXPECT_NE(other, room);
      const auto* back = CaveTable[other];
      EXPECT_TRUE(back[1] == room || back[2] == room || back[3] == room)
          << room << " -> " << other << " is not listed back";
    }
  }
}

// Leaving every room by the tunnel after the entry tunnel (or the one after that) walks the rim
// of one face: back at the start after exactly five tunnels, and not before.
TEST(CaveTableTest, TurningTheSameWayEveryRoomWalksAPentagon) {
  // From room 1 by its first tunnel, the walk with turn 1 goes 1, 2, 14, 15, 6 and back to 1,
  // which makes five tunnels.
  for (int turn = 1; turn <= 2; ++turn) {
    for (int start = 1; start <= 20; ++start) {
      for (int first = 1; first <= 3; ++first) {
        int previous = start;
        int room = CaveTable[start][first];
        std::set<int> seen{start};
        int tunnels = 1;
        // The limit of ten ends the walk if a wrong table never leads back to the start; the count
        // check below then fails.
        while (room != start && tunnels < 10) {
          EXPECT_TRUE(seen.insert(room).second) << "room " << room << " visited twice";
          // Finds the column of the tunnel just used. The search has no bound of its own and
          // relies on every tunnel being listed at both ends, which the test above checks.
          int entry = 1;
          while (CaveTable[room][entry] != previous) ++entry;
          // One step round the row takes column 1 to 2, 2 to 3 and 3 to 1. Two steps are the same
          // as one step the other way, so the second turn walks the faces in the opposite sense.
          const int leave = turn == 1 ? entry % 3 + 1 : (entry % 3 + 1) % 3 + 1;
          previous = room;
          room = CaveTable[room][leave];
          ++tunnels;
        }
        EXPECT_EQ(tunnels, 5) << "turn " << turn << " from " << start << " by " << first;
      }
    }
  }
}

TEST(NewCaveTest, EveryCaveHoldsTwoPitsTwoBatsAndTheVorgatWithPermutedLabels) {
  SeedRandom(7);
  for (int game = 0; game < 2000; ++game) {
    RoomArray rooms;
    NewCave(rooms);
    EXPECT_EQ(CountOf(rooms, Pit), 2);
    EXPECT_EQ(CountOf(rooms, Bat), 2);
    EXPECT_EQ(CountOf(rooms, Vorgat), 1);
    EXPECT_EQ(CountOf(rooms, Empty), 15);
    std::array<int, 21> labelSeen{};
    for (int i = 1; i <= 20; ++i) {
      // Asserted, not merely expected, because the label is used as an index two lines further on.
      ASSERT_GE(rooms[i].Label, 1);
      ASSERT_LE(rooms[i].Label, 20);
      ++labelSeen[rooms[i].Label];
      for (int p = 1; p <= 3; ++p) EXPECT_EQ(rooms[i].Neighbours[p], CaveTable[i][p]);
    }
    // Twenty labels each seen exactly once make a permutation; slot 0 is skipped because no label
    // is 0.
    EXPECT_EQ(std::count(labelSeen.begin() + 1, labelSeen.end(), 1), 20);
  }
}

// With no room Empty at the start, PlaceHazard could never finish unless NewCave resets the
// contents first.
TEST(NewCaveTest, CaveIsLaidOutAfreshOverTheRecordsOfTheLastGame) {
  SeedRandom(3);
  RoomArray rooms;
  for (int i = 1; i <= 20; ++i) rooms[i].Content = Pit;  // whatever the last game left
  NewCave(rooms);
  EXPECT_EQ(CountOf(rooms, Pit), 2);
  EXPECT_EQ(CountOf(rooms, Empty), 15);
}

TEST(NewCaveTest, LabelsAndHazardPlacesDifferFromGameToGame) {
  SeedRandom(11);
  std::set<std::array<int, 21>> labelings, layouts;
  for (int game = 0; game < 50; ++game) {
    RoomArray rooms;
    NewCave(rooms);
    std::array<int, 21> labels{}, contents{};
    for (int i = 1; i <= 20; ++i) labels[i] = rooms[i].Label, contents[i] = rooms[i].Content;
    labelings.insert(labels);
    layouts.insert(contents);
  }
  // Labels have 20! possible orders, so a repeat within 50 games would point to a fault in the
  // shuffling. The hazards have far fewer layouts, 465120, and the bound for them leaves room for
  // a few repeats.
  EXPECT_EQ(labelings.size(), 50u);
  EXPECT_GT(layouts.size(), 45u);
}

TEST(EntranceTest, EntranceIsTheLowestNumberedEmptyRoom) {
  SeedRandom(5);
  int roomOneEmpty = 0, roomOneTaken = 0;
  for (int game = 0; game < 2000; ++game) {
    RoomArray rooms;
    NewCave(rooms);
    const int entrance = FindEntrance(rooms);
    EXPECT_EQ(rooms[entrance].Content, Empty);
    for (int i = 1; i < entrance; ++i) EXPECT_NE(rooms[i].Content, Empty);
    if (rooms[1].Content == Empty) {
      EXPECT_EQ(entrance, 1);
      ++roomOneEmpty;
    } else {
      EXPECT_GT(entrance, 1);
      ++roomOneTaken;
    }
  }
  // Both kinds of cave came up, so both branches above were tried.
  EXPECT_GT(roomOneEmpty, 0);
  EXPECT_GT(roomOneTaken, 0);
}

// The same cave is refilled again and again, so creatures left over from an earlier refill would
// push the counts above two bats and one Vorgat.
TEST(ScatterCreaturesTest, PitsStayAndTheCreaturesLandAnywhereElse) {
  SeedRandom(9);
  RoomArray rooms;
  NewCave(rooms);
  std::array<bool, 21> pit{};
  for (int i = 1; i <= 20; ++i) pit[i] = rooms[i].Content == Pit;
  const int player = FindEntrance(rooms);
  int creatureInPlayerRoom = 0;
  for (int refill = 0; refill < 2000; ++refill) {
    ScatterCreatures(rooms);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(rooms[i].Content == Pit, pit[i]) << i;
    EXPECT_EQ(CountOf(rooms, Bat), 2);
    EXPECT_EQ(CountOf(rooms, Vorgat), 1);
    EXPECT_EQ(CountOf(rooms, Empty), 15);
    // Three creatures share the 18 rooms without a pit, so the player's room should receive one in
    // about a sixth of the refills.
    creatureInPlayerRoom += rooms[player].Content != Empty ? 1 : 0;
  }
  EXPECT_GT(creatureInPlayerRoom, 0);
}

// Taken rooms are passed over and keep what they hold; the draws are one less than the room
// numbers.
TEST(PlaceHazardTest, TakesTheFirstEmptyRoomDrawn) {
  RoomArray rooms;
  for (int i = 1; i <= 20; ++i) rooms[i].Content = Empty;
  rooms[4].Content = Pit;
  rooms[9].Content = Bat;
  PresetDraws({3, 8, 16});  // rooms 4 and 9 are taken, room 17 is free
  PlaceHazard(rooms, Vorgat);
  EXPECT_EQ(rooms[17].Content, Vorgat);
  EXPECT_EQ(rooms[4].Content, Pit);
  EXPECT_EQ(rooms[9].Content, Bat);
  EXPECT_TRUE(HoldsPit(rooms, 4));
  EXPECT_FALSE(HoldsPit(rooms, 17));
}

}  // namespace
