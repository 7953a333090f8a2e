// Files opened only when they are regular files, on Windows: the name given to the
// wide-character call, the file opened in binary mode (the C library's default text mode
// would read the bytes 13 10 as 10 and lose a pixel), and a device's reserved name refused
// before it is opened.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "common/files/file_names_windows.h"
#include "common/files/regular_file.h"

namespace {

// Opens path for reading, a folder included, so that what it names can be told; an invalid
// handle with error set when it cannot be opened or is no regular file.
HANDLE OpenRegularHandle(const char* path, int& error) {
  if (IsReservedName(path)) {
    error = ENODEV;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE file = CreateFileW(WideName(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = ErrorNumber(GetLastError());
    return file;
  }
  const DWORD type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION information{};
  if (type == FILE_TYPE_PIPE) {
    error = ESPIPE;
  } else if (type != FILE_TYPE_DISK) {
    error = ENODEV;
  } else if (GetFileInformationByHandle(file, &information) == 0) {
    error = ErrorNumber(GetLastError());
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = EISDIR;
  } else {
    return file;
  }
  CloseHandle(file);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

int OpenRegularFile(const char* path, int& error) {
  const HANDLE file = OpenRegularHandle(path, error);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    error = EMFILE;
    CloseHandle(file);
  }
  return fd;
}

bool ReadRegularFile(const char* path, std::size_t limit, std::string& bytes) {
  int error = 0;
  const HANDLE file = OpenRegularHandle(path, error);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) == 0 || static_cast<std::uint64_t>(size.QuadPart) > limit) {
    CloseHandle(file);
    return false;
  }
  std::string read;
  read.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  bool fine = true;
  for (;;) {
    DWORD n = 0;
    if (ReadFile(file, buffer, sizeof buffer, &n, nullptr) == 0 || read.size() + n > limit) {
      fine = false;
      break;
    }
    if (n == 0) break;
    read.append(buffer, n);
  }
  CloseHandle(file);
  if (fine) bytes = std::move(read);
  return fine;
}
