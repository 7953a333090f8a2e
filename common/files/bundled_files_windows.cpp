// The bundled files on Windows: the programs' own folder holds their data beside them, as
// the zip lays it out; the build tree's data/ beside the executable comes first.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "common/files/bundled_files.h"
#include "common/files/file_names_windows.h"

namespace {

// Looks for bundled data in two places in a fixed order, the data folder under the program's
// folder and then that folder itself, and takes the first match. The program's folder is cut from
// the running module's own path, so the current directory plays no part. FindBundledFileFor and
// BundledDataFolderFor do the search in a folder they are given; FindBundledFile and
// BundledDataFolder pass them ProgramFolder's answer, and an empty string means nothing was found.
std::array<std::string, 2> BundleFolders(std::string_view programFolder) {
  const std::string program(programFolder);
  return {program + "\\data", program};
}

bool HasAttributes(const std::string& path, bool folder) {
  const DWORD attributes = GetFileAttributesW(WideName(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

std::wstring ModuleName() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and the returned length equals the buffer size, so only a
    // smaller length proves the name whole. Otherwise the buffer doubles, 260 to 520 and so on.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

std::string ProgramFolder() {
  const std::wstring module = ModuleName();
  const std::size_t slash = module.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::string() : Utf8Name(module.substr(0, slash));
}

const char* ProgramName() {
  static const std::string name = [] {
    std::wstring module = ModuleName();
    // Without a backslash, npos + 1 wraps to 0 and the whole name is kept.
    module = module.substr(module.find_last_of(L'\\') + 1);
    const std::size_t dot = module.rfind(L'.');
    return Utf8Name(dot == std::wstring::npos ? module : module.substr(0, dot));
  }();
  return name.c_str();
}

std::string FindBundledFileFor(std::string_view programFolder, std::string_view relativePath) {
  if (programFolder.empty() || relativePath.empty()) return {};
  std::string relative(relativePath);
  for (char& c : relative) {
    if (c == '/') c = '\\';
  }
  for (std::string candidate : BundleFolders(programFolder)) {
    candidate += '\\';
    candidate += relative;
    // Only a non-folder matches, so a folder of that name under data does not hide a file beside
    // the program.
    if (HasAttributes(candidate, false)) return candidate;
  }
  return {};
}

std::string BundledDataFolderFor(std::string_view programFolder) {
  if (programFolder.empty()) return {};
  for (const std::string& folder : BundleFolders(programFolder)) {
    if (HasAttributes(folder, true)) return folder;
  }
  return {};
}

std::string FindBundledFile(std::string_view relativePath) {
  return FindBundledFileFor(ProgramFolder(), relativePath);
}

std::string BundledDataFolder() { return BundledDataFolderFor(ProgramFolder()); }

bool HoldsAnyOf(std::string_view folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string path(folder);
    path += '\\';
    path += name;
    if (GetFileAttributesW(WideName(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    // Only these two errors prove a name absent; after another, such as denied access, it counts
    // as held.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return true;
  }
  return false;
}
