// The game's reading and drawing of a picture file, and its fatal report when that fails.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/files/regular_file.h"
#include "common/picture/picture.h"

namespace {

constexpr int NotFound = 2;
constexpr int FolderNotFound = 3;
constexpr int NotANumber = 106;
constexpr int PastEndColour = 25;  // the byte 26 that a text file gives past its end, less one
// Pixels read between two looks for a close request: well under a millisecond of reading.
constexpr long long PixelsBetweenCloseChecks = 65536;

PictureFailureNote failureNote = nullptr;
const std::string* pictureName = nullptr;  // the file DrawPicture is reading

[[noreturn]] void Fail(int error, const char* mark) {
  if (error <= 0) error = EIO;  // the exit status must still tell of a failure
  std::fprintf(stderr, "Runtime error %03d at %s.\n", error, mark);
  if (failureNote != nullptr && pictureName != nullptr) failureNote(*pictureName, error, mark);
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

std::FILE* Open(const std::string& name) {
  int error = 0;
  const int fd = OpenRegularFile(name.c_str(), error);
  if (fd < 0) Fail(OpenError(name, error), "DrawPicture.Open");
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    error = errno;
    close(fd);
    Fail(error, "DrawPicture.Open");
  }
  return file;
}

// The pixels of a picture that land inside the drawing window: columns first..last of rows
// first..last, counted from 1. Pixel (c, r) lands on (x + c, y + r) of the window.
struct Shown {
  long long firstColumn, lastColumn, firstRow, lastRow;
  bool Any() const { return firstColumn <= lastColumn && firstRow <= lastRow; }
};

Shown ShownPart(int x, int y, int width, int height) {
  const long long w = ClipWidth(), h = ClipHeight();
  return {std::max<long long>(1, -static_cast<long long>(x)), std::min<long long>(width, w - 1 - x),
          std::max<long long>(1, -static_cast<long long>(y)),
          std::min<long long>(height, h - 1 - y)};
}

void Put(int x, int y, long long column, long long row, int colour) {
  PutPixel(static_cast<int>(x + column), static_cast<int>(y + row), colour);
}

// Once the file has ended every pixel left is colour 25: from (column, row) to the end of
// the row, then every later row. Only the part shown is walked.
void DrawPastEnd(int x, int y, long long column, long long row, const Shown& shown) {
  for (long long r = std::max(row, shown.firstRow); r <= shown.lastRow; ++r) {
    const long long from = std::max(r == row ? column : 1, shown.firstColumn);
    for (long long c = from; c <= shown.lastColumn; ++c) Put(x, y, c, r, PastEndColour);
  }
}

}  // namespace

void SetPictureFailureNote(PictureFailureNote note) { failureNote = note; }

void DrawPicture(int x, int y, const std::string& name) {
  pictureName = &name;
  std::FILE* file = Open(name);
  PictureReader reader(file);
  std::int16_t header[3] = {0, 0, 0};  // 4 (dropped), width, height
  for (std::int16_t& number : header) {
    bool isNumber = ReadHeaderNumber(reader, number);
    if (reader.Failed()) Fail(reader.Error(), "DrawPicture.Read");
    if (!isNumber) Fail(NotANumber, "DrawPicture.Header");
  }
  const int width = header[1], height = header[2];
  // The pixels are read in order up to the last one shown: the rest of the file could put no
  // pixel inside the window, so it is never read.
  const Shown shown = ShownPart(x, y, width, height);
  // A row at a time: a row holds at most 32767 pixels.
  std::vector<std::uint8_t> pixels(shown.Any() ? static_cast<std::size_t>(width) : 0);
  long long sinceCloseCheck = 0;
  for (long long row = 1; shown.Any() && row <= shown.lastRow; ++row) {
    const long long wanted = row == shown.lastRow ? shown.lastColumn : width;
    const auto got =
        static_cast<long long>(reader.Read(pixels.data(), static_cast<std::size_t>(wanted)));
    if (reader.Failed()) Fail(reader.Error(), "DrawPicture.Read");
    if (row >= shown.firstRow) {
      // Bytes outside 1-16 go on as they are; the screen shows their low four bits.
      const long long last = std::min(shown.lastColumn, got);
      for (long long column = shown.firstColumn; column <= last; ++column) {
        Put(x, y, column, row, pixels[static_cast<std::size_t>(column - 1)] - 1);
      }
    }
    if (got < wanted) {
      DrawPastEnd(x, y, got + 1, row, shown);
      break;
    }
    sinceCloseCheck += wanted;
    if (sinceCloseCheck >= PixelsBetweenCloseChecks) {
      sinceCloseCheck = 0;
      HeedCloseRequest();
    }
  }
  if (std::fclose(file) != 0) Fail(errno, "DrawPicture.Close");
  pictureName = nullptr;
}
