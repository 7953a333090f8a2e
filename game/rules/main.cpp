// The program entry of glimmerdeep: the options, the folder the game runs in, the window's
// icon, then the game.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "common/cli/command_line.h"
#include "common/files/bundled_files.h"
#include "common/files/regular_file.h"
#include "common/host/host.h"
#include "common/host/sdl/sdl_host.h"
#include "common/picture/picture.h"
#include "game/rules/panel.h"
#include "game/rules/program.h"
#include "game/rules/random.h"

namespace {

// The folder of the game's own pictures and stroked fonts; empty when it cannot be found.
std::string ownFolder;

std::string Usage() {
  return "Usage: glimmerdeep [--data [DIR]] [--seed N] [--scale N] [--fullscreen]\n"
         "A wire-frame cave game: find the Vorgat in a cave of 20 rooms, shoot it with an\n"
         "arrow and get back to the entrance, past two bottomless pits and two bats.\n"
         "\n"
         "Keys (the mouse clicks the same places): L and R turn left and right, F walks\n"
         "through the tunnel ahead (in shoot mode: shoots an arrow into it), S and M switch to\n"
         "shoot and move mode, A takes five arrows again at the entrance, Q gives up the game;\n"
         "Y and N answer the question of another game. A key cuts the title short. F11 or\n"
         "Alt+Enter toggles full screen.\n"
         "\n"
         "Files: the game reads its eight pictures (move.gra, shoot.gra, arrow.gra, refil.gra,\n"
         "exit.gra, vorgat.gra, pit.gra, bat.gra) and its stroked fonts (rowmant.jhf,\n"
         "gothiceng.jhf) from the folder it runs in, and writes nothing. Started in a folder\n"
         "that holds none of them, it runs in its own data folder, and says so. Its own are in\n"
         "  " +
         (ownFolder.empty() ? std::string("(not found)") : ownFolder) +
         "\n"
         "\n"
         "  --data [DIR]  run in DIR, a folder of pictures; without DIR, in the folder above\n"
         "  --seed N      lay the caves out from N (0 to 4294967295) instead of the time of\n"
         "                day: the same N, the same caves\n"
         "  --scale N     open the window at N times 640 x 480 (N from 1 to 8); without it,\n"
         "                at the largest that fits the desktop\n"
         "  --fullscreen  start full screen, the picture at the largest whole scale that fits\n"
         "  --help        print this and exit\n"
         "  --version     print the version and exit\n";
}

// After the report of a picture that cannot be read: which file, why, and where the game's
// own pictures are.
void ExplainPictureFailure(const std::string& name, int error, const char* mark) {
  std::string reason;
  if (std::strcmp(mark, "DrawPicture.Header") == 0) {
    reason = "not a picture file (a header line is no number)";
  } else if (error == 2 || error == 3) {  // a missing file, and one in a missing folder
    reason = std::strerror(ENOENT);
  } else if (error == 21) {  // the numbers of a name that is no regular file
    reason = "a folder, not a picture file";
  } else if (error == 29) {
    reason = "a named pipe or socket, not a picture file";
  } else if (error == 19) {
    reason = "a device, not a picture file";
  } else {
    reason = std::strerror(error);
  }
  const std::string where = ownFolder.empty() ? "the game's own pictures were not found"
                                              : "the game's own pictures are in " + ownFolder;
  std::fprintf(stderr, "glimmerdeep: %s: %s (%s; start it there or with --data)\n", name.c_str(),
               reason.c_str(), where.c_str());
}

// Whether the working folder holds an entry named as any file the game reads by name there.
bool HoldsGameFiles() {
  std::vector<std::string> names = PanelPictureFiles();
  for (const int font : {TriplexFont, GothicFont}) names.emplace_back(StrokedFontFile(font));
  return HoldsAnyOf(".", names);
}

// A seed in decimal digits alone, within 32 bits.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  if (text.empty() || text.size() > 10 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const unsigned long long value = std::stoull(text);
  if (value > std::numeric_limits<std::uint32_t>::max()) return false;
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ownFolder = BundledDataFolder();
  const CommandLine line =
      ParseCommandLine(argc, argv, WithWindowOptions({{}, {"--seed"}, {"--data"}, 0, 0}));
  if (const int status = AnswerCommandLine(line, "glimmerdeep", Usage()); status >= 0) {
    return status;
  }
  WindowOptions window;
  if (const int status = ReadWindowOptions(line, "glimmerdeep", window); status >= 0) {
    return status;
  }
  std::uint32_t seed = 0;
  if (line.Has("--seed") && !ParseSeed(line.options.at("--seed"), seed)) {
    std::fprintf(stderr, "glimmerdeep: --seed %s: the seed is a whole number from 0 to %u\n",
                 line.options.at("--seed").c_str(), std::numeric_limits<std::uint32_t>::max());
    return 2;
  }
  if (line.Has("--data")) {
    const std::string folder =
        line.options.at("--data").empty() ? ownFolder : line.options.at("--data");
    if (folder.empty()) {
      std::fprintf(stderr, "glimmerdeep: --data: the game's own data folder was not found\n");
      return 2;
    }
    std::error_code error;
    std::filesystem::current_path(Utf8Path(folder), error);
    if (error) {
      std::fprintf(stderr, "glimmerdeep: --data %s: %s\n", folder.c_str(), error.message().c_str());
      return 2;
    }
  } else if (!ownFolder.empty() && !HoldsGameFiles()) {
    // A folder with none of the game's files is no folder of pictures (a shell's home, say):
    // the game plays with its own instead of ending as its first game begins. A folder
    // holding any of them is the player's, read as the game has always read it.
    std::error_code error;
    std::filesystem::current_path(Utf8Path(ownFolder), error);
    if (!error) {
      std::fprintf(stderr, "glimmerdeep: no pictures here; playing with the game's own in %s\n",
                   ownFolder.c_str());
    } else {
      std::fprintf(stderr, "glimmerdeep: %s: %s\n", ownFolder.c_str(), error.message().c_str());
    }
  }
  SetPictureFailureNote(ExplainPictureFailure);
  return RunGlimmerdeep(NewSdlHost("glimmerdeep", {window.scale, window.fullScreen}),
                        line.Has("--seed") ? seed : TimeOfDaySeed());
}
