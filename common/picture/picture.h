// Picture files (.gra): three number lines (4, width, height) in the DOS text convention,
// then one byte (colour + 1) per pixel, rows from the top, each from the left.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Reads a picture file as the text file it is: a stored CR LF reads as the one byte 10,
// every other byte, a lone CR and a byte 26 included, as itself.
class PictureReader {
 public:
  static constexpr int End = -1;
  explicit PictureReader(std::FILE* file) : file_(file) {}
  int Next();  // the next byte 0-255, or End
  int Peek();  // the same without taking it
  // Reads up to count bytes as Next reads them, in blocks; the number read, fewer only at the
  // end of the file or on a failure.
  std::size_t Read(std::uint8_t* bytes, std::size_t count);
  bool Failed() const { return failed_; }  // a read failed (the end of the file is no failure)
  int Error() const { return error_; }     // the system's error number of that failure

 private:
  int Raw();
  std::FILE* file_;
  int pending_ = -2;  // a byte read ahead, or -2 for none
  bool failed_ = false;
  int error_ = 0;
};

// Reads a number as the format "%d" does: white space skipped, an optional sign, decimal
// digits. False when no number stands there; what was read up to the mismatch is consumed.
// A value beyond the range of int is taken as the nearest int.
bool ScanNumber(PictureReader& reader, int& value);

// Reads a picture's pixel bytes, all of count, as the editor takes them: past the end of the
// file every pixel repeats the last pixel byte read, or 1 (colour 0) when none was. The
// number of bytes the file held. betweenBlocks, when given, is called after every block of a
// megabyte read, so that a program can heed a close request while a large picture is read.
std::size_t ReadPixelBytes(PictureReader& reader, std::uint8_t* bytes, std::size_t count,
                           void (*betweenBlocks)() = nullptr);

// The bytes of a whole picture file: the header 4, width, height, then pixelByteAt(column,
// row) for every pixel (columns and rows from 0; the low eight bits are stored), every line
// end and every pixel byte 10 as CR LF.
std::string EncodePicture(int width, int height,
                          const std::function<int(int column, int row)>& pixelByteAt);
// The same from the pixel bytes of every row, from the top, each from the left.
std::string EncodePicture(int width, int height, const std::uint8_t* pixelBytes);

// Writes a whole picture, colourAt(column, row) giving each pixel's colour 0-15 (columns and
// rows from 0; any other value is stored as its low four bits, the colour the screen shows
// for it), as SaveFileSafely saves a file, so that a failure leaves the target as it was.
// 0, or SaveFileSafely's failure (SaveFailureReason tells it in words); EOVERFLOW for a width
// or height beyond the 16 bits of the format, EINVAL for pixels without colourAt.
int WritePictureFile(const std::string& path, int width, int height,
                     int (*colourAt)(int column, int row));

// The game's reading of one header line. Blanks (space and tab) and line ends (CR LF, a
// lone LF and a lone CR alike) are skipped; the characters up to the next blank or line end
// are the number: an optional sign, then decimal digits. When the file's text ends first, the
// number is 0. The rest of the line is skipped up to and including its line end.
// False, with value untouched, when the characters are no number of the 16-bit range
// -32768..32767 ("40x", "-", "70000"); "+40" reads as 40 and "040" as 40.
bool ReadHeaderNumber(PictureReader& reader, std::int16_t& value);

// The game: draws the picture of file name so that its pixel (c, r), counted from 1, lands
// on (x + c, y + r), through PutPixel. Every pixel byte reads as itself, a byte 26 included;
// past the end of the file every pixel is colour 25. The pixels are read in order only up to
// the last one that lands inside the current drawing window: the rest of the file could
// change nothing on the screen and is never read, so that a picture far larger than the
// screen, or a header that promises far more pixels than the file holds, costs no more than
// the part shown. A close request is heeded while the pixels are read.
//
// A failure ends the program: the tone is silenced, the display closed, and the line
// "Runtime error NNN at MARK." goes to standard error (the window closes as the program
// ends, so the report lives on the terminal), with the error number NNN in three digits as
// the exit status. The numbers: 2 file not found, 3 its folder not found, 106 a header line
// that is no number, and for a name that is no regular file, refused at once without
// waiting on it: 21 a folder, 29 a named pipe or a socket, 19 a device; any other the
// system's error number.
// The marks name the step that failed:
//   DrawPicture.Open    the file could not be opened, or is no regular file
//   DrawPicture.Header  a header line is no number
//   DrawPicture.Read    a read failed
//   DrawPicture.Close   the close failed
void DrawPicture(int x, int y, const std::string& name);

// A program's own line after DrawPicture's report of a failure, before the program ends: the
// file's name as given, the error number and the mark of the report.
using PictureFailureNote = void (*)(const std::string& name, int error, const char* mark);
void SetPictureFailureNote(PictureFailureNote note);
