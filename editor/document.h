// The picture as a document: the rows and columns the screen does not show, the file it was
// last saved to or loaded from, whether it changed since, the window title that tells all
// this, and the history of its changes for undo and redo.
//
// The screen stays the picture's home: the part shown is read back from the preview as ever.
// What lies beyond it is kept here only for a picture larger than the screen can show.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A picture up to this size in each direction is kept whole when only part of it is shown.
constexpr int MaxKeptSize = 4096;

// The picture's sizes: the part shown (PictureWidth x PictureHeight), the whole picture, and
// a size that was asked for (at the prompt or by a file) but is too large to keep, of which
// only the shown part exists (0 x 0 when none was).
struct PictureSize {
  int shownWidth = 0, shownHeight = 0;
  int width = 0, height = 0;
  int askedWidth = 0, askedHeight = 0;
  bool operator==(const PictureSize&) const = default;
};

// A whole picture: its sizes and its pixel bytes (colour + 1), row by row.
struct PictureCopy {
  PictureSize size;
  std::vector<std::uint8_t> bytes;
};

// A new picture of the shown size: no file, nothing changed, no history, no note.
void ResetDocument();
// Sets the sizes after the shown size has been taken as PictureWidth x PictureHeight from the
// size asked for; a size too large to show is remembered as asked.
void TakeAskedSize(int width, int height);
// Keeps the picture whole at width x height, its bytes given, the shown part being drawn.
void KeepWhole(int width, int height, std::vector<std::uint8_t> bytes);

PictureSize CurrentSize();
bool ShownInPart();  // a larger picture is kept whole, of which the screen shows a part
// The pixel byte of the whole picture's pixel (column, row): the preview's colour + 1 where
// it is shown, the kept byte elsewhere.
int PixelByteAt(int column, int row);
PictureCopy CopyPicture();
// Sets a pixel of the whole picture: drawn into grid and preview where shown, kept elsewhere.
void SetPixelByte(int column, int row, int byte);
// Sets every pixel outside the shown part to byte, a change of the step being recorded.
void FillHidden(int byte);
// Takes a whole picture in place of the one held, at its own size, and draws the screen
// afresh as the editor starts with it (an undo or redo of a Load that changed the size).
void ShowPicture(const PictureCopy& picture);

// The file: the picture now is what the file holds.
void FileMatches(const std::string& fileName);
// The file last saved or loaded; "" before.
std::string DocumentFileName();
// The picture differs from its file's until the next save (a recovered copy of unsaved work).
void MarkUnsaved();
// A failure or warning: one line to stderr, and (when inTitle) the window's title tells it
// until the next save or load.
void Report(const std::string& message, bool inTitle = true);
void ClearNote();
// Sets the window's title from the document's state when that changed.
void UpdateTitle();
// The title the window shows now.
std::string WindowTitle();

// History. A step is every change from a press to the release, or one Load.
void RecordCell(int column, int row, int before, int after);  // pixel bytes
void EndStep();
void RecordWholeChange(const PictureCopy& before, const PictureCopy& after);
bool Undo();
bool Redo();
bool Changed();  // since the last save or load

// Loading a picture file by name: the file opened without waiting, nullptr with the reason in
// a few words when it cannot be; then its picture loaded as a Load does, one step of the
// history when asStep.
std::FILE* OpenPicture(const std::string& name, std::string& reason);
void LoadOpenedPicture(std::FILE* file, const std::string& name, bool asStep);
