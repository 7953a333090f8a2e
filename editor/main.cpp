// The program entry of tessaloom: the options, the window's icon, then the editor in a
// desktop window, which never sounds a tone. "tessaloom NAME.gra" starts with that picture
// loaded, "tessaloom --recover" with the newest recovery copy of unsaved work.
#include <cstdio>
#include <string>

#include "common/cli/command_line.h"
#include "common/files/bundled_files.h"
#include "common/host/host.h"
#include "common/host/sdl/sdl_host.h"
#include "editor/editor.h"
#include "editor/recovery.h"

namespace {

// The text is put together at run time because it names two places that depend on the system: the
// recovery folder and the bundled font, shown as "(not found)" when the lookup returns an empty
// path.
std::string Usage() {
  const std::string font = FindBundledFile("fonts/oem10.fon");
  return "Usage: tessaloom [--scale N] [--fullscreen] [NAME.gra]\n"
         "       tessaloom [--scale N] [--fullscreen] --recover\n"
         "A pixel-picture editor for the 16-colour pictures (.gra files) of glimmerdeep.\n"
         "\n"
         "It first asks for the picture's size: type WIDTH,HEIGHT and Enter (40,40, say);\n"
         "with NAME.gra it starts with that picture loaded instead.\n"
         "Then press the left mouse button on a palette swatch to pick its colour and on the\n"
         "grid to paint; the buttons at the top left are Clear, Grid, Save and Load. In the\n"
         "Save and Load dialogs click Filename:, type the name (up to 12 characters) and\n"
         "Enter, then OK or Cancel (Ctrl+S and Ctrl+O open them too). Ctrl+Z undoes and\n"
         "Ctrl+Y redoes. The window's close box ends the editor without a question; a picture\n"
         "not saved is first kept as a recovery copy (the 20 newest are kept) in\n"
         "  " +
         RecoveryFolder() +
         "\n"
         "($XDG_STATE_HOME/tessaloom where that is set); --recover opens the newest.\n"
         "F11 or Alt+Enter toggles full screen.\n"
         "\n"
         "Files: pictures are saved and loaded by name in the folder the editor runs in.\n"
         "Environment: DOSWIN names the folder of the raster font oem10.fon the texts are\n"
         "drawn in; without it the editor's own is used:\n"
         "  " +
         (font.empty() ? std::string("(not found)") : font) +
         "\n"
         "\n"
         "  --recover     open the newest recovery copy where its picture came from, under its\n"
         "                name, marked changed so that Save puts it back\n"
         "  --scale N     open the window at N times 640 x 480 (N from 1 to 8); without it,\n"
         "                at the largest that fits the desktop\n"
         "  --fullscreen  start full screen, the picture at the largest whole scale that fits\n"
         "  --help        print this and exit\n"
         "  --version     print the version and exit\n";
}

}  // namespace

// Options are settled in stages, each able to end the program with its own exit status, and the
// host is made only once all of them have passed. The editor's result then becomes the exit
// status.
int main(int argc, char** argv) {
  const CommandLine line =
      ParseCommandLine(argc, argv, WithWindowOptions({{"--recover"}, {}, {}, 0, 1}));
  // A status of 0 or more ends the program here, so success counts as an answer too; only a
  // negative one lets the start go on. Usage() is evaluated on every start, since it is an
  // argument of the call.
  if (const int status = AnswerCommandLine(line, "tessaloom", Usage()); status >= 0) return status;
  WindowOptions window;
  // Fills in the scale and full-screen choice that the host is made with below, under the same
  // rule for the status.
  if (const int status = ReadWindowOptions(line, "tessaloom", window); status >= 0) return status;
  // Both choose the picture to start with, so the pair is refused with status 2 instead of one
  // silently winning.
  if (line.Has("--recover") && !line.names.empty()) {
    std::fprintf(stderr, "tessaloom: --recover opens the newest recovery copy: name no picture\n");
    return 2;
  }
  EditorStart start;
  // The pointer borrows the text held by line, which must stay alive and unchanged until
  // RunTessaloom returns. Null leads to the size prompt.
  start.fileName = line.names.empty() ? nullptr : line.names.front().c_str();
  // Set on every start, not just with --recover, because this is also where the running editor
  // keeps unsaved work; an empty folder would mean keeping none.
  start.recoveryFolder = RecoveryFolder();
  start.recover = line.Has("--recover");
  return RunTessaloom(NewSdlHostWithoutSound("tessaloom", {window.scale, window.fullScreen}),
                      start);
}
