// Safe saving on Windows: the bytes written whole to a new hidden-named file beside the target
// (".NAME.XXXXXX.tmp", open without sharing while it is written) and flushed to the disk, then
// put in its place, by ReplaceFileW over an old file (which keeps that
// file's attributes and permissions) or by MoveFileExW, through to the disk, for a new one;
// in place only where no new file may be made, and then never truncating first. A short
// retry outlasts a program (a virus scanner, an indexer) that has the file open for a moment.
// A read-only file is refused (FileReadOnly); links are followed as Windows follows them.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "common/files/file_names_windows.h"
#include "common/files/save_file.h"

namespace {

// The temporary name keeps the whole file name within the system's 255 characters.
constexpr std::size_t MaxBaseInTemporaryName = 200;
// A file that another program has open for a moment is tried again for up to a second.
constexpr int MomentaryTries = 20;
constexpr DWORD MomentaryRetryMillis = 50;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (Valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

int LastError() { return ErrorNumber(GetLastError()); }

// Another program keeps the file open without letting it be written or replaced.
bool InUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Why the old file could not be written or replaced: in use by another program (past the
// retries) is told as such, not as a missing permission.
int SaveError(DWORD error) { return InUse(error) ? FileInUse : ErrorNumber(error); }

int WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD n = 0;
    if (WriteFile(file, bytes.data() + done, part, &n, nullptr) == 0) return LastError();
    if (n == 0) return EIO;
    done += n;
  }
  return 0;
}

int SetLength(HANDLE file, std::uint64_t length) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(length);
  if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN) == 0 || SetEndOfFile(file) == 0) {
    return LastError();
  }
  return 0;
}

// The old file's bytes overwritten: the new length reserved first when it grows, so that a
// full disk is found before an old byte changes, then the bytes, the rest cut off, flushed.
int SaveInPlace(HANDLE file, std::string_view bytes) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) == 0) return LastError();
  if (bytes.size() > static_cast<std::uint64_t>(size.QuadPart)) {
    if (const int error = SetLength(file, bytes.size()); error != 0) return error;
  }
  LARGE_INTEGER start{};
  if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN) == 0) return LastError();
  if (const int error = WriteAll(file, bytes); error != 0) return error;
  if (const int error = SetLength(file, bytes.size()); error != 0) return error;
  return FlushFileBuffers(file) != 0 ? 0 : LastError();
}

// A new file of a name no other file has, ".BASE.XXXXXX.tmp" in folder (empty: the current
// one), created for writing.
HANDLE CreateTemporary(const std::wstring& folder, const std::wstring& base, std::wstring& name,
                       int& error) {
  static constexpr wchar_t Letters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t seed = GetTickCount64() ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    std::wstring tag;
    for (int i = 0; i < 6; ++i) tag += Letters[(seed >> (10 + 5 * i)) % 62];
    name = folder;
    name += L'.';
    name += base.substr(0, MaxBaseInTemporaryName);
    name += L'.';
    name += tag;
    name += L".tmp";
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (GetLastError() != ERROR_FILE_EXISTS) {
      error = LastError();
      return INVALID_HANDLE_VALUE;
    }
  }
  error = EEXIST;
  return INVALID_HANDLE_VALUE;
}

bool MomentaryRefusal(DWORD error) {
  return InUse(error) || error == ERROR_ACCESS_DENIED ||
         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Puts the new file in place of the target, or under its name when there is none.
int Place(const std::wstring& fresh, const std::wstring& target, bool replacing) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < MomentaryTries; ++attempt) {
    if (attempt > 0) Sleep(MomentaryRetryMillis);
    const BOOL placed =
        replacing ? ReplaceFileW(target.c_str(), fresh.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                 nullptr, nullptr)
                  : MoveFileExW(fresh.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (placed != 0) return 0;
    error = GetLastError();
    if (!MomentaryRefusal(error)) break;
  }
  return SaveError(error);
}

// The old file opened for writing, tried again while another program has it open without
// letting it be written (a scanner reading it); GetLastError says why when it cannot be.
HANDLE OpenForWriting(const std::wstring& path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < MomentaryTries; ++attempt) {
    if (attempt > 0) Sleep(MomentaryRetryMillis);
    file = CreateFileW(path.c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) break;
    if (!InUse(GetLastError())) break;
  }
  return file;
}

// Removes the temporary files of this name that a save killed on the way left behind. One that
// a live save is writing is open without sharing, and stays.
void RemoveLeftTemporaries(const std::wstring& folder, const std::wstring& base) {
  std::wstring pattern = folder;
  pattern += L'.';
  pattern += base.substr(0, MaxBaseInTemporaryName);
  pattern += L".??????.tmp";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring left = folder;
    left += found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileW(left.c_str());
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
}

// What the target is when it exists: 0 for a regular file, with its final name once every
// link on the way is followed, as Windows follows them; ENOENT when there is nothing.
int Examine(const std::wstring& path, std::wstring& final) {
  const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return LastError();
  const DWORD type = GetFileType(file.Get());
  if (type == FILE_TYPE_PIPE) return ESPIPE;
  if (type != FILE_TYPE_DISK) return ENODEV;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file.Get(), &information) == 0) return LastError();
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  final = path;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return 0;
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file.Get(), name.data(), static_cast<DWORD>(name.size()), 0);
    if (length == 0) return LastError();
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(length);
  }
  final = name;
  return 0;
}

// The full name of path, from the drive or share down: ReplaceFileW is given whole names
// (some of its implementations take no name relative to the current folder), and the
// temporary file's name is made from it. The name as given when it has none.
std::wstring FullName(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

int SaveFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  if (IsReservedName(path)) return ENODEV;
  const std::wstring given = FullName(WideName(path));
  std::wstring target;
  const int found = Examine(given, target);
  if (found != 0 && found != ENOENT) return found;
  const bool exists = found == 0;
  if (!exists) target = given;
  const std::size_t slash = target.find_last_of(L"\\:");
  const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  if (base.empty()) return ENOENT;

  // The old file opened for writing says at once whether it may be written at all (a
  // read-only file may not); it is closed again before the new one takes its place.
  Handle inPlace(exists ? OpenForWriting(target) : INVALID_HANDLE_VALUE);
  if (exists && !inPlace.Valid()) {
    const DWORD refusal = GetLastError();
    return refusal == ERROR_ACCESS_DENIED ? FileReadOnly : SaveError(refusal);
  }
  RemoveLeftTemporaries(folder, base);
  std::wstring fresh;
  int error = 0;
  Handle written(CreateTemporary(folder, base, fresh, error));
  if (!written.Valid()) {
    return inPlace.Valid() && error == EACCES ? SaveInPlace(inPlace.Get(), bytes) : error;
  }
  error = WriteAll(written.Get(), bytes);
  if (error == 0 && FlushFileBuffers(written.Get()) == 0) error = LastError();
  written.Close();
  inPlace.Close();
  bool placeRefused = false;
  if (error == 0) {
    error = Place(fresh, target, exists);
    placeRefused = error == EACCES || error == FileInUse;
  }
  if (error != 0) DeleteFileW(fresh.c_str());
  // A folder that takes a new file but lets no file in it be replaced, or a file that another
  // program has open without letting it be replaced: a file there that may be written is
  // saved in place.
  if (placeRefused && exists) {
    const Handle again(OpenForWriting(target));
    error = again.Valid() ? SaveInPlace(again.Get(), bytes) : SaveError(GetLastError());
  }
  return error;
}

// Windows has no unnamed files: every save takes the hidden name from the start.
void AllowUnnamedFiles(bool /*allowed*/) {}
