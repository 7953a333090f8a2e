// The program entry of tessaloom in a web browser. Its folder, /tessaloom, lives in the
// browser's storage (the page mounts it before the program starts), so that saved pictures
// survive a reload; its own font is packed with it as a bundled file.
#include <sys/stat.h>
#include <unistd.h>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/host.h"
#include "common/host/web_host.h"
#include "editor/editor.h"

int main() {
  // Emscripten starts a program with the file mode mask 0777, under which a saved picture
  // could not be read again; a desktop session's usual mask is 022.
  umask(022);
  if (chdir("/tessaloom") != 0) return 1;
  RunTessaloom(PageWebHost(), {});
  StopGraphics();  // the page shows that the editor has ended
  return 0;
}
