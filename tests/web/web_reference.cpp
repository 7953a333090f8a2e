// The frames and cave facts the browser tests check the web host against, from the same game
// on the memory host:
//   web_reference frames SEED N PREFIX  writes PREFIX-arrival.rgb, the screen when the game
//       first waits for a command after a blank skipped the title, and PREFIX-turn.rgb, the
//       N-th frame shown after L was pressed there (640 x 480, 3 bytes a pixel);
//   web_reference pit  prints "SEED KEYS" for the first seed whose cave has a pit one tunnel
//       away, KEYS (LF or RF) being the keys that walk into it.
// Runs in the data folder, where the game finds its pictures.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "game/rules/program.h"

namespace {

constexpr std::int64_t SkipAtMs = 0;
constexpr std::int64_t FirstCommandAtMs = 100'000;  // long after the title's first scene

struct Captured {};  // ends the game once the frame asked for is taken

class ReferenceHost final : public MemoryHost {
 public:
  int captureAfterCommand = 0;  // the frame to keep, counted from the first command; 0: none
  Surface arrival;
  Surface frame;
  int commandFrames = -1;  // frames shown when the first command was taken

  bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) override {
    return Taken(MemoryHost::NextEvent(event, timeoutMicros), event);
  }
  bool WaitEvent(HostEvent& event) override { return Taken(MemoryHost::WaitEvent(event), event); }
  void Present(const Surface& screen) override {
    MemoryHost::Present(screen);
    if (captureAfterCommand > 0 && commandFrames >= 0 &&
        FramesShown() == commandFrames + captureAfterCommand) {
      frame = screen;
      throw Captured{};
    }
  }

 private:
  // Notes the first command: the frames shown until then, and the screen as it stood.
  bool Taken(bool got, const HostEvent& event) {
    if (got && commandFrames < 0 && event.kind == HostEvent::Kind::Key && event.character != ' ') {
      commandFrames = FramesShown();
      arrival = Screen();
    }
    return got;
  }
};

bool WriteRgb(const std::string& path, const Surface& surface) {
  std::ofstream out(path, std::ios::binary);
  for (const std::uint8_t index : surface.pixels) {
    const Rgb& c = Palette[index & 15u];
    const char rgb[3] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

void Play(ReferenceHost& host, std::uint32_t seed) {
  UseHost(host);
  try {
    RunGame(seed);
  } catch (const Captured&) {
  } catch (const ScriptEnded&) {
  }
}

int Frames(std::uint32_t seed, int n, const std::string& prefix) {
  ReferenceHost host;
  host.captureAfterCommand = n;
  host.KeyAt(SkipAtMs, ' ');
  host.KeyAt(FirstCommandAtMs, 'L');
  Play(host, seed);
  if (host.commandFrames < 0 || host.FramesShown() != host.commandFrames + n) {
    std::fputs("the game did not reach the frame asked for\n", stderr);
    return 1;
  }
  return WriteRgb(prefix + "-arrival.rgb", host.arrival) &&
                 WriteRgb(prefix + "-turn.rgb", host.frame)
             ? 0
             : 1;
}

// The fall's tone starts at 1000 Hz; nothing else the game plays after the title does.
bool FallsIntoAPit(std::uint32_t seed, const char* keys) {
  ReferenceHost host;
  host.KeyAt(SkipAtMs, ' ');
  host.KeyAt(FirstCommandAtMs, keys[0]);
  host.KeyAt(FirstCommandAtMs + 10'000, keys[1]);
  Play(host, seed);
  for (const auto& tone : host.Tones()) {
    if (tone.atMs >= FirstCommandAtMs && tone.hz == 1000) return true;
  }
  return false;
}

int Pit() {
  for (std::uint32_t seed = 1; seed < 1000; ++seed) {
    for (const char* keys : {"LF", "RF"}) {
      if (FallsIntoAPit(seed, keys)) {
        std::printf("%u %s\n", seed, keys);
        return 0;
      }
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "frames") == 0) {
    return Frames(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                  std::atoi(argv[3]), argv[4]);
  }
  if (argc == 2 && std::strcmp(argv[1], "pit") == 0) return Pit();
  std::fputs("usage: web_reference frames SEED N PREFIX | web_reference pit\n", stderr);
  return 2;
}
