// Recovery copies of unsaved work. The editor's close asks nothing and saves nothing in the
// picture's own file; but when it ends with changes not saved (its close box, the window's
// close, SIGINT or SIGTERM, in a dialog or amid a Load alike), it first keeps the picture as
// a recovery copy in the user's state folder, and `tessaloom --recover` opens the newest
// copy again where it came from.
#pragma once

#include <string>

#include "editor/document.h"

// The recovery copies' folder: $XDG_STATE_HOME/tessaloom, or ~/.local/state/tessaloom where
// XDG_STATE_HOME is not set to an absolute path.
std::string RecoveryFolder();

// Keeps recovery copies in folder from now on (the desktop program; in the browser no copy is
// kept); "" keeps none.
void KeepRecoveryCopies(const std::string& folder);

// As the editor ends: when the picture changed since its last save or load, writes it (as it
// was before a Load under way) through the safe save into the recovery folder as
// NAME-YYYY-MM-DD-HHMMSS.gra, NAME being the picture's name without ".gra" or "untitled",
// beside NAME-YYYY-MM-DD-HHMMSS.gra.from, which holds the path it came from (for an untitled
// picture, its folder with a "/" at the end). One line on stderr names the copy, or says
// why none could be written. Only the 20 newest copies are kept.
void KeepUnsavedWork();
constexpr int KeptRecoveryCopies = 20;

// While a Load draws a picture over the one before, the one before is the last completed
// state: a recovery copy is made of it.
class LoadUnderWay {
 public:
  explicit LoadUnderWay(const PictureCopy& before);
  ~LoadUnderWay();
  LoadUnderWay(const LoadUnderWay&) = delete;
  LoadUnderWay& operator=(const LoadUnderWay&) = delete;
};

// The newest recovery copy in folder: its path, and the folder and name it came from (the name
// empty for an untitled picture). False when there is none.
struct RecoveryCopy {
  std::string path;
  std::string folder;
  std::string name;
};
bool NewestRecoveryCopy(const std::string& folder, RecoveryCopy& copy);

// The copy that this run opened (tessaloom --recover): a save of the picture has put it back,
// and the copy goes.
void OpenedRecoveryCopy(const std::string& path);
void RecoveredWorkSaved();
