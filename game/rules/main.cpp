// The program entry of glimmerdeep.
#include "common/device/sdl_host.h"
#include "game/rules/program.h"
#include "game/rules/random.h"

int main() {
  UseSdlHost("glimmerdeep");
  return RunGame(TimeOfDaySeed());
}
