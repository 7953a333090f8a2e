// The bundled files: the build tree's data/ beside the executable, then the installed tree's
// share/glimmerdeep/ beside the executable's bin/ or games/ folder.
#include "common/files/bundled_files.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::array<std::filesystem::path, 2> BundleFolders(std::string_view programFolder) {
  const std::filesystem::path program(programFolder);
  return {program / "data", program / ".." / "share" / "glimmerdeep"};
}

}  // namespace

std::string ProgramFolder() {
#ifdef __EMSCRIPTEN__
  // In a browser the program's bundled files are packed with it into its own file system,
  // in data/ of this folder, as in the build tree.
  return "/program";
#else
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) return {};
  return program.parent_path().string();
#endif
}

const char* ProgramName() { return program_invocation_short_name; }

std::string FindBundledFileFor(std::string_view programFolder, std::string_view relativePath) {
  if (programFolder.empty() || relativePath.empty()) return {};
  for (const auto& folder : BundleFolders(programFolder)) {
    const std::filesystem::path candidate = folder / relativePath;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate.lexically_normal().string();
  }
  return {};
}

std::string BundledDataFolderFor(std::string_view programFolder) {
  if (programFolder.empty()) return {};
  for (const auto& folder : BundleFolders(programFolder)) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder.lexically_normal().string();
  }
  return {};
}

std::string FindBundledFile(std::string_view relativePath) {
  return FindBundledFileFor(ProgramFolder(), relativePath);
}

std::string BundledDataFolder() { return BundledDataFolderFor(ProgramFolder()); }

bool HoldsAnyOf(std::string_view folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::error_code error;
    const auto status =
        std::filesystem::symlink_status(std::filesystem::path(folder) / name, error);
    if (status.type() != std::filesystem::file_type::not_found) return true;
  }
  return false;
}
