// UTF-8 and wide names, Windows' reserved device names and its error codes as error numbers.
#include "common/files/file_names_windows.h"

#include <windows.h>

#include <array>
#include <cerrno>

// Converts names between UTF-8 and UTF-16, recognises device names and maps Windows error codes to
// errno values. Both conversions call the system twice, once to measure and once to fill a string
// of exactly that size. Empty input returns early because the system calls reject a length of
// zero, and a failed measurement also gives an empty string, so callers cannot tell the two apart.
std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  }
  return wide;
}

std::wstring WideName(std::string_view utf8) {
  std::wstring wide = WideText(utf8);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

std::string Utf8Name(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  }
  return utf8;
}

bool IsReservedName(std::string_view path) {
  // The colon counts as a separator too, so "C:con" is judged by "con". A path that ends in a
  // separator leaves an empty part, which matches no device.
  const std::size_t slash = path.find_last_of("/\\:");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The cut at the first dot comes before the trimming of blanks: "nul .txt" becomes "nul " and
  // then "nul", while "aux.tar.gz" becomes "aux".
  base = base.substr(0, base.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  // Only ASCII letters are folded, so the result does not depend on the locale.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  static constexpr std::array<std::string_view, 4> Devices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : Devices) {
    if (upper == device) return true;
  }
  // The length test comes first, which keeps upper[3] in range and rules out "COM10"; "COM0" fails
  // the digit range.
  return upper.size() == 4 &&
         (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' &&
         upper[3] <= '9';
}

int ErrorNumber(unsigned long windowsError) {
  switch (windowsError) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      // A code without a case of its own still becomes a nonzero error, so a failure is not
      // mistaken for success.
      return EIO;
  }
}
