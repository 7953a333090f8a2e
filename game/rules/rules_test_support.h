// Shared pieces of the rules' tests: a device on the memory host, a cave with plain labels, and
// a way to ask whether a text stands at a place on the screen.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "common/picture/picture.h"
#include "game/rules/cave.h"
#include "game/rules/commands.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/rules/random.h"

// The tests run where the build puts the game's pictures. Where they are not (yet) there, a
// scratch folder with plain dark-grey stand-ins of the right sizes becomes the working folder.
inline void EnsurePictures() {
  static bool done = false;
  if (done || std::filesystem::exists("move.gra")) return;
  done = true;
  const auto dir =
      std::filesystem::temp_directory_path() / ("rules-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  struct Stand {
    const char* name;
    int size;
  };
  const Stand stands[] = {{"refil.gra", 40}, {"exit.gra", 40},  {"arrow.gra", 40},
                          {"pit.gra", 58},   {"bat.gra", 58},   {"shoot.gra", 79},
                          {"move.gra", 80},  {"vorgat.gra", 58}};
  for (const Stand& s : stands) {
    WritePictureFile((dir / s.name).string(), s.size, s.size, [](int, int) { return 8; });
  }
  std::filesystem::current_path(dir);
}

// A cave with every room empty and labelled with its own number, so that a test can place the
// hazards itself and read the room list as room numbers.
inline RoomArray PlainCave() {
  RoomArray rooms;
  for (int i = 1; i <= 20; ++i) {
    rooms[i].Label = static_cast<std::int16_t>(i);
    for (int p = 1; p <= 3; ++p) rooms[i].Neighbours[p] = CaveTable[i][p];
    rooms[i].Content = Empty;
  }
  return rooms;
}

inline int CountOf(const RoomArray& rooms, RoomContent content) {
  int n = 0;
  for (int i = 1; i <= 20; ++i) n += rooms[i].Content == content ? 1 : 0;
  return n;
}

// The pixels of a white text in the 8 x 8 font on a background colour, as DrawText puts them.
struct TextPattern {
  int x = 0, y = 0, width = 0;
  std::vector<std::uint8_t> pixels;
};

// Draws the text at (x, y) to learn its pixels, and puts the screen back as it was. Uses the
// game's text style (the 8 x 8 font, anchored top-left).
inline TextPattern LearnText(int x, int y, std::string_view text, int background = DarkGrey) {
  TextPattern p{x, y, 8 * static_cast<int>(text.size()), {}};
  std::vector<std::uint8_t> before;
  for (int j = y; j < y + 8; ++j)
    for (int i = x; i < x + p.width; ++i) before.push_back(Screen().At(i, j));
  const int colour = GetColour();
  SetFill(1, background);
  FillBar(x, y, x + p.width - 1, y + 7);
  SetColour(White);
  DrawText(x, y, text);
  std::size_t k = 0;
  for (int j = y; j < y + 8; ++j) {
    for (int i = x; i < x + p.width; ++i, ++k) {
      p.pixels.push_back(Screen().At(i, j));
      PutPixel(i, j, before[k]);
    }
  }
  SetColour(colour);
  return p;
}

// Whether the screen shows the text; draws nothing, so it may be asked at any moment.
inline bool Shows(const TextPattern& p) {
  std::size_t k = 0;
  for (int j = p.y; j < p.y + 8; ++j)
    for (int i = p.x; i < p.x + p.width; ++i, ++k)
      if (Screen().At(i, j) != p.pixels[k]) return false;
  return true;
}

// Whether the screen shows exactly this white text at (x, y) on a background colour.
inline bool ShowsText(int x, int y, std::string_view text, int background = DarkGrey) {
  return Shows(LearnText(x, y, text, background));
}

// Whether a rectangle is one colour throughout.
inline bool AllOf(const Rect& r, int colour) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (Screen().At(x, y) != colour) return false;
  return true;
}

// The device on a fresh memory host with the game's screen as a new game shows it: the panel
// drawn from its pictures, the pointer started, the generator seeded.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsurePictures();
    UseHost(host);
    StartGraphics();
    SeedRandom(1);
    PointerStart(Pointer);
    WatchCommands(nullptr);
    SetColour(White);
    SetTextStyle(DefaultFont, 0, 1);
    DrawPanel();
  }
  void TearDown() override { WatchCommands(nullptr); }

  MemoryHost host;
};
