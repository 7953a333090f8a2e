// Whole pictures in memory: read as the editor reads a file, written as it writes one, and
// the squares the icons are made of.
#include "common/picture/picture_data.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/files/regular_file.h"
#include "common/picture/picture.h"

namespace {

// The colour an editor shows for a pixel byte: byte - 1, anything beyond the palette white.
std::uint8_t ColourOfByte(int byte) {
  // Bytes 1 to 16 give colours 0 to 15; 0, 17 and 255 alike give 15.
  return static_cast<std::uint8_t>(byte >= 1 && byte <= 16 ? byte - 1 : 15);
}

// The header is checked in full before picture is touched, so a bad header leaves it as it was.
// After a failed pixel read it already has its new size and contents, so a caller must go by the
// result.
bool ReadFrom(std::FILE* file, PictureData& picture, std::string& problem) {
  PictureReader reader(file);
  int header[3] = {0, 0, 0};
  for (int& number : header) {
    if (!ScanNumber(reader, number)) {
      problem = reader.Failed() ? std::strerror(reader.Error())
                                : "no picture file: its header is not three numbers";
      return false;
    }
  }
  // One call is enough, as the reader gives CR LF as a single byte. Left unread, that byte would
  // count as the first pixel and shift all the others by one.
  reader.Next();  // the line end after the height
  const int width = header[1], height = header[2];
  if (width < 1 || height < 1) {
    problem = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels has no pixels to convert";
    return false;
  }
  // Checked before the resize below, this bounds the allocation at 32767 x 32767 bytes, about 1
  // GB.
  if (width > INT16_MAX || height > INT16_MAX) {
    problem = "a width or height beyond 32767 is more than a picture file holds";
    return false;
  }
  picture.width = width;
  picture.height = height;
  picture.colours.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The colours' own storage takes the raw file bytes first, and the loop then turns them into
  // colours in place.
  ReadPixelBytes(reader, picture.colours.data(), picture.colours.size());
  for (std::uint8_t& colour : picture.colours) colour = ColourOfByte(colour);
  if (reader.Failed()) {
    problem = std::strerror(reader.Error());
    return false;
  }
  return true;
}

// WritePictureFile takes a plain function pointer with no context argument, so the picture reaches
// WritingColour through this variable. It is set only during that call, so two writes must not
// overlap.
const PictureData* writing = nullptr;  // the picture WritePictureData is writing
int WritingColour(int column, int row) { return writing->At(column, row); }

}  // namespace

bool ReadPictureData(const std::string& path, PictureData& picture, std::string& problem) {
  // Opened without waiting: a named pipe among the names must not hold the program.
  int error = 0;
  const int descriptor = OpenRegularFile(path.c_str(), error);
  std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
  if (file == nullptr) {
    if (descriptor >= 0) {
      // Here fdopen has failed and the descriptor is still ours to close; errno is saved first
      // because close may change it.
      error = errno;
      close(descriptor);
    }
    problem = error == EISDIR                      ? "a folder, not a picture file"
              : error == ESPIPE || error == ENODEV ? "not a regular file"
                                                   : std::strerror(error);
    return false;
  }
  const bool read = ReadFrom(file, picture, problem);
  std::fclose(file);
  return read;
}

int WritePictureData(const std::string& path, const PictureData& picture) {
  writing = &picture;
  const int error = WritePictureFile(path, picture.width, picture.height, WritingColour);
  writing = nullptr;
  return error;
}

PictureData SquarePicture(const PictureData& picture, int side) {
  PictureData square{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side)};
  // A 20 wide picture in a side of 32 gets left = 6 and fills columns 6 to 25; the border stays
  // colour 0. A 40 wide one gets left = -4, so its columns 4 to 35 show and the rest is cropped.
  const int left = (side - picture.width) / 2, top = (side - picture.height) / 2;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      const int c = column - left, r = row - top;
      if (c < 0 || r < 0 || c >= picture.width || r >= picture.height) continue;
      square.colours[static_cast<std::size_t>(row) * side + column] =
          static_cast<std::uint8_t>(picture.At(c, r));
    }
  }
  return square;
}

PictureData PalettePicture(int side) {
  PictureData palette{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side)};
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      // Four by four swatches, numbered along the rows. With side 32, row 9 and column 17 give 1 *
      // 4 + 2 = 6. Multiplying before dividing keeps the result within 0 to 15 for sides that are
      // no multiple of 4.
      const int swatch = (row * 4 / side) * 4 + column * 4 / side;
      palette.colours[static_cast<std::size_t>(row) * side + column] =
          static_cast<std::uint8_t>(swatch);
    }
  }
  return palette;
}
