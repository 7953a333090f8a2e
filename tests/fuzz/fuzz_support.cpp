// Scratch files of the fuzz targets and their report of a broken promise.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/editor.h"

namespace {

std::string MakeScratchFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // mkdtemp overwrites the six X's in place, so pattern needs writable storage and afterwards
  // holds the folder's real name.
  std::string pattern = (base / "glimmer-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    Broken("cannot make a scratch folder in %s", base.c_str());
  return pattern;
}

}  // namespace

const std::string& ScratchFolder() {
  // Kept to the very end, so that the removal at exit still knows the name.
  static const std::string* folder = [] {
    const std::string* made = new std::string(MakeScratchFolder());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    return made;
  }();
  return *folder;
}

void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Broken("cannot write the scratch file %s", path.c_str());
  // A size of 0 skips fwrite, so data may then be null. fclose comes first in the next test: it
  // closes the file even after a short write, and its flush can fail too.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) Broken("cannot write the scratch file %s", path.c_str());
}

std::string AsText(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // Drops only the CR, and the LF is copied on the next round. A lone CR stays, so CR CR LF
    // becomes CR LF.
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    text.push_back(static_cast<char>(data[i]));
  }
  return text;
}

std::size_t PickCase(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  // count must not be 0. Empty input leaves the starting hash, which picks case 1 of 4.
  return hash % count;
}

void Broken(const char* format, ...) {
  std::fputs("broken: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  // clang-tidy's analyzer takes this list for uninitialized, though va_start has just set it.
  std::vfprintf(stderr, format, arguments);  // NOLINT(clang-analyzer-valist.Uninitialized)
  std::fputc('\n', stderr);
  va_end(arguments);
  // abort runs no atexit handlers, so the scratch folder stays on disk after a broken promise.
  std::abort();
}

void RunFileDialog(MemoryHost& host, void (*dialog)(), const char* typed) {
  // The events are queued before dialog() takes control, at times counted from now so that one
  // host can serve several dialogs in turn.
  const std::int64_t now = host.NowMs();
  host.ClickAt(now + 1, WindowOrigin.x + 100, WindowOrigin.y + 135);
  host.TypeAt(now + 10, typed);
  host.ClickAt(now + 40, WindowOrigin.x + 100, WindowOrigin.y + 156);
  try {
    dialog();
  } catch (const ScriptEnded&) {
    Broken("the dialog for \"%s\" stayed open", typed);
  }
}

InScratchFolder::InScratchFolder() : home{} {
  // getcwd must run before chdir, or home would name the scratch folder and the destructor could
  // not go back.
  if (getcwd(home, sizeof home) == nullptr || chdir(ScratchFolder().c_str()) != 0) {
    Broken("cannot enter the scratch folder");
  }
}

InScratchFolder::~InScratchFolder() {
  if (chdir(home) != 0) Broken("cannot leave the scratch folder");
}
