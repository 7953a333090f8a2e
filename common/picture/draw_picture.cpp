// The game's reading and drawing of a picture file, and its fatal report when that fails.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/device/input.h"
#include "common/device/surface.h"
#include "common/picture/picture.h"

namespace {

constexpr int NotFound = 2;
constexpr int FolderNotFound = 3;
constexpr int NotANumber = 106;
constexpr int PastEndColour = 25;  // the byte 26 that a text file gives past its end, less one

[[noreturn]] void Fail(int error, const char* mark) {
  if (error <= 0) error = EIO;  // the exit status must still tell of a failure
  std::fprintf(stderr, "Runtime error %03d at %s.\n", error, mark);
  std::fflush(stderr);
  ToneOff();
  StopGraphics();
  std::exit(error);
}

// A missing file whose folder is missing too is told apart from a missing file.
int OpenError(const std::string& name, int error) {
  if (error != ENOENT) return error != 0 ? error : EIO;
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return NotFound;
  std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  struct stat found {};
  if (stat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode)) return FolderNotFound;
  return NotFound;
}

// Relative coordinates that some drawing window could show: its origin lies on the screen,
// so a point farther than one screen from it never lands on a pixel.
bool CouldShow(long long x, long long y) {
  return x > -ScreenWidth && x < ScreenWidth && y > -ScreenHeight && y < ScreenHeight;
}

void Put(int x, int y, long long column, long long row, int colour) {
  long long px = x + column, py = y + row;
  if (CouldShow(px, py)) PutPixel(static_cast<int>(px), static_cast<int>(py), colour);
}

// Once the text has ended every pixel left is colour 25: from (column, row) to the end of
// the row, then every later row. Only the part that could show is walked.
void DrawPastEnd(int x, int y, int column, int row, int width, int height) {
  long long firstColumn = -static_cast<long long>(x) - ScreenWidth + 1;
  long long lastColumn = -static_cast<long long>(x) + ScreenWidth - 1;
  long long firstRow = -static_cast<long long>(y) - ScreenHeight + 1;
  long long lastRow = -static_cast<long long>(y) + ScreenHeight - 1;
  for (long long r = std::max<long long>(row, firstRow); r <= std::min<long long>(height, lastRow);
       ++r) {
    long long from = std::max<long long>(r == row ? column : 1, firstColumn);
    long long to = std::min<long long>(width, lastColumn);
    for (long long c = from; c <= to; ++c) Put(x, y, c, r, PastEndColour);
  }
}

}  // namespace

void DrawPicture(int x, int y, const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) Fail(OpenError(name, errno), "DrawPicture.Open");
  PictureReader reader(file);
  std::int16_t header[3] = {0, 0, 0};  // 4 (dropped), width, height
  for (std::int16_t& number : header) {
    bool isNumber = ReadHeaderNumber(reader, number);
    if (reader.Failed()) Fail(reader.Error(), "DrawPicture.Read");
    if (!isNumber) Fail(NotANumber, "DrawPicture.Header");
  }
  const int width = header[1], height = header[2];
  bool ended = false;
  for (int row = 1; row <= height && !ended; ++row) {
    for (int column = 1; column <= width; ++column) {
      int byte = reader.Next();
      if (reader.Failed()) Fail(reader.Error(), "DrawPicture.Read");
      if (byte == PictureReader::End || byte == 26) {
        DrawPastEnd(x, y, column, row, width, height);
        ended = true;
        break;
      }
      // Bytes outside 1-16 go on as they are; the screen shows their low four bits.
      Put(x, y, column, row, byte - 1);
    }
  }
  if (std::fclose(file) != 0) Fail(errno, "DrawPicture.Close");
}
