// The program entry of tessaloom: the editor in a desktop window.
#include "common/device/sdl_host.h"
#include "editor/editor.h"

int main() {
  UseSdlHost("tessaloom");
  RunEditor();
  return 0;
}
