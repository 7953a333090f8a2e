// The recovery copies' system on Windows: the folder "tessaloom" in the user's roaming
// application-data folder (where SDL_GetPrefPath puts a program's own files), made as Windows
// makes folders, and files' times to the tenth of a microsecond.
#include <shlobj.h>
#include <windows.h>

#include <cerrno>

#include "common/files/file_names_windows.h"
#include "editor/recovery.h"
#include "editor/recovery_system.h"

namespace {

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return GetFileAttributesExW(WideName(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

}  // namespace

std::string RecoveryFolder() {
  wchar_t* folder = nullptr;
  std::string found;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
    found = Utf8Name(folder) + "\\tessaloom";
  }
  CoTaskMemFree(folder);
  return found;
}

int MakeFolder(const std::string& folder) {
  if (CreateDirectoryW(WideName(folder).c_str(), nullptr) != 0) return 0;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) return 0;
  const std::size_t slash = folder.find_last_of("/\\");
  if (error != ERROR_PATH_NOT_FOUND || slash == std::string::npos || slash < 3) {
    return ErrorNumber(error);
  }
  if (const int above = MakeFolder(folder.substr(0, slash)); above != 0) return above;
  return CreateDirectoryW(WideName(folder).c_str(), nullptr) != 0 ? 0 : ErrorNumber(GetLastError());
}

bool RegularFileTime(const std::string& path, FileTime& time) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Attributes(path, data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return false;
  }
  const std::uint64_t ticks =  // tenths of a microsecond since 1601
      (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
      data.ftLastWriteTime.dwLowDateTime;
  time = {static_cast<std::int64_t>(ticks / 10'000'000),
          static_cast<long>(ticks % 10'000'000 * 100)};
  return true;
}

bool NameTaken(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return Attributes(path, data);
}

void RemoveFile(const std::string& path) { DeleteFileW(WideName(path).c_str()); }

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}
