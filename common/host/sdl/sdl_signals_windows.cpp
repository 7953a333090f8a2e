// The SDL2 host's ending signals on Windows. A program attached to a console (started from a
// command prompt) is told of Ctrl+C, Ctrl+Break and the console window's close; each asks the
// program to end as SIGINT does on Linux, and so as its close button does: the host notes it,
// the waits hear it through a quit event, and the program ends after the same clean shutdown
// (tone off, window closed), with the status Windows gives a program that Ctrl+C ended
// (STATUS_CONTROL_C_EXIT), as whoever started it expects.
#include <windows.h>

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

volatile LONG ending = 0;  // 1 once an ending event came

// The longest the program has to end in once Windows closes its console; Windows itself ends
// it five seconds after the event.
constexpr DWORD ConsoleCloseMillis = 4000;

// Runs in a thread of its own, which Windows starts for the event.
BOOL WINAPI NoteEndingEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      break;
    default:
      return FALSE;  // a logoff or shutdown: as Windows handles it
  }
  InterlockedExchange(&ending, 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);  // ends a wait for the window system at once
  // Windows ends the program once this returns from a console's close: it is given the time
  // to end as it would, which ends this thread with it.
  if (event == CTRL_CLOSE_EVENT) Sleep(ConsoleCloseMillis);
  return TRUE;
}

void EndAsInterrupted() {
  if (InterlockedCompareExchange(&ending, 0, 0) == 0) return;
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

void NoteEndingSignals() {
  static bool noting = false;
  if (noting) return;
  noting = true;
  SetConsoleCtrlHandler(NoteEndingEvent, TRUE);
  std::atexit(EndAsInterrupted);
}

bool EndingSignalCame() { return InterlockedCompareExchange(&ending, 0, 0) != 0; }

}  // namespace sdl_host
