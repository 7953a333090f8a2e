// The picture as a document: its pixels in memory, the file it was last saved to or loaded
// from, whether it changed since, the window title that tells all this, and the history of its
// changes for undo and redo.
//
// Every picture lives in memory, whatever part of its grid and preview the screen shows:
// painting, Clear, the grid's redraws and Save read and write the memory, never the screen, so
// that a dialog over the preview, or a preview off the screen, changes nothing of the picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The largest picture in each direction; a larger size asked for is cut to it.
constexpr int MaxPictureSize = 4096;

// The picture's size (PictureWidth x PictureHeight), and a size that was asked for (at the
// prompt or by a file) but is too large to keep, cut to the picture's (0 x 0 when none was).
struct PictureSize {
  int width = 0, height = 0;
  int askedWidth = 0, askedHeight = 0;
  bool operator==(const PictureSize&) const = default;
};

// A whole picture: its sizes and its pixel bytes (colour + 1), row by row.
struct PictureCopy {
  PictureSize size;
  std::vector<std::uint8_t> bytes;
};

// A new picture of the size held: every pixel colour 0, no file, nothing changed, no history,
// no note.
void ResetDocument();
// The pixels of a new picture as the screen just drawn holds them: the preview's pixels that
// lie on the screen take the colours drawn there, the others keep colour 0.
void TakePreviewFromScreen();

PictureSize CurrentSize();
// Part of the grid lies off the screen: the title tells how much of the picture it shows.
bool ShownInPart();
int PixelByteAt(int column, int row);
PictureCopy CopyPicture();
// Sets a pixel: in memory, and in its grid cell and its preview pixel where they lie on the
// screen. A byte outside 1-16 is taken as colour 15, as SetColour takes such a colour.
void SetPixelByte(int column, int row, int byte);
// Sets every pixel to byte in memory only, the whole picture being kept by the step for undo;
// the caller draws the screen.
void FillPicture(int byte);
// Takes a whole picture in place of the one held, at its own size, and draws the screen
// afresh as the editor starts with it (an undo or redo of a Load that changed the size).
void ShowPicture(const PictureCopy& picture);
// The pixel bytes of the picture as a file gives them, row by row, each row as wide as the
// picture; every byte outside 1-16 becomes 16 (colour 15). The grid and preview are drawn after.
void TakePixelBytes(std::vector<std::uint8_t> bytes);

// The file: the picture now is what the file holds.
void FileMatches(const std::string& fileName);
// The file last saved or loaded; "" before.
std::string DocumentFileName();
// The picture differs from its file's until the next save (a recovered copy of unsaved work).
void MarkUnsaved();
// The same after a save, which wrote the picture at its size: a size cut from a larger one
// asked for is the picture's own from now on.
void FileSaved(const std::string& fileName);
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
