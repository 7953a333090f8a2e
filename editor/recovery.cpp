// Recovery copies: the picture and, beside it, where it came from, written through the safe
// save into the state folder as the editor ends with unsaved changes; the newest found again
// by its time.
#include "editor/recovery.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "common/files/regular_file.h"
#include "common/files/save_file.h"
#include "common/picture/picture.h"
#include "editor/recovery_system.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view PictureEnd = ".gra";
constexpr std::string_view OriginEnd = ".from";
constexpr std::size_t MaxBaseLength = 100;

std::string keptIn;                       // the recovery folder; "" while no copies are kept
const PictureCopy* beforeLoad = nullptr;  // the picture before a Load under way
std::string openedCopy;                   // the copy this run opened, until its picture is saved

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The picture's name as the start of its copy's: the last part of its path without ".gra",
// "untitled" for none, every character a file name had better not hold (control characters,
// ':') as '_'.
std::string BaseFor(const std::string& fileName) {
  std::string base = fileName.substr(fileName.rfind('/') + 1);
  if (base.size() > PictureEnd.size() && EndsWith(base, PictureEnd)) {
    base.resize(base.size() - PictureEnd.size());
  }
  if (base.empty()) base = "untitled";
  for (char& c : base) {
    if (static_cast<unsigned char>(c) < 32 || c == 127 || c == ':') c = '_';
  }
  return base.substr(0, MaxBaseLength);
}

std::string TimeText() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalTime(now);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

// Where the picture came from: its file's absolute path, or the folder of an untitled one
// with "/" at its end.
std::string OriginOf(const std::string& fileName) {
  if (!fileName.empty() && Utf8Path(fileName).is_absolute()) return fileName;
  std::error_code error;
  const std::string folder = Utf8String(fs::current_path(error));
  return (error ? std::string(".") : folder) + (folder == "/" ? "" : "/") + fileName;
}

struct KeptCopy {
  std::string path;
  FileTime time;
};

// The recovery copies in folder, the newest first (by the time each was written, then by
// name).
std::vector<KeptCopy> CopiesIn(const std::string& folder) {
  std::vector<KeptCopy> copies;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(Utf8Path(folder), error)) {
    const std::string path = Utf8String(entry.path());
    FileTime time;
    if (!EndsWith(path, PictureEnd) || !RegularFileTime(path, time)) continue;
    copies.push_back({path, time});
  }
  std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
    return std::tie(a.time.seconds, a.time.nanoseconds, a.path) >
           std::tie(b.time.seconds, b.time.nanoseconds, b.path);
  });
  return copies;
}

void RemoveCopy(const std::string& path) {
  RemoveFile(path);
  RemoveFile(path + std::string(OriginEnd));
}

// A name for a new copy in the folder, taken by neither a copy nor its origin.
std::string NewCopyPath(const std::string& base) {
  const std::string start = keptIn + "/" + base + "-" + TimeText();
  for (int n = 1;; ++n) {
    std::string path = start + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(PictureEnd);
    if (!NameTaken(path) && !NameTaken(path + std::string(OriginEnd))) return path;
  }
}

std::string ReadOrigin(const std::string& path) {
  std::string text;
  ReadRegularFile(path.c_str(), 1 << 16, text);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

void KeepRecoveryCopies(const std::string& folder) { keptIn = folder; }

void KeepUnsavedWork() {
  if (keptIn.empty() || !Changed()) return;
  const PictureCopy picture = beforeLoad != nullptr ? *beforeLoad : CopyPicture();
  const std::string fileName = DocumentFileName();
  int error = MakeFolder(keptIn);
  const std::string path = error == 0 ? NewCopyPath(BaseFor(fileName)) : "";
  const std::string origin = path + std::string(OriginEnd);
  // The origin first: every copy found has it beside it.
  if (error == 0) error = SaveFileSafely(origin, OriginOf(fileName) + "\n");
  if (error == 0) {
    error = SaveFileSafely(
        path, EncodePicture(picture.size.width, picture.size.height, picture.bytes.data()));
    if (error != 0) RemoveFile(origin);
  }
  if (error != 0) {
    Report("the unsaved picture could not be kept in " + keptIn + ": " + SaveFailureReason(error),
           false);
    return;
  }
  const std::vector<KeptCopy> copies = CopiesIn(keptIn);
  for (std::size_t i = KeptRecoveryCopies; i < copies.size(); ++i) RemoveCopy(copies[i].path);
  Report("the unsaved picture is kept in " + path + " (tessaloom --recover opens it)", false);
}

LoadUnderWay::LoadUnderWay(const PictureCopy& before) { beforeLoad = &before; }
LoadUnderWay::~LoadUnderWay() { beforeLoad = nullptr; }

bool NewestRecoveryCopy(const std::string& folder, RecoveryCopy& copy) {
  const std::vector<KeptCopy> copies = CopiesIn(folder);
  if (copies.empty()) return false;
  copy.path = copies.front().path;
  const std::string origin = ReadOrigin(copy.path + std::string(OriginEnd));
  const std::size_t slash = origin.rfind('/');
  copy.folder = slash == std::string::npos ? "" : slash == 0 ? "/" : origin.substr(0, slash);
  copy.name = slash == std::string::npos ? origin : origin.substr(slash + 1);
  return true;
}

void OpenedRecoveryCopy(const std::string& path) { openedCopy = path; }

void RecoveredWorkSaved() {
  if (openedCopy.empty()) return;
  RemoveCopy(openedCopy);
  openedCopy.clear();
}
