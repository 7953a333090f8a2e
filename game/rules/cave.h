// The cave: a fixed map of 20 rooms, three tunnels to a room, in the shape of a regular
// dodecahedron, and what each room holds in the current game.
#pragma once

#include <array>
#include <cstdint>

// The three neighbours of every room, rows and columns numbered from 1 (row and column 0 are
// unused). The neighbours of each row go round the room in one sense of rotation, the same for
// every room, so that leaving every room by the tunnel after the one came in by walks the rim
// of one pentagonal face.
inline constexpr std::int16_t CaveTable[21][4] = {
    {0, 0, 0, 0},    {0, 2, 5, 6},    {0, 3, 1, 14},   {0, 4, 2, 12},   {0, 5, 3, 10},
    {0, 1, 4, 8},    {0, 1, 7, 15},   {0, 6, 8, 18},   {0, 7, 5, 9},    {0, 8, 10, 19},
    {0, 9, 4, 11},   {0, 10, 12, 20}, {0, 11, 3, 13},  {0, 12, 14, 16}, {0, 13, 2, 15},
    {0, 14, 6, 17},  {0, 13, 17, 20}, {0, 16, 15, 18}, {0, 17, 7, 19},  {0, 18, 9, 20},
    {0, 19, 11, 16},
};

enum RoomContent : std::uint8_t {
  Vorgat = 0,
  Bat = 1,
  Pit = 2,
  Empty = 3,
  Held = 4,  // while a bat is re-placed: the room it leaves, so that it cannot settle there
};

struct RoomRecord {
  std::int16_t Label = 0;  // the number the player sees; the labels of a game are a permutation
  std::array<std::int16_t, 4> Neighbours{};  // positions 1-3, a copy of the room's table row
  RoomContent Content = Empty;
};

// The rooms of a game, numbered 1-20 (slot 0 is unused).
struct RoomArray {
  std::array<RoomRecord, 21> rooms{};
  RoomRecord& operator[](int room) { return rooms[static_cast<std::size_t>(room)]; }
  const RoomRecord& operator[](int room) const { return rooms[static_cast<std::size_t>(room)]; }
};

std::int16_t RandomRoom();  // 1-20, each equally likely
// Draws rooms until an empty one comes up and puts the content there.
void PlaceHazard(RoomArray& rooms, RoomContent content);
// Fresh labels, two pits, two bats and the Vorgat, each in a room of its own.
void NewCave(RoomArray& rooms);
bool HoldsPit(const RoomArray& rooms, int room);
// Everything but the pits is taken out of the cave and two bats and the Vorgat are put back at
// random; any room that is not a pit may receive them, the player's own included.
void ScatterCreatures(RoomArray& rooms);
// The entrance of a game: the lowest-numbered empty room of a new cave.
std::int16_t FindEntrance(const RoomArray& rooms);
