// The Save and Load dialogs: a modal box in which a file name is typed and OK or Cancel
// pressed, and the file actions behind them. Saving writes the picture from memory safely in
// place of the target, and tells a failure's reason in the dialog's title bar; loading takes
// over the file's size and its pixels into memory, and draws them into the grid and the
// preview as far as the screen reaches.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/device/input.h"
#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "common/files/regular_file.h"
#include "common/files/save_file.h"
#include "common/host/host.h"
#include "common/host/keys.h"
#include "common/picture/picture.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/recovery.h"

namespace {

// The dialog's parts relative to the window origin, as drawn, and its hit zones: a press acts
// only strictly inside a zone (Rect::ContainsStrictly). The name field's zone takes the label
// and the name box together.
constexpr Rect DialogBox{45, 114, 275, 170};
constexpr Rect DialogTitleBar{45, 114, 275, 125};
constexpr Rect DialogCloseBox{45, 114, 56, 125};
constexpr Rect NameBox{140, 129, 270, 140};
constexpr Rect NameField{45, 129, NameBox.x2, NameBox.y2};
constexpr Rect OkButton{69, 145, 135, 167};
constexpr Rect CancelButton{184, 145, 250, 167};

void ShowLabel(int background, int ink) {
  SetColour(background);
  WindowOrigin.FillRectangle({46, 129, 139, 140});
  SetColour(ink);
  WindowOrigin.DrawText(50, 130, "Filename:");
}

// The title bar of the dialog and its title's place; a failed save's reason takes the title's
// place, centred, and is cut to the bar's width.
constexpr Rect DialogTitleArea{57, 115, 274, 124};
constexpr int TitleX = 126;
constexpr int TitleCharacters = (DialogTitleArea.x2 - DialogTitleArea.x1 + 1) / 8;

void ShowDialogTitle(const std::string& title, int x) {
  const PointerHidden hidden;
  SetColour(Blue);
  WindowOrigin.FillRectangle(DialogTitleArea);
  SetColour(White);
  WindowOrigin.DrawText(x, DialogTitleArea.y1, title.c_str());
}

void ShowSaveFailure(const std::string& reason) {
  const std::string text = ("Cannot save: " + reason).substr(0, TitleCharacters);
  const int width = 8 * static_cast<int>(text.size());
  ShowDialogTitle(text,
                  DialogTitleArea.x1 + (DialogTitleArea.x2 - DialogTitleArea.x1 + 1 - width) / 2);
}

// The failure of a name the host does not take.
constexpr const char* BadName = "bad name";

// A failed load in a few words; a failed save is told in the words of the safe save.
std::string LoadFailureReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "no permission";
    case ENOENT:
      return "no such file";
    case ENOTDIR:
      return "no such folder";
    case EISDIR:
      return "is a folder";
    case ESPIPE:
    case ENODEV:
      return "not a regular file";
    case ELOOP:
      return "too many links";
    case EIO:
      return "disk error";
    default:
      return std::strerror(error);
  }
}

// Saves the picture as memory holds it.
int WriteFile(const NameBuffer& name) {
  const PointerHidden hidden;
  const PictureCopy picture = CopyPicture();
  return SaveFileSafely(
      name.data(), EncodePicture(picture.size.width, picture.size.height, picture.bytes.data()));
}

// Reads the header as "%d\n%d\n%d%c": three numbers separated by any white space, then one
// character dropped. Reading stops at the first number that is not there; the sizes keep the
// values read up to there.
void ReadHeader(PictureReader& reader, int& width, int& height) {
  int value = 0;
  if (!ScanNumber(reader, value)) return;
  if (!ScanNumber(reader, value)) return;
  width = value;
  if (!ScanNumber(reader, value)) return;
  height = value;
  reader.Next();
}

// Reads the file's pixels into the picture, then draws them into the grid and the preview as
// far as the screen reaches. The file's rows are read at the file's own width, of which the
// picture keeps the columns it holds; the rows below its height are not read. Past the end of
// the file every pixel takes the last pixel byte read (colour 0 when none was).
void ReadPixels(PictureReader& reader, int fileWidth) {
  const std::size_t width = PictureWidth > 0 ? static_cast<std::size_t>(PictureWidth) : 0;
  const std::size_t height = PictureHeight > 0 ? static_cast<std::size_t>(PictureHeight) : 0;
  std::vector<std::uint8_t> bytes(width * height);
  if (static_cast<std::size_t>(fileWidth) == width || bytes.empty()) {
    ReadPixelBytes(reader, bytes.data(), bytes.size(), HeedCloseRequest);
  } else {
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(fileWidth) - width);
    std::uint8_t last = 1;
    bool ended = false;
    for (std::size_t r = 0; r < height; ++r) {
      std::uint8_t* row = bytes.data() + r * width;
      const std::size_t kept = ended ? 0 : reader.Read(row, width);
      if (kept > 0) last = row[kept - 1];
      std::size_t dropped = 0;
      if (kept == width) dropped = reader.Read(rest.data(), rest.size());
      if (dropped > 0) last = rest[dropped - 1];
      ended = ended || dropped < rest.size();
      std::fill(row + kept, row + width, last);
      HeedCloseRequest();  // a row holds up to 32767 bytes: a close is heard while they are read
    }
  }
  TakePixelBytes(std::move(bytes));
  DrawPictureOnScreen();
}

// Takes over the file's size and draws its picture; the file is open and regular. A size
// above MaxPictureSize is cut to it. The system's error number of a failed read, or 0.
int Load(std::FILE* file) {
  const PointerHidden hidden;
  SetColour(Black);
  FillRectangle(GridFrame());
  PictureReader reader(file);
  int fileWidth = PictureWidth, fileHeight = PictureHeight;
  ReadHeader(reader, fileWidth, fileHeight);
  SetPictureSize(fileWidth, fileHeight);
  SetColour(White);
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  ReadPixels(reader, std::clamp(fileWidth, int{INT16_MIN}, int{INT16_MAX}));
  return reader.Failed() ? reader.Error() : 0;
}

// The dialog loop common to both actions. okAction runs on a press on OK and tells whether
// the dialog is done.
template <typename Action>
void RunDialog(DialogKind kind, Action okAction) {
  NameBuffer name{};
  {
    const PointerHidden hidden;
    DrawFileDialog(kind);
  }
  bool okHeld = false;
  for (bool done = false; !done;) {
    int x = 0, y = 0;
    const bool down = PointerRead(x, y) == 1;
    const Point at = WindowOrigin.Relative({x, y});
    if (down && NameField.ContainsStrictly(at)) {
      const PointerHidden hidden;
      ShowLabel(Blue, White);
      EnterFileName(name, NameLength, 141, 130);
      ShowLabel(White, Black);
    }
    if (down && (CancelButton.ContainsStrictly(at) || DialogCloseBox.ContainsStrictly(at))) {
      done = true;
    }
    // A press on OK that failed is not tried again while it is held: the screen would show
    // nothing new, and the reason is told once.
    const bool onOk = down && OkButton.ContainsStrictly(at);
    if (onOk && !okHeld) {
      done = okAction(name);
      UpdateTitle();
    }
    okHeld = onOk;
  }
  // Keys typed while the dialog was open (a shortcut pressed again, say) are not commands.
  FlushKeys();
  AwaitRelease = true;
}

}  // namespace

void DrawFileDialog(DialogKind kind) {
  SetColour(White);
  WindowOrigin.FillRectangle(DialogBox);
  SetColour(Black);
  WindowOrigin.DrawRectangle(DialogBox);
  WindowOrigin.DrawRectangle(DialogTitleBar);
  WindowOrigin.DrawRectangle(NameBox);
  SetColour(Blue);
  WindowOrigin.FillRectangle({57, 115, 274, 124});
  DrawButtonBox(DialogCloseBox);
  DrawButtonBox(OkButton);
  DrawButtonBox(CancelButton);
  SetColour(Black);
  WindowOrigin.DrawRectangle({48, 119, 53, 121});
  SetColour(White);
  WindowOrigin.DrawRectangle({49, 120, 52, 120});
  WindowOrigin.DrawText(126, 115, kind == DialogKind::Save ? "Save File" : "Load File");
  SetColour(Black);
  WindowOrigin.DrawText(50, 130, "Filename:");
  WindowOrigin.DrawText(93, 151, "OK");
  WindowOrigin.DrawText(194, 151, "Cancel");
}

void EnterFileName(NameBuffer& buffer, int maximum, int x, int y) {
  maximum = std::min(maximum, NameLength);
  // Keys typed before the entry began (while painting, say) are not part of the name.
  FlushKeys();
  SetColour(Black);
  int n = 0;
  buffer[0] = 0;
  while (n < maximum) {
    const int key = ReadKey();
    if (key == EnterKey) break;
    if (key == SpaceKey) continue;
    if (key == BackspaceKey) {
      if (n == 0) continue;
      SetColour(White);
      WindowOrigin.FillRectangle({x + 8 * (n - 1), y, x + 8 * n, y + 10});
      SetColour(Black);
      buffer[static_cast<std::size_t>(--n)] = 0;
      continue;
    }
    // Only printable characters make a name: a key without a character goes whole, its scan
    // code with it (an arrow would type "K"), and a control character (Ctrl+S, Ctrl+Z and the
    // other shortcuts among them) or one above 126 is dropped.
    if (key == 0) {
      ReadKey();
      continue;
    }
    if (!IsPrintableKey(key)) continue;
    buffer[static_cast<std::size_t>(n++)] = static_cast<char>(key);
    buffer[static_cast<std::size_t>(n)] = 0;
    WindowOrigin.DrawText(x, y, buffer.data());
  }
  buffer[static_cast<std::size_t>(n)] = 0;
}

bool NameFieldTakes(const std::string& name) {
  return !name.empty() && name.size() <= NameLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
}

void SavePicture() {
  bool failureShown = false;
  RunDialog(DialogKind::Save, [&failureShown](const NameBuffer& name) {
    ClearNote();
    if (failureShown) ShowDialogTitle("Save File", TitleX);
    failureShown = false;
    // A name the host does not take is not tried: in the browser, one that would leave the
    // folder the browser keeps.
    const bool nameTaken = name[0] == 0 || CurrentHost().TakesFileName(name.data());
    const int error = nameTaken ? WriteFile(name) : EINVAL;
    if (error == 0) {
      FileSaved(name.data());
      RecoveredWorkSaved();
      return true;
    }
    const std::string reason = name[0] == 0 ? "no name given"
                               : !nameTaken ? BadName
                                            : SaveFailureReason(error);
    Report("cannot save " + std::string(name.data()) + ": " + reason);
    ShowSaveFailure(reason);
    failureShown = true;
    return false;
  });
  // The dialog stays on the screen as it was drawn.
  if (failureShown) ShowDialogTitle("Save File", TitleX);
  const PointerHidden hidden;
  RepaintGrid();
}

void LoadOpenedPicture(std::FILE* file, const std::string& name, bool asStep) {
  PictureCopy before;
  if (asStep) before = CopyPicture();
  int error = 0;
  if (asStep) {
    const LoadUnderWay underWay(before);  // the last complete picture until the Load ends
    error = Load(file);
  } else {
    error = Load(file);
  }
  if (asStep) RecordWholeChange(before, CopyPicture());
  FileMatches(name);
  if (error != 0) Report("cannot load all of " + name + ": " + std::strerror(error));
  const PictureSize size = CurrentSize();
  if (size.askedWidth > 0) {
    Report(name + " is " + std::to_string(size.askedWidth) + " x " +
               std::to_string(size.askedHeight) + ", too large to keep: only " +
               std::to_string(PictureWidth) + " x " + std::to_string(PictureHeight) +
               " is kept, and a save keeps only that",
           false);
  }
}

std::FILE* OpenPicture(const std::string& name, std::string& reason) {
  int error = 0;
  const int descriptor = OpenRegularFile(name.c_str(), error);
  std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
  if (descriptor >= 0 && file == nullptr) {
    error = errno;
    close(descriptor);
  }
  if (file == nullptr) reason = LoadFailureReason(error);
  return file;
}

void LoadPicture() {
  bool loaded = false;
  RunDialog(DialogKind::Load, [&loaded](const NameBuffer& name) {
    ClearNote();
    std::string reason = BadName;
    std::FILE* file =
        CurrentHost().TakesFileName(name.data()) ? OpenPicture(name.data(), reason) : nullptr;
    if (file == nullptr) {
      Report("cannot load " + std::string(name.data()) + ": " + reason);
      return false;
    }
    LoadOpenedPicture(file, name.data(), true);
    std::fclose(file);
    loaded = true;
    return true;
  });
  if (!loaded) {
    const PointerHidden hidden;
    RepaintGrid();
  }
}
