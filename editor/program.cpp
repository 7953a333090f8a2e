// tessaloom's set-up over the host its entry made: the desktop's window (main.cpp) or the
// browser's page (web/editor_main.cpp).
#include "common/host/host.h"
#include "common/picture/picture_data.h"
#include "editor/editor.h"
#include "editor/recovery.h"

int RunTessaloom(Host& host, const EditorStart& start) {
  UseHost(host);
  const PictureData icon = PalettePicture(64);  // the window's icon, or the page's
  host.SetIcon(icon.colours.data(), icon.width, icon.height);
  if (!start.recoveryFolder.empty()) KeepRecoveryCopies(start.recoveryFolder);
  if (start.recover) return RecoverEditor(start.recoveryFolder);
  return RunEditor(start.fileName);
}
