// Picture files (.gra): three number lines (4, width, height) in the DOS text convention,
// then one byte (colour + 1) per pixel, rows from the top, each from the left.
#pragma once

#include <cstdio>
#include <string>

// Reads a picture file as the text file it is: a stored CR LF reads as the one byte 10,
// every other byte, a lone CR included, as itself.
class PictureReader {
 public:
  static constexpr int End = -1;
  explicit PictureReader(std::FILE* file) : file_(file) {}
  int Next();  // the next byte 0-255, or End
  int Peek();  // the same without taking it
  bool Failed() const { return failed_; }  // a read failed (the end of the file is no failure)

 private:
  int Raw();
  std::FILE* file_;
  int pending_ = -2;  // a byte read ahead, or -2 for none
  bool failed_ = false;
};

// Reads a number as the format "%d" does: white space skipped, an optional sign, decimal
// digits. False when no number stands there; what was read up to the mismatch is consumed.
bool ScanNumber(PictureReader& reader, int& value);

// Writes a whole picture, colourAt(column, row) giving each pixel's colour 0-15 (columns and
// rows from 0). The picture goes to a new file beside the target, which is then renamed over
// it, so that a failure leaves the target as it was. False on any failure.
bool WritePictureFile(const std::string& path, int width, int height,
                      int (*colourAt)(int column, int row));

// The game: draws the picture of file name so that its pixel (c, r), counted from 1, lands
// on (x + c, y + r), through PutPixel. A failure ends the program with its report.
void DrawPicture(int x, int y, const std::string& name);
