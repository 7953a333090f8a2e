// The game program: its start-up, the loop of games and the play-again dialog.
#pragma once

#include <cstdint>

class Host;

// glimmerdeep on a host that its entry made: installs it, gives it the Vorgat as its icon and
// runs the game. Both entries, the desktop's and the browser's, start the game through it.
int RunGlimmerdeep(Host& host, std::uint32_t seed);

// Starts the game's services with the random generator seeded from seed, builds the models,
// plays the title, then plays games until the player declines another. Returns the exit
// status, 0.
int RunGame(std::uint32_t seed);

// The play-again dialog over the screen as it is; true when the answer is No.
bool AskPlayAgain();
