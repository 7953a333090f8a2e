// Pointer, keyboard, tone and time, as both programs poll them in their one thread.
#pragma once

#include <cstdint>

// The game's one pointer record.
struct PointerState {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool leftDown = false;
  bool shown = false;
};

// Game form: ranges 0-640 x 0-480, pointer shown; clears leftDown and sets shown in every
// case. Returns whether a pointer service answered.
bool PointerStart(PointerState& pointer);
// Editor form: ranges 0-1023 x 0-767, pointer shown. Returns whether a service answered.
bool PointerStart();

void PointerRead(PointerState& pointer);    // game: fills x, y and leftDown
int PointerRead(int& x, int& y);            // editor: 1 when the left button is down, else 0
void PointerToggle(PointerState& pointer);  // game: hide when shown, else show; flips shown
void PointerShow(bool on);                  // editor: one show (on) or one hide (off)
void PointerHideWithin(int x1, int y1, int x2, int y2);  // hidden while inside, until the next show

// The pointer's paired calls as scope guards, each making the first call when it is made and
// the second when its scope ends: the game's toggle that hides the pointer while it draws and
// toggles it back, the editor's hide and show, and its hide within a rectangle and show.
class PointerToggled {
 public:
  explicit PointerToggled(PointerState& pointer) : pointer_(pointer) { PointerToggle(pointer_); }
  ~PointerToggled() { PointerToggle(pointer_); }
  PointerToggled(const PointerToggled&) = delete;
  PointerToggled& operator=(const PointerToggled&) = delete;

 private:
  PointerState& pointer_;
};

class PointerHidden {
 public:
  PointerHidden() { PointerShow(false); }
  ~PointerHidden() { PointerShow(true); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

class PointerHiddenWithin {
 public:
  PointerHiddenWithin(int x1, int y1, int x2, int y2) { PointerHideWithin(x1, y1, x2, y2); }
  ~PointerHiddenWithin() { PointerShow(true); }
  PointerHiddenWithin(const PointerHiddenWithin&) = delete;
  PointerHiddenWithin& operator=(const PointerHiddenWithin&) = delete;
};

bool KeyWaiting();
// Whether a key already taken from the host waits in the queue; unlike KeyWaiting it never
// polls, so a loop that polls the pointer can look at the keys for nothing.
bool KeyQueued();
// The next key's character, waiting when none is queued; a key without a character gives 0
// and, on the next call, its scan code.
int ReadKey();
int UpperCase(int ch);  // a-z become A-Z, all else unchanged

void Tone(int hz);  // 18 and below are ignored
void ToneOff();
// Waits ms milliseconds, showing the screen first. Pauses in a row keep the clock: each ends
// ms after the previous one's end, so that what the program does between them counts inside
// them, until the program waits for its user or falls more than a pause behind (input.cpp).
void Delay(int ms);

// Empties the key queue (the editor, before a name entry).
void FlushKeys();

// Ends the program at once, as its close button does, when a close request is waiting; every
// other event stays where it is. Long reads call it now and then, so that a close is heard
// while they take no input.
void HeedCloseRequest();
