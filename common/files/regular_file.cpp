// Files opened without blocking and read only when they are regular files.
#include "common/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace {

// Opens a path without waiting, then judges the type from the open descriptor, so a path replaced
// after the open cannot change the verdict. ReadRegularFile builds on OpenRegularFile and closes
// the descriptor itself; a direct caller of OpenRegularFile must close what it gets.
int NonRegularError(mode_t mode) {
  if (S_ISDIR(mode)) return EISDIR;
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return ESPIPE;
  return ENODEV;
}

}  // namespace

int OpenRegularFile(const char* path, int& error) {
  // O_NONBLOCK makes the open of a named pipe return at once; a regular file ignores it.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno != 0 ? errno : EIO;
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    error = errno != 0 ? errno : EIO;
    close(fd);
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    error = NonRegularError(status.st_mode);
    close(fd);
    return -1;
  }
  return fd;
}

bool ReadRegularFile(const char* path, std::size_t limit, std::string& bytes) {
  int error = 0;
  const int fd = OpenRegularFile(path, error);
  if (fd < 0) return false;
  struct stat status {};
  // The size is checked before the reserve below, so a huge file costs no memory.
  if (fstat(fd, &status) != 0 || static_cast<std::uintmax_t>(status.st_size) > limit) {
    close(fd);
    return false;
  }
  std::string read;
  read.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  bool fine = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The file may grow after its size was taken, so the limit is tested again before each append.
    if (n < 0 || read.size() + static_cast<std::size_t>(n) > limit) {
      fine = false;
      break;
    }
    if (n == 0) break;
    read.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  // The caller's string is replaced only after a complete read, so a failure halfway leaves it
  // untouched.
  if (fine) bytes = std::move(read);
  return fine;
}
