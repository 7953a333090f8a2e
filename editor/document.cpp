// The document behind the screen: the kept part of a picture larger than the screen, its file,
// the window title, and the undo history kept as the cells that changed.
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
  int width = 40, height = 40;          // the whole picture
  int askedWidth = 0, askedHeight = 0;  // a size too large to keep; 0 when none
  std::vector<std::uint8_t> kept;       // the whole picture's bytes when shown in part
  std::string note;                     // the last failure or warning, until a save or load
  std::string title;                    // the title last set
  bool titleSet = false;
};

// A change to one pixel, by its place in the picture of the step's size.
struct CellChange {
  std::uint32_t index;
  std::uint8_t before, after;
};

// One step of the history: the cells that changed at one size, or, where the size changed,
// the picture before and after.
struct Step {
  std::uint64_t id = 0;
  int width = 0;  // the whole picture's width, for the cells' places
  std::vector<CellChange> cells;
  bool keptChanged = false;  // the part not shown changed: its bytes before and after
  std::vector<std::uint8_t> keptBefore, keptAfter;
  bool resized = false;
  PictureCopy before, after;
  bool Empty() const { return cells.empty() && !keptChanged; }
  std::size_t Bytes() const {
    return cells.size() * sizeof(CellChange) + keptBefore.size() + keptAfter.size() +
           before.bytes.size() + after.bytes.size();
  }
};

// The oldest steps go once the history holds more than MaxSteps, or more bytes than
// MaxHistoryBytes, which only loads of whole pictures thousands of pixels a side can reach.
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

bool Shown(int column, int row) { return column < PictureWidth && row < PictureHeight; }

std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(doc.width) +
         static_cast<std::size_t>(column);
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

void Apply(const Step& step, bool backwards) {
  const PointerHidden hidden;
  if (step.resized) {
    ShowPicture(backwards ? step.before : step.after);
  } else {
    if (step.keptChanged) doc.kept = backwards ? step.keptBefore : step.keptAfter;
    const auto width = static_cast<std::uint32_t>(step.width);
    for (const CellChange& change : step.cells) {
      SetPixelByte(static_cast<int>(change.index % width), static_cast<int>(change.index / width),
                   backwards ? change.before : change.after);
    }
  }
}

}  // namespace

void ResetDocument() {
  doc = Document{};
  doc.width = PictureWidth;
  doc.height = PictureHeight;
  undoSteps.clear();
  redoSteps.clear();
  openStep = Step{};
  openCells.clear();
  forgottenId = savedId = 0;
}

void TakeAskedSize(int width, int height) {
  doc.width = PictureWidth;
  doc.height = PictureHeight;
  doc.kept.clear();
  const bool cut = width > 0 && height > 0 && (width != PictureWidth || height != PictureHeight);
  doc.askedWidth = cut ? width : 0;
  doc.askedHeight = cut ? height : 0;
}

void KeepWhole(int width, int height, std::vector<std::uint8_t> bytes) {
  doc.width = width;
  doc.height = height;
  doc.askedWidth = doc.askedHeight = 0;
  doc.kept = std::move(bytes);
}

PictureSize CurrentSize() {
  return {PictureWidth, PictureHeight, doc.width, doc.height, doc.askedWidth, doc.askedHeight};
}

bool ShownInPart() { return !doc.kept.empty(); }

int PixelByteAt(int column, int row) {
  if (Shown(column, row)) return (GetPixel(PreviewX(column), PreviewY(row)) & 15) + 1;
  return doc.kept[IndexOf(column, row)];
}

PictureCopy CopyPicture() {
  PictureCopy copy{CurrentSize(), doc.kept};
  if (doc.width <= 0 || doc.height <= 0) return copy;
  copy.bytes.resize(static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height));
  for (int r = 0; r < PictureHeight; ++r) {
    for (int c = 0; c < PictureWidth; ++c) {
      copy.bytes[IndexOf(c, r)] = static_cast<std::uint8_t>(PixelByteAt(c, r));
    }
  }
  return copy;
}

void SetPixelByte(int column, int row, int byte) {
  if (Shown(column, row)) {
    SetColour(byte - 1);
    FillCell(column, row);
    PutPixel(PreviewX(column), PreviewY(row), GetColour());
  } else {
    doc.kept[IndexOf(column, row)] = static_cast<std::uint8_t>(byte);
  }
}

void FillHidden(int byte) {
  if (doc.kept.empty()) return;
  bool same = true;  // the part not shown holds only byte already
  for (int r = 0; r < doc.height && same; ++r) {
    const auto row = doc.kept.begin() + static_cast<std::ptrdiff_t>(IndexOf(0, r));
    const int from = r < PictureHeight ? PictureWidth : 0;
    same = std::all_of(row + from, row + doc.width, [byte](std::uint8_t b) { return b == byte; });
  }
  if (same) return;
  // The step keeps the part not shown as it was before its first change, and as it is after
  // its last: a picture thousands of pixels a side would otherwise change by millions of
  // cells at once.
  if (!openStep.keptChanged) {
    openStep.keptChanged = true;
    openStep.width = doc.width;
    openStep.keptBefore = doc.kept;
  }
  std::fill(doc.kept.begin(), doc.kept.end(), static_cast<std::uint8_t>(byte));
}

void ShowPicture(const PictureCopy& picture) {
  const PictureSize& size = picture.size;
  const PointerHidden hidden;
  PictureWidth = size.shownWidth;
  PictureHeight = size.shownHeight;
  doc.width = size.width;
  doc.height = size.height;
  doc.askedWidth = size.askedWidth;
  doc.askedHeight = size.askedHeight;
  const bool inPart = size.width != size.shownWidth || size.height != size.shownHeight;
  doc.kept = inPart ? picture.bytes : std::vector<std::uint8_t>{};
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
  for (int r = 0; r < PictureHeight; ++r) {
    for (int c = 0; c < PictureWidth; ++c) {
      SetPixelByte(c, r, picture.bytes[static_cast<std::size_t>(r) * size.width + c]);
    }
  }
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

void Report(const std::string& message, bool inTitle) {
  std::fprintf(stderr, "tessaloom: %s\n", Printable(message).c_str());
  if (inTitle) doc.note = Printable(message);
}

void ClearNote() { doc.note.clear(); }

std::string WindowTitle() {
  std::string title = Changed() ? "*tessaloom" : "tessaloom";
  if (!doc.fileName.empty()) title += " - " + Printable(doc.fileName);
  if (ShownInPart()) {
    title += " (" + SizeText(PictureWidth, PictureHeight) + " of " +
             SizeText(doc.width, doc.height) + " shown)";
  } else if (doc.askedWidth > 0) {
    title += " (" + SizeText(PictureWidth, PictureHeight) + " of " +
             SizeText(doc.askedWidth, doc.askedHeight) + " shown; a save keeps only these)";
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
  if (before == after) return;
  if (openStep.Empty()) openStep.width = doc.width;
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
  if (openStep.keptChanged) openStep.keptAfter = doc.kept;
  Push(std::move(openStep));
  openStep = Step{};
  openCells.clear();
}

void RecordWholeChange(const PictureCopy& before, const PictureCopy& after) {
  EndStep();
  Step step;
  if (before.size == after.size) {
    step.width = after.size.width;
    for (std::size_t i = 0; i < after.bytes.size(); ++i) {
      if (before.bytes[i] != after.bytes[i]) {
        step.cells.push_back({static_cast<std::uint32_t>(i), before.bytes[i], after.bytes[i]});
      }
    }
    if (step.cells.empty()) return;
  } else {
    step.resized = true;
    step.before = before;
    step.after = after;
  }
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
