// The document: the picture's pixels in memory, its file, the window title, and the undo
// history kept as the cells that changed or, for a change of the whole picture, the picture
// before and after.
#include "editor/document.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <utility>

#include "common/device/input.h"
#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "common/host/host.h"
#include "editor/editor.h"

namespace {

struct Document {
  std::string fileName;                 // last saved or loaded; empty before
  int askedWidth = 0, askedHeight = 0;  // a size too large to keep; 0 when none
  std::vector<std::uint8_t> bytes;      // PictureWidth x PictureHeight pixel bytes, row by row
  std::string note;                     // the last failure or warning, until a save or load
  std::string title;                    // the title last set
  bool titleSet = false;
};

// A change to one pixel, by its place in the picture.
struct CellChange {
  std::uint32_t index;
  std::uint8_t before, after;
};

// One step of the history: the cells that changed, or the whole picture before and after (a
// Clear, a Load).
struct Step {
  std::uint64_t id = 0;
  int width = 0;  // the picture's width, for the cells' places
  std::vector<CellChange> cells;
  bool whole = false;
  PictureCopy before, after;
  bool Empty() const { return cells.empty() && !whole; }
  std::size_t Bytes() const {
    return cells.size() * sizeof(CellChange) + before.bytes.size() + after.bytes.size();
  }
};

// The oldest steps go once the history holds more than MaxSteps, or more bytes than
// MaxHistoryBytes, which only whole changes of pictures thousands of pixels a side can reach.
constexpr std::size_t MaxSteps = 1000;
constexpr std::size_t MaxHistoryBytes = std::size_t{256} << 20;

Document doc;
std::deque<Step> undoSteps;
std::vector<Step> redoSteps;
Step openStep;  // the step being recorded, from a press to its release
std::unordered_map<std::uint32_t, std::size_t> openCells;  // index -> place in openStep.cells
std::uint64_t nextId = 1;
std::uint64_t forgottenId = 0;  // the id of the last step dropped from the history
std::uint64_t savedId = 0;      // the history's top when the picture last matched its file
constexpr std::uint64_t Unsaved = ~std::uint64_t{0};  // a savedId no step has: nothing saved

std::uint64_t TopId() { return undoSteps.empty() ? forgottenId : undoSteps.back().id; }

std::size_t PixelCount(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(PictureWidth) +
         static_cast<std::size_t>(column);
}

// The pixel byte of the colour that SetColour makes of byte - 1: a colour outside 0-15 is 15.
std::uint8_t ColourByte(int byte) {
  return static_cast<std::uint8_t>(byte >= 1 && byte <= 16 ? byte : 16);
}

void Trim() {
  std::size_t bytes = 0;
  for (const Step& s : undoSteps) bytes += s.Bytes();
  while (undoSteps.size() > MaxSteps || (bytes > MaxHistoryBytes && undoSteps.size() > 1)) {
    bytes -= undoSteps.front().Bytes();
    forgottenId = undoSteps.front().id;
    undoSteps.pop_front();
  }
}

void Push(Step step) {
  step.id = nextId++;
  undoSteps.push_back(std::move(step));
  redoSteps.clear();
  Trim();
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Names typed in the dialog may hold control characters; the title shows them as "?".
std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return out;
}

// Takes a whole picture of the size held, drawing the pixels that change.
void TakeSameSize(const PictureCopy& picture) {
  doc.askedWidth = picture.size.askedWidth;
  doc.askedHeight = picture.size.askedHeight;
  for (int r = 0; r < PictureHeight; ++r) {
    for (int c = 0; c < PictureWidth; ++c) {
      const std::uint8_t byte = picture.bytes[IndexOf(c, r)];
      if (doc.bytes[IndexOf(c, r)] != byte) SetPixelByte(c, r, byte);
    }
  }
}

void Apply(const Step& step, bool backwards) {
  const PointerHidden hidden;
  if (step.whole) {
    const PictureCopy& picture = backwards ? step.before : step.after;
    if (picture.size.width == PictureWidth && picture.size.height == PictureHeight) {
      TakeSameSize(picture);
    } else {
      ShowPicture(picture);
    }
    return;
  }
  const auto width = static_cast<std::uint32_t>(step.width);
  for (const CellChange& change : step.cells) {
    SetPixelByte(static_cast<int>(change.index % width), static_cast<int>(change.index / width),
                 backwards ? change.before : change.after);
  }
}

// The open step keeps the whole picture as it was before the step, its cell changes undone
// on the copy.
void KeepWholeBefore() {
  if (openStep.whole) return;
  PictureCopy before = CopyPicture();
  for (auto change = openStep.cells.rbegin(); change != openStep.cells.rend(); ++change) {
    before.bytes[change->index] = change->before;
  }
  openStep.cells.clear();
  openCells.clear();
  openStep.whole = true;
  openStep.before = std::move(before);
}

}  // namespace

void ResetDocument() {
  doc = Document{};
  doc.bytes.assign(PixelCount(PictureWidth, PictureHeight), 1);
  undoSteps.clear();
  redoSteps.clear();
  openStep = Step{};
  openCells.clear();
  forgottenId = savedId = 0;
}

void SetPictureSize(int width, int height) {
  PictureWidth = std::clamp(width, int{INT16_MIN}, MaxPictureSize);
  PictureHeight = std::clamp(height, int{INT16_MIN}, MaxPictureSize);
  const bool cut = width > 0 && height > 0 && (PictureWidth != width || PictureHeight != height);
  doc.askedWidth = cut ? width : 0;
  doc.askedHeight = cut ? height : 0;
  doc.bytes.assign(PixelCount(PictureWidth, PictureHeight), 1);
}

void TakePreviewFromScreen() {
  const Extent shown = PreviewOnScreen();
  for (int r = 0; r < shown.rows; ++r) {
    for (int c = 0; c < shown.columns; ++c) {
      doc.bytes[IndexOf(c, r)] = static_cast<std::uint8_t>(GetPixel(PreviewX(c), PreviewY(r)) + 1);
    }
  }
}

PictureSize CurrentSize() { return {PictureWidth, PictureHeight, doc.askedWidth, doc.askedHeight}; }

bool ShownInPart() {
  const Extent shown = CellsOnScreen();
  return !doc.bytes.empty() && (shown.columns < PictureWidth || shown.rows < PictureHeight);
}

int PixelByteAt(int column, int row) { return doc.bytes[IndexOf(column, row)]; }

PictureCopy CopyPicture() { return {CurrentSize(), doc.bytes}; }

void SetPixelByte(int column, int row, int byte) {
  const std::uint8_t colourByte = ColourByte(byte);
  doc.bytes[IndexOf(column, row)] = colourByte;
  DrawPixel(column, row, colourByte - 1);
}

void FillPicture(int byte) {
  const std::uint8_t colourByte = ColourByte(byte);
  if (std::all_of(doc.bytes.begin(), doc.bytes.end(),
                  [colourByte](std::uint8_t b) { return b == colourByte; })) {
    return;
  }
  KeepWholeBefore();
  std::fill(doc.bytes.begin(), doc.bytes.end(), colourByte);
}

void TakePixelBytes(std::vector<std::uint8_t> bytes) {
  std::transform(bytes.begin(), bytes.end(), bytes.begin(), ColourByte);
  doc.bytes = std::move(bytes);
}

void ShowPicture(const PictureCopy& picture) {
  const PictureSize& size = picture.size;
  const PointerHidden hidden;
  PictureWidth = size.width;
  PictureHeight = size.height;
  doc.askedWidth = size.askedWidth;
  doc.askedHeight = size.askedHeight;
  doc.bytes = picture.bytes;
  // The screen as the editor starts with this picture: nothing of the grid, the preview or
  // the dialogs of the size before stays, wherever they reached.
  ClearClip();
  SetColour(Black);
  FillRectangle(WholeScreen);
  DrawEditorScreen();
  SetColour(Black);
  FillRectangle(GridFrame());
  SetColour(White);
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  DrawPictureOnScreen();
}

void FileMatches(const std::string& fileName) {
  EndStep();
  doc.fileName = fileName;
  savedId = TopId();
}

std::string DocumentFileName() { return doc.fileName; }

void MarkUnsaved() {
  EndStep();
  savedId = Unsaved;
}

void FileSaved(const std::string& fileName) {
  FileMatches(fileName);
  doc.askedWidth = doc.askedHeight = 0;
}

void Report(const std::string& message, bool inTitle) {
  std::fprintf(stderr, "tessaloom: %s\n", Printable(message).c_str());
  if (inTitle) doc.note = Printable(message);
}

void ClearNote() { doc.note.clear(); }

std::string WindowTitle() {
  std::string title = Changed() ? "*tessaloom" : "tessaloom";
  if (!doc.fileName.empty()) title += " - " + Printable(doc.fileName);
  if (ShownInPart()) {
    const Extent shown = CellsOnScreen();
    const bool cut = doc.askedWidth > 0;
    title +=
        " (" + SizeText(shown.columns, shown.rows) + " of " +
        (cut ? SizeText(doc.askedWidth, doc.askedHeight) : SizeText(PictureWidth, PictureHeight)) +
        " shown";
    if (cut) title += "; a save keeps only " + SizeText(PictureWidth, PictureHeight);
    title += ")";
  }
  if (!doc.note.empty()) title += ": " + doc.note;
  return title;
}

void UpdateTitle() {
  std::string title = WindowTitle();
  if (doc.titleSet && title == doc.title) return;
  CurrentHost().SetTitle(title);
  doc.title = std::move(title);
  doc.titleSet = true;
}

void RecordCell(int column, int row, int before, int after) {
  after = ColourByte(after);
  if (before == after || openStep.whole) return;  // a whole step takes the picture at its end
  if (openStep.Empty()) openStep.width = PictureWidth;
  const auto index = static_cast<std::uint32_t>(IndexOf(column, row));
  const auto [at, added] = openCells.try_emplace(index, openStep.cells.size());
  if (added) {
    openStep.cells.push_back(
        {index, static_cast<std::uint8_t>(before), static_cast<std::uint8_t>(after)});
  } else {
    openStep.cells[at->second].after = static_cast<std::uint8_t>(after);
  }
}

void EndStep() {
  if (openStep.Empty()) return;
  if (openStep.whole) {
    openStep.after = CopyPicture();
    if (openStep.after.size == openStep.before.size &&
        openStep.after.bytes == openStep.before.bytes) {
      openStep = Step{};
      return;
    }
  }
  Push(std::move(openStep));
  openStep = Step{};
  openCells.clear();
}

void RecordWholeChange(const PictureCopy& before, const PictureCopy& after) {
  EndStep();
  if (before.size == after.size && before.bytes == after.bytes) return;
  Step step;
  step.whole = true;
  step.before = before;
  step.after = after;
  Push(std::move(step));
}

bool Undo() {
  EndStep();
  if (undoSteps.empty()) return false;
  Step step = std::move(undoSteps.back());
  undoSteps.pop_back();
  Apply(step, true);
  redoSteps.push_back(std::move(step));
  return true;
}

bool Redo() {
  EndStep();
  if (redoSteps.empty()) return false;
  Step step = std::move(redoSteps.back());
  redoSteps.pop_back();
  Apply(step, false);
  undoSteps.push_back(std::move(step));
  return true;
}

bool Changed() { return !openStep.Empty() || TopId() != savedId; }
