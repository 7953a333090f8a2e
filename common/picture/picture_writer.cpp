// Writing a picture file: the header "4", width, height and the pixel bytes (colour + 1),
// every line end and every pixel byte 10 as CR LF, encoded whole in memory and then saved
// safely.
#include <cerrno>
#include <cstdint>
#include <vector>

#include "common/files/save_file.h"
#include "common/picture/picture.h"

// Sizes and colours are checked and masked first, then gathered row by row into pixel bytes,
// expanded into the file's text form in one string, and only then handed to the save. A width or
// height of 0 or less gives the header alone.
std::string EncodePicture(int width, int height, const std::uint8_t* pixelBytes) {
  std::string bytes = "4\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n";
  if (width <= 0 || height <= 0) return bytes;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  bytes.reserve(bytes.size() + count + count / 16);
  for (std::size_t i = 0; i < count; ++i) {
    // Colours 12, 9 are bytes 13, 10 and become 13 13 10, which the reader folds back to 13, 10.
    if (pixelBytes[i] == '\n') bytes += '\r';
    bytes += static_cast<char>(pixelBytes[i]);
  }
  return bytes;
}

std::string EncodePicture(int width, int height,
                          const std::function<int(int column, int row)>& pixelByteAt) {
  std::vector<std::uint8_t> pixels;
  if (width > 0 && height > 0) {
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        pixels.push_back(static_cast<std::uint8_t>(pixelByteAt(column, row) & 0xff));
      }
    }
  }
  // With an empty size the pointer may be null; the other overload returns before reading it.
  return EncodePicture(width, height, pixels.data());
}

int WritePictureFile(const std::string& path, int width, int height,
                     int (*colourAt)(int column, int row)) {
  if (width < INT16_MIN || width > INT16_MAX || height < INT16_MIN || height > INT16_MAX) {
    return EOVERFLOW;
  }
  // An empty size never calls colourAt, so null is accepted there.
  if (colourAt == nullptr && width > 0 && height > 0) return EINVAL;
  // The mask keeps bytes within 1-16: colour 25 becomes 9, stored as 10.
  const std::string bytes = EncodePicture(
      width, height, [colourAt](int column, int row) { return (colourAt(column, row) & 15) + 1; });
  return SaveFileSafely(path, bytes);
}
