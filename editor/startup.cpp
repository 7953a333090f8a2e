// The editor's start-up and end: the font, the size prompt on the graphics console, the
// screen, the editing loop until the close box, and the release of the fonts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/device/console.h"
#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/raster_font.h"
#include "common/draw/surface.h"
#include "common/files/bundled_files.h"
#include "common/files/regular_file.h"
#include "common/picture/picture.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/recovery.h"

namespace {

// The console's typed input as one stream of characters, as the format "%d,%d" reads it: a
// line is read (with echo and editing) only when the characters before it are used up, and
// its Enter reads as a line end.
class ConsoleStream {
 public:
  int Peek() {
    while (at_ >= line_.size()) {
      line_ = ConsoleReadLine() + '\n';
      at_ = 0;
    }
    return static_cast<unsigned char>(line_[at_]);
  }
  void Take() { ++at_; }

 private:
  std::string line_;
  std::size_t at_ = 0;
};

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// "%d": white space (line ends included) skipped, an optional sign, then digits. False when
// no digit stands there.
bool ScanConsoleNumber(ConsoleStream& in, int& value) {
  while (IsSpace(in.Peek())) in.Take();
  bool negative = false;
  if (in.Peek() == '-' || in.Peek() == '+') {
    negative = in.Peek() == '-';
    in.Take();
  }
  if (!IsDigit(in.Peek())) return false;
  std::int64_t number = 0;
  while (IsDigit(in.Peek())) {
    number = std::min<std::int64_t>(number * 10 + (in.Peek() - '0'), INT32_MAX);
    in.Take();
  }
  value = static_cast<int>(negative ? -number : number);
  return true;
}

// A picture named with a folder is edited in that folder: the editor runs there, so that the
// names of its dialogs, taken relative to the folder it runs in, reach the picture and its
// neighbours (a desktop names the picture by its absolute path). The picture's name in that
// folder; the name as given when the folder cannot be entered.
std::string EnterPictureFolder(const std::string& path) {
  const std::filesystem::path named = Utf8Path(path);
  if (!named.has_parent_path()) return path;
  std::error_code error;
  std::filesystem::current_path(named.parent_path(), error);
  if (error) {
    Report("cannot run in the folder of " + path + ": " + error.message(), false);
    return path;
  }
  return Utf8String(named.filename());
}

}  // namespace

std::string FontPath(const char* doswin) {
  if (doswin == nullptr || std::strlen(doswin) < 3) return "fonts\\oem10.fon";
  const std::string folder = doswin;
  return folder.size() == 3 ? folder + "oem10.fon" : folder + "\\oem10.fon";
}

std::string OpenablePath(const std::string& dosPath) {
  std::string path = dosPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string EditorFontFile(const char* doswin) {
  if (doswin != nullptr && std::strlen(doswin) >= 3) return OpenablePath(FontPath(doswin));
  std::string bundled = FindBundledFile("fonts/oem10.fon");
  return bundled.empty() ? OpenablePath(FontPath(doswin)) : bundled;
}

void AskPictureSize() {
  StartGraphics();
  // Starting the graphics resets the text style; the editor's texts stay in its own font.
  SelectFont("bt'roman'");
  ClearClip();
  SetTextCursor(10, 20);
  ConsoleWrite("Enter the size of the picture.(x,y) ");
  ConsoleStream in;
  int width = PictureWidth, height = PictureHeight;
  if (ScanConsoleNumber(in, width) && in.Peek() == ',') {
    in.Take();
    ScanConsoleNumber(in, height);
  }
  SetPictureSize(width, height);
  const PictureSize size = CurrentSize();
  if (size.askedWidth > 0) {
    Report("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " is too large: only " + std::to_string(PictureWidth) + " x " +
               std::to_string(PictureHeight) + " is kept, and a save keeps only that",
           false);
  }
}

// The start with a picture file named: no size prompt; the screen drawn for the file's size,
// then the picture drawn into it as a Load draws it.
void StartWithPicture(std::FILE* file, const std::string& name) {
  StartGraphics();
  SelectFont("bt'roman'");
  PictureReader header(file);
  int value = 0, width = PictureWidth, height = PictureHeight;
  if (ScanNumber(header, value) && ScanNumber(header, width)) ScanNumber(header, height);
  std::rewind(file);
  SetPictureSize(width, height);
  ResetDocument();
  // Saved under a name typed into the dialog, a picture whose own name the dialog cannot take
  // goes to another file: the title says so from the start.
  if (!name.empty() && !NameFieldTakes(name)) {
    Report("the Save dialog cannot take the name " + name +
           " (at most 12 characters, no blanks): save under another name");
  }
  DrawEditorScreen();
  LoadOpenedPicture(file, name, false);
}

void ResetEditor() {
  PictureWidth = 40;
  PictureHeight = 40;
  CurrentColour = 0;
  QuitRequested = false;
  AwaitRelease = false;
  ResetDocument();
}

namespace {

// The font, and the title before the first screen; from now on a close request keeps the
// unsaved work as it ends the editor.
void StartEditor() {
  RegisterFonts(EditorFontFile(std::getenv("DOSWIN")));
  SelectFont("bt'roman'");
  UpdateTitle();
  WhenQuitting(KeepUnsavedWork);
}

// The editing loop until the close box, the unsaved work kept, the fonts released.
int EditUntilClosed() {
  UpdateTitle();
  PointerStart();
  while (!QuitRequested) EditStep();
  KeepUnsavedWork();
  WhenQuitting(nullptr);
  FreeFonts();
  return 0;
}

}  // namespace

int RunEditor(const char* fileName) {
  ResetEditor();
  std::FILE* file = nullptr;
  if (fileName != nullptr) {
    std::string reason;
    file = OpenPicture(fileName, reason);
    if (file == nullptr) {
      std::fprintf(stderr, "tessaloom: cannot load %s: %s\n", fileName, reason.c_str());
      return 1;
    }
  }
  StartEditor();
  if (file != nullptr) {
    StartWithPicture(file, EnterPictureFolder(fileName));
    std::fclose(file);
  } else {
    AskPictureSize();
    ShowNewPicture();
  }
  return EditUntilClosed();
}

int RecoverEditor(const std::string& recoveryFolder) {
  ResetEditor();
  RecoveryCopy copy;
  if (!NewestRecoveryCopy(recoveryFolder, copy)) {
    std::fprintf(stderr, "tessaloom: no recovery copy in %s\n", recoveryFolder.c_str());
    return 1;
  }
  std::string reason;
  std::FILE* file = OpenPicture(copy.path, reason);
  if (file == nullptr) {
    std::fprintf(stderr, "tessaloom: cannot load %s: %s\n", copy.path.c_str(), reason.c_str());
    return 1;
  }
  std::error_code error;
  if (!copy.folder.empty()) std::filesystem::current_path(copy.folder, error);
  StartEditor();
  if (error) {
    Report("cannot run in " + copy.folder + ", where " + copy.path +
               " came from: " + error.message() + "; the editor runs where it was started",
           false);
  }
  StartWithPicture(file, copy.name);
  std::fclose(file);
  MarkUnsaved();
  OpenedRecoveryCopy(copy.path);
  Report("opened " + copy.path + " as " + (copy.name.empty() ? "an untitled picture" : copy.name) +
             " in " +
             (error || copy.folder.empty() ? std::string("the folder it was started in")
                                           : copy.folder),
         false);
  return EditUntilClosed();
}
