/*
 * Lays out a new cave and draws random rooms for what lives in it. Rooms are set to Empty before
 * anything is placed, since PlaceHazard looks for Empty rooms.
 */
#include "game/rules/cave.h"

#include "game/rules/random.h"

std::int16_t RandomRoom() { return static_cast<std::int16_t>(Random(20) + 1); }

// At least one room must be Empty, or the loop never ends; a new cave fills five of its 20.
void PlaceHazard(RoomArray& rooms, RoomContent content) {
  std::int16_t room = RandomRoom();
  while (rooms[room].Content != Empty) room = RandomRoom();
  rooms[room].Content = content;
}

void NewCave(RoomArray& rooms) {
  std::array<bool, 21> taken{};
  for (int i = 1; i <= 20; ++i) {
    rooms[i].Content = Empty;
    for (int p = 1; p <= 3; ++p) rooms[i].Neighbours[p] = CaveTable[i][p];
  }
  for (int i = 1; i <= 20; ++i) {
    std::int16_t label = RandomRoom();
    while (taken[label]) label = RandomRoom();
    taken[label] = true;
    rooms[i].Label = label;
  }
  for (int twice = 0; twice < 2; ++twice) {
    PlaceHazard(rooms, Pit);
    PlaceHazard(rooms, Bat);
  }
  PlaceHazard(rooms, Vorgat);
}

bool HoldsPit(const RoomArray& rooms, int room) { return rooms[room].Content == Pit; }

void ScatterCreatures(RoomArray& rooms) {
  for (int i = 1; i <= 20; ++i) {
    if (rooms[i].Content != Pit) rooms[i].Content = Empty;
  }
  PlaceHazard(rooms, Bat);
  PlaceHazard(rooms, Bat);
  PlaceHazard(rooms, Vorgat);
}

// Needs an Empty room to stop at: with five rooms taken, the search ends at room 6 at the latest.
std::int16_t FindEntrance(const RoomArray& rooms) {
  std::int16_t room = 1;
  while (rooms[room].Content != Empty) ++room;
  return room;
}
