// The Save and Load dialogs: a modal box in which a file name is typed and OK or Cancel
// pressed, and the file actions behind them. Saving writes the picture, read back from the
// preview, through a new file renamed over the target; loading takes over the file's size
// and draws its pixels into the grid and the preview.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/device/input.h"
#include "common/device/surface.h"
#include "common/picture/picture.h"
#include "editor/editor.h"

namespace {

constexpr int Enter = 13;
constexpr int Backspace = 8;
constexpr int Space = 32;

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

void Rectangle(int x1, int y1, int x2, int y2) {
  DrawRectangle(OX + x1, OY + y1, OX + x2, OY + y2);
}
void Rectangle(const Rect& r) { Rectangle(r.x1, r.y1, r.x2, r.y2); }
void Fill(int x1, int y1, int x2, int y2) { FillRectangle(OX + x1, OY + y1, OX + x2, OY + y2); }
void Fill(const Rect& r) { Fill(r.x1, r.y1, r.x2, r.y2); }
void Text(int x, int y, const char* text) { DrawText(OX + x, OY + y, text); }

void ShowLabel(int background, int ink) {
  SetColour(background);
  Fill(46, 129, 139, 140);
  SetColour(ink);
  Text(50, 130, "Filename:");
}

int PreviewColour(int column, int row) { return GetPixel(PreviewX(column), PreviewY(row)); }

// Writes the picture; false when the file could not be written whole, the target then
// being as it was.
bool WriteFile(const NameBuffer& name) {
  const PointerHidden hidden;
  return WritePictureFile(name.data(), PictureWidth, PictureHeight, PreviewColour);
}

// Opens a picture file for reading; a folder or anything else that is no regular file counts
// as a file that cannot be opened.
std::FILE* OpenForLoading(const NameBuffer& name) {
  std::FILE* file = std::fopen(name.data(), "rb");
  if (file == nullptr) return nullptr;
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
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

// Draws the file's pixels into the grid and the preview. The file's rows are read at the
// file's own width; only the columns and rows the picture holds are kept. Past the end of the
// file every pixel takes the colour of the last pixel byte read.
void ReadPixels(PictureReader& reader, int fileWidth) {
  int byte = 1;
  bool ended = false;
  for (int r = 0; r < PictureHeight; ++r) {
    for (int c = 0; c < std::max(fileWidth, PictureWidth); ++c) {
      if (!ended) {
        const int next = reader.Next();
        if (next == PictureReader::End) {
          ended = true;
        } else {
          byte = next;
        }
      }
      if (c >= PictureWidth) {
        if (ended) break;
        continue;
      }
      SetColour(byte - 1);
      FillCell(c, r);
      PutPixel(PreviewX(c), PreviewY(r), GetColour());
    }
  }
}

// Takes over the file's size and draws its picture; the file is open and regular.
void Load(std::FILE* file) {
  const PointerHidden hidden;
  SetColour(0);
  FillRectangle(GridFrame());
  PictureReader reader(file);
  int fileWidth = PictureWidth, fileHeight = PictureHeight;
  ReadHeader(reader, fileWidth, fileHeight);
  SetPictureSize(fileWidth, fileHeight);
  fileWidth = std::clamp(fileWidth, int{INT16_MIN}, int{INT16_MAX});
  SetColour(15);
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  ReadPixels(reader, fileWidth);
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
  for (bool done = false; !done;) {
    int x = 0, y = 0;
    const bool down = PointerRead(x, y) == 1;
    const Point at{x - OX, y - OY};
    if (down && NameField.ContainsStrictly(at)) {
      const PointerHidden hidden;
      ShowLabel(1, 15);
      EnterFileName(name, NameLength, 141, 130);
      ShowLabel(15, 0);
    }
    if (down && (CancelButton.ContainsStrictly(at) || DialogCloseBox.ContainsStrictly(at))) {
      done = true;
    }
    if (down && OkButton.ContainsStrictly(at) && okAction(name)) done = true;
  }
  AwaitRelease = true;
}

}  // namespace

void DrawFileDialog(DialogKind kind) {
  SetColour(15);
  Fill(DialogBox);
  SetColour(0);
  Rectangle(DialogBox);
  Rectangle(DialogTitleBar);
  Rectangle(NameBox);
  SetColour(1);
  Fill(57, 115, 274, 124);
  DrawButtonBox(DialogCloseBox);
  DrawButtonBox(OkButton);
  DrawButtonBox(CancelButton);
  SetColour(0);
  Rectangle(48, 119, 53, 121);
  SetColour(15);
  Rectangle(49, 120, 52, 120);
  Text(126, 115, kind == DialogKind::Save ? "Save File" : "Load File");
  SetColour(0);
  Text(50, 130, "Filename:");
  Text(93, 151, "OK");
  Text(194, 151, "Cancel");
}

void EnterFileName(NameBuffer& buffer, int maximum, int x, int y) {
  maximum = std::min(maximum, NameLength);
  // Keys typed before the entry began (while painting, say) are not part of the name.
  FlushKeys();
  SetColour(0);
  int n = 0;
  buffer[0] = 0;
  while (n < maximum) {
    const int key = ReadKey();
    if (key == Enter) break;
    if (key == Space) continue;
    if (key == Backspace) {
      if (n == 0) continue;
      SetColour(15);
      Fill(x + 8 * (n - 1), y, x + 8 * n, y + 10);
      SetColour(0);
      buffer[static_cast<std::size_t>(--n)] = 0;
      continue;
    }
    buffer[static_cast<std::size_t>(n++)] = static_cast<char>(key);
    buffer[static_cast<std::size_t>(n)] = 0;
    Text(x, y, buffer.data());
  }
  buffer[static_cast<std::size_t>(n)] = 0;
}

void SavePicture() {
  RunDialog(DialogKind::Save, [](const NameBuffer& name) { return WriteFile(name); });
  const PointerHidden hidden;
  RepaintGrid();
}

void LoadPicture() {
  bool loaded = false;
  RunDialog(DialogKind::Load, [&loaded](const NameBuffer& name) {
    std::FILE* file = OpenForLoading(name);
    if (file == nullptr) return false;
    Load(file);
    std::fclose(file);
    loaded = true;
    return true;
  });
  if (!loaded) {
    const PointerHidden hidden;
    RepaintGrid();
  }
}
