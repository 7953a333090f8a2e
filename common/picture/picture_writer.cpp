// Writing a picture file: the header "4", width, height and the pixel bytes (colour + 1),
// every line end and every pixel byte 10 as CR LF. The file is written under a new name
// beside the target and renamed over it only once it is complete and on the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "common/picture/picture.h"

namespace {

// The mode a new file would get, or the target's own when it exists already.
mode_t ModeFor(const std::string& path) {
  struct stat target {};
  if (stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) return target.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteBody(std::FILE* file, int width, int height, int (*colourAt)(int column, int row)) {
  if (std::fprintf(file, "%d\r\n%d\r\n%d\r\n", 4, width, height) < 0) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      int byte = (colourAt(column, row) & 15) + 1;
      if (byte == '\n') {
        if (std::fputs("\r\n", file) == EOF) return false;
      } else if (std::fputc(byte, file) == EOF) {
        return false;
      }
    }
  }
  return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

}  // namespace

bool WritePictureFile(const std::string& path, int width, int height,
                      int (*colourAt)(int column, int row)) {
  if (width < INT16_MIN || width > INT16_MAX || height < INT16_MIN || height > INT16_MAX) {
    return false;
  }
  if (colourAt == nullptr && width > 0 && height > 0) return false;
  std::string fresh = path + ".XXXXXX";
  int descriptor = mkstemp(fresh.data());
  if (descriptor < 0) return false;
  std::FILE* file = nullptr;
  if (fchmod(descriptor, ModeFor(path)) == 0) file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
    unlink(fresh.c_str());
    return false;
  }
  bool written = WriteBody(file, width, height, colourAt);
  bool closed = std::fclose(file) == 0;
  if (written && closed && std::rename(fresh.c_str(), path.c_str()) == 0) return true;
  unlink(fresh.c_str());
  return false;
}
