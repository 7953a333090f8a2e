// The soak: a random player plays many whole games through the real program loop, and after
// every command the cave must still be a cave of this game: the pits where they were, two bats,
// at most one Vorgat, and, while the game goes on, nothing in the player's room.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "game/rules/program.h"
#include "game/rules/rules_test_support.h"

namespace soak_run {

struct Soak {
  std::mt19937 player{2024};
  int gamesWanted = 0;
  int gamesPlayed = 0;
  long commands = 0;
  long faults = 0;
  bool commandPending = false;  // input given; the command it ends has not finished yet
  bool gameOver = false;        // the dialog is up
  bool newGame = true;
  char mode = 'M';
  std::array<bool, 21> pits{};
  std::array<int, 4> endings{};  // given up, killed, won, (unused)
  MemoryHost* host = nullptr;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(player); }
};

inline Soak* soak = nullptr;

inline void Fault(const char* what) {
  if (++soak->faults <= 5) ADD_FAILURE() << what << " after command " << soak->commands;
}

// For scenes that stand in for the real ones: the game hides the pointer around every scene
// it plays during a game.
inline void SceneCalled() {
  if (soak != nullptr && soak->host->PointerVisible())
    Fault("a scene plays with the pointer shown");
}

inline void CheckAfterCommand(const GameState& state) {
  Soak& s = *soak;
  ++s.commands;
  s.commandPending = false;
  s.mode = state.Mode;
  int pits = 0, bats = 0, vorgats = 0;
  for (int i = 1; i <= 20; ++i) {
    const RoomContent c = Rooms[i].Content;
    if ((c == Pit) != s.pits[i]) Fault("a pit moved");
    pits += c == Pit;
    bats += c == Bat;
    vorgats += c == Vorgat;
    if (c == Held) Fault("a room is left held");
  }
  if (pits != 2) Fault("not two pits");
  if (bats != 2) Fault("not two bats");
  if (vorgats != (state.VorgatDead ? 0 : 1)) Fault("the Vorgat count is wrong");
  if (CurrentRoom < 1 || CurrentRoom > 20) Fault("the player is outside the cave");
  if (state.Arrows < 0 || state.Arrows > 5) Fault("arrows out of range");
  if (state.LeftTunnel != state.BackTunnel % 3 + 1 || state.RightTunnel != state.LeftTunnel % 3 + 1)
    Fault("the tunnels are not a rotation");
  const bool won = state.VorgatDead && CurrentRoom == state.Entrance;
  s.gameOver = state.LastKey == 'Q' || state.PlayerDead || won;
  if (!s.gameOver && Rooms[CurrentRoom].Content != Empty) Fault("the player waits in a full room");
  if (s.gameOver) ++s.endings[state.PlayerDead ? 1 : won ? 2 : 0];
}

// One input that ends the command wait: a key or a click, sometimes with an ignored key or a
// key without a character before it.
inline void GiveCommand(MemoryHost& h) {
  Soak& s = *soak;
  const std::int64_t t = h.NowMs();
  const int noise = s.Pick(10);
  if (noise == 0) h.KeyAt(t, 'x');
  if (noise == 1) h.ScanKeyAt(t, 0x51);
  const char* const keys = "LRFFFlrfA";
  switch (s.Pick(14)) {
    case 0:
      h.KeyAt(t, s.mode == 'M' ? 'S' : 'M');
      break;
    case 1:
      h.ClickAt(t, 600, s.mode == 'M' ? 120 : 40);  // the other mode's button
      break;
    case 2:
      h.ClickAt(t, s.Pick(126), s.Pick(419));  // the view's left part
      break;
    case 3:
      h.ClickAt(t, 126 + s.Pick(304), s.Pick(419));  // its middle
      break;
    case 4:
      h.ClickAt(t, 430 + s.Pick(129), s.Pick(419));  // its right part
      break;
    case 5:
      if (s.Pick(8) == 0) {
        h.ClickAt(t, 601 + s.Pick(39), 160 + s.Pick(40));  // the refill cell
      } else {
        h.KeyAt(t, 'F');
      }
      break;
    case 6:
      if (s.Pick(40) == 0) {
        h.ClickAt(t, 601 + s.Pick(39), 440 + s.Pick(40));  // the exit cell
      } else {
        h.KeyAt(t, 'R');
      }
      break;
    case 7:
      if (s.Pick(40) == 0) {
        h.KeyAt(t, 'q');
      } else {
        h.KeyAt(t, 'L');
      }
      break;
    default:
      h.KeyAt(t, keys[s.Pick(9)]);
      break;
  }
  s.commandPending = true;
}

inline void OnIdle(MemoryHost& h) {
  Soak& s = *soak;
  if (s.gameOver) {
    ++s.gamesPlayed;
    h.Key(s.gamesPlayed < s.gamesWanted ? (s.Pick(2) ? 'y' : 'Y') : 'n');
    s.gameOver = false;
    s.newGame = true;
    return;
  }
  if (s.commandPending) return;  // an animation's pause, or a click not yet read whole
  if (!h.PointerVisible()) Fault("the pointer is hidden while the game waits");
  if (s.newGame) {
    for (int i = 1; i <= 20; ++i) s.pits[i] = Rooms[i].Content == Pit;
    s.newGame = false;
    s.mode = 'M';
  }
  GiveCommand(h);
}

// Plays the games through RunGame on the host and checks every command; reports the figures.
inline void RunSoak(MemoryHost& host, int games, const char* what) {
  Soak state;
  state.gamesWanted = games;
  state.host = &host;
  soak = &state;
  WatchCommands(CheckAfterCommand);
  host.onIdle = OnIdle;
  host.KeyAt(0, ' ');  // cuts the title short; the first command wait ignores it
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunGame(99), 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(state.gamesPlayed, state.gamesWanted);
  EXPECT_EQ(state.faults, 0);
  EXPECT_GT(state.endings[1], 0) << "some games were lost";
  EXPECT_GT(state.endings[2], 0) << "some games were won";
  std::cout << what << ": " << state.gamesPlayed << " games, " << state.commands << " commands ("
            << state.endings[0] << " given up, " << state.endings[1] << " lost, "
            << state.endings[2] << " won) in " << seconds << " s\n";
  soak = nullptr;
  WatchCommands(nullptr);
}

// The number of games: the environment's GLIMMER_SOAK_GAMES, or the given number.
inline int SoakGames(int games) {
  const char* set = std::getenv("GLIMMER_SOAK_GAMES");
  return set != nullptr ? std::atoi(set) : games;
}

}  // namespace soak_run
