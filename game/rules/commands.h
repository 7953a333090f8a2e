// One game: the player at the entrance, then one command after another from the keys and the
// pointer until the player dies, wins or gives up.
#pragma once

#include "game/rules/cave.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"

// Plays one game in a cave laid out by NewCave, with the arrival view and the panel drawn.
void PlayGame(RoomArray& rooms, std::int16_t& currentRoom);

// Reads the pointer once. A click, completed when the left button comes up, on a mode button
// switches the mode; on the refill cell, the exit cell or the view area it gives a command.
void PointerCommand(char& mode, char& lastKey, bool& buttonWasDown);

// The A command at the entrance: five arrows again, and the bats and the Vorgat scattered
// anew. cleared is the message area that the command's mode clears.
void RefillArrows(RoomArray& rooms, std::int16_t& currentRoom, GameState& state,
                  const Rect& cleared);

// The next character typed, upper-cased. A key without a character (an arrow key, a function
// key) gives 0 followed by its scan code; both are taken here and 0 is returned, so that a
// scan code is never read as a letter.
int ReadCommandKey();

// The command loop's test seam: a watcher that PlayGame calls after every command with the
// game's state. The rules' tests and the soak set one to follow a game command by command;
// the programs never do, and then the loop calls nothing.
using CommandWatcher = void (*)(const GameState& state);
void WatchCommands(CommandWatcher watcher);  // nullptr: none
