// The SDL2 host's ending signals. SIGINT and SIGTERM ask the program to end as its close
// button does. SDL's own handlers turn them into a quit event, which also ends a wait for the
// window system at once; the host notes which signal it was in a handler of its own, set over
// SDL's and calling it. The program then ends after the same clean shutdown as for its close
// button (tone off, window closed), and as it ends the signal is raised again with its default
// action, so that whoever started it sees it ended by that signal. A signal that was ignored
// when the program started (SIGINT in a shell's background job) stays ignored: SDL leaves it
// alone, and so does the host.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

volatile std::sig_atomic_t endingSignal = 0;  // 0 while no signal asked for the end
std::array<void (*)(int), 2> sdlHandlers{};   // SDL's handlers of SIGINT and SIGTERM

constexpr std::array<int, 2> EndingSignals = {SIGINT, SIGTERM};

void NoteEndingSignal(int signal) {
  endingSignal = signal;
  void (*sdl)(int) = sdlHandlers[signal == SIGINT ? 0 : 1];
  if (sdl != nullptr) sdl(signal);
}

void RaiseEndingSignal() {
  const int signal = endingSignal;
  if (signal == 0) return;
  std::fflush(nullptr);
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

}  // namespace

// After SDL_Init, which has set SDL's handlers where the signals were at their default.
void NoteEndingSignals() {
  static bool noting = false;
  if (noting) return;
  noting = true;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    struct sigaction before {};
    if (sigaction(EndingSignals[i], nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN || (before.sa_flags & SA_SIGINFO) != 0) continue;
    if (before.sa_handler != SIG_DFL) sdlHandlers[i] = before.sa_handler;
    struct sigaction noted {};
    noted.sa_handler = NoteEndingSignal;
    sigemptyset(&noted.sa_mask);
    sigaction(EndingSignals[i], &noted, nullptr);
  }
  std::atexit(RaiseEndingSignal);
}

bool EndingSignalCame() { return endingSignal != 0; }

sigset_t EndingSignalSet() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : EndingSignals) sigaddset(&ending, signal);
  return ending;
}

}  // namespace sdl_host
