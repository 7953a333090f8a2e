// The program entry of tessaloom in a web browser. Its folder, /tessaloom, lives in the
// browser's storage (the page mounts it before the program starts), so that saved pictures
// survive a reload. Its raster font is packed with it in /bundled/fonts, found through
// DOSWIN as any other font folder would be.
#include <unistd.h>

#include <cstdlib>

#include "common/device/web_host.h"
#include "common/device/surface.h"
#include "editor/editor.h"

int main() {
  if (chdir("/tessaloom") != 0) return 1;
  setenv("DOSWIN", "/bundled/fonts", 0);
  UseWebHost();
  RunEditor();
  StopGraphics();
  return 0;
}
