// Safe saving: a new file written and flushed, renamed over the target, the folder flushed; in
// place only where no new file may be made, and then never truncating first. Links are
// followed as the system follows them in shared folders, and every new file is locked while
// it is written, so that one a kill left behind can be told from one being written.
#include "common/files/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace {

constexpr int MaxLinkHops = 40;  // as the system itself allows before ELOOP
// The hidden name keeps the whole file name within the system's 255 bytes.
constexpr std::size_t MaxBaseInHiddenName = 200;
constexpr std::string_view HiddenEnd = ".tmp";
constexpr std::size_t HiddenLetters = 6;  // the XXXXXX of ".NAME.XXXXXX.tmp"
constexpr int NameTries = 100;

bool unnamedAllowed = true;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system's protection of links in shared folders (fs.protected_symlinks): a link in a
// sticky folder that everyone may write is followed only when the follower or the folder's
// owner owns it. 0, LinkRefused, or the error of looking at the folder.
int MayFollow(const struct stat& link, const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return errno;
  const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  if (!shared || link.st_uid == geteuid() || link.st_uid == status.st_uid) return 0;
  return LinkRefused;
}

// The file that path finally names once every symlink of its last part is followed, and
// whether it exists (its status then in status). 0, LinkRefused for a link the system would
// not follow, ELOOP for a chain of links that does not end, or another error of looking.
int FollowLinks(const std::string& path, std::string& target, bool& exists, struct stat& status) {
  target = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    exists = lstat(target.c_str(), &status) == 0;
    if (!exists) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(status.st_mode)) return 0;
    if (const int error = MayFollow(status, FolderOf(target)); error != 0) return error;
    std::array<char, PATH_MAX> link{};
    const ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
    if (length < 0) return errno;
    if (length == 0) return ENOENT;
    const std::string to(link.data(), static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    if (to.front() == '/' || slash == std::string::npos) {
      target = to;
    } else {
      target.resize(slash + 1);  // the link's own folder
      target += to;
    }
  }
  return ELOOP;
}

int WriteAll(int descriptor, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        pwrite(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Reserves the file's length; a file system that cannot reserve is written without.
int Reserve(int descriptor, std::size_t length) {
  if (length == 0) return 0;
  const int error = posix_fallocate(descriptor, 0, static_cast<off_t>(length));
  return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}

// Flushes a folder's entries to the disk once the new file is in place; file systems that
// cannot flush a folder are left, and so is a folder that may be written but not read, which
// cannot be opened to flush: the file itself is on the disk, and the save has happened.
int FlushFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno == EACCES || errno == EPERM ? 0 : errno;
  int error = fsync(descriptor) == 0 ? 0 : errno;
  if (error == EINVAL || error == EROFS) error = 0;
  close(descriptor);
  return error;
}

int SaveInPlace(int descriptor, std::string_view bytes) {
  if (const int error = Reserve(descriptor, bytes.size()); error != 0) return error;
  if (const int error = WriteAll(descriptor, bytes); error != 0) return error;
  if (ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) return errno;
  return fsync(descriptor) == 0 ? 0 : errno;
}

// Writes and flushes the new file, then gives it the old file's owner and mode (a new file:
// those the umask leaves). The mode comes last, so that a file the owner may not read is
// still the saver's to write, and to find locked or not, while it is written.
int WriteNewFile(int descriptor, const struct stat* old, std::string_view bytes) {
  if (const int error = Reserve(descriptor, bytes.size()); error != 0) return error;
  if (const int error = WriteAll(descriptor, bytes); error != 0) return error;
  mode_t mode = 0;
  if (old != nullptr) {
    // The owner first: a change of owner clears the set-id bits that the mode then restores.
    // Only the owner's own user or root may give a file away; otherwise the saver owns it.
    if (fchown(descriptor, old->st_uid, old->st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), old->st_gid) != 0) {
      // Neither may be given away: the new file stays the saver's own.
    }
    mode = old->st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(descriptor, mode) != 0) return errno;
  return fsync(descriptor) == 0 ? 0 : errno;
}

// The hidden names of a file's new versions: ".NAME." + six letters + ".tmp".
std::string HiddenPrefix(const std::string& folder, const std::string& base) {
  return folder + "/." + base.substr(0, MaxBaseInHiddenName) + ".";
}

bool IsHiddenName(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + HiddenLetters + HiddenEnd.size() &&
         name.substr(0, prefix.size()) == prefix &&
         name.substr(name.size() - HiddenEnd.size()) == HiddenEnd;
}

std::string RandomLetters() {
  static constexpr std::string_view Letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::string letters(HiddenLetters, 'x');
  for (char& letter : letters) letter = Letters[source() % Letters.size()];
  return letters;
}

// Removes the hidden files of prefix (a bare name) in folder that no save holds locked: what
// a killed save left. One being made is locked before its name is looked at (unnamed files)
// or looks again after its lock that its name is still its own (named ones).
void RemoveLeftHiddenFiles(const std::string& folder, const std::string& prefix) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;  // a folder that may not be read: nothing can be found
  const int at = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    const char* name = entry->d_name;
    if (!IsHiddenName(name, prefix)) continue;
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int descriptor = openat(at, name, O_RDONLY | Flags);
    if (descriptor < 0) descriptor = openat(at, name, O_WRONLY | Flags);
    if (descriptor < 0) continue;
    struct stat opened {};
    struct stat named {};
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      unlinkat(at, name, 0);  // another user's in a sticky folder stays: not ours to remove
    }
    close(descriptor);
  }
  closedir(listing);
}

// A new file being written, and the hidden name it has ("" while it has none).
struct NewFile {
  int descriptor = -1;
  std::string name;
};

// Gives the whole, flushed unnamed file a hidden name through its /proc/self/fd entry (a link
// by descriptor, AT_EMPTY_PATH, needs a capability that a user lacks). False where the
// system allows no such link.
bool NameUnnamedFile(NewFile& file, const std::string& prefix) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.descriptor);
  for (int attempt = 0; attempt < NameTries; ++attempt) {
    const std::string name = prefix + RandomLetters() + std::string(HiddenEnd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The new file written as an unnamed file that gets its hidden name once it is whole. 0;
// ENOTSUP where the file system or the system has no such files (the file is then made under
// its hidden name instead), or the error of writing it.
int WriteUnnamedFile(const std::string& folder, const std::string& prefix, const struct stat* old,
                     std::string_view bytes, NewFile& file) {
  if (!unnamedAllowed) return ENOTSUP;
  // Without O_EXCL, so that the file may be given a name.
  file.descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (file.descriptor < 0) return ENOTSUP;
  int error = flock(file.descriptor, LOCK_EX) == 0 ? 0 : errno;
  if (error == 0) error = WriteNewFile(file.descriptor, old, bytes);
  if (error == 0 && !NameUnnamedFile(file, prefix)) error = ENOTSUP;
  if (error != 0) {
    close(file.descriptor);
    file.descriptor = -1;
  }
  return error;
}

// Makes the new file under a hidden name, locked. Until its lock is taken another save may
// find it unlocked and remove it: a name that is then no longer its own is given up and
// another made.
int MakeNamedFile(const std::string& prefix, NewFile& file) {
  for (int attempt = 0; attempt < NameTries; ++attempt) {
    std::string name = prefix + "XXXXXX" + std::string(HiddenEnd);
    const int descriptor = mkostemps(name.data(), static_cast<int>(HiddenEnd.size()), O_CLOEXEC);
    if (descriptor < 0) return errno;
    struct stat opened {};
    struct stat named {};
    if (flock(descriptor, LOCK_EX) == 0 && fstat(descriptor, &opened) == 0 &&
        lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      file.descriptor = descriptor;
      file.name = name;
      return 0;
    }
    close(descriptor);
  }
  return EEXIST;
}

// The new file, whole and flushed under its hidden name, its descriptor holding the lock.
// made tells whether there was a new file at all (a folder that takes none: false).
int WriteHiddenFile(const std::string& folder, const std::string& prefix, const struct stat* old,
                    std::string_view bytes, NewFile& file, bool& made) {
  made = true;
  const int unnamed = WriteUnnamedFile(folder, prefix, old, bytes, file);
  if (unnamed != ENOTSUP) return unnamed;
  if (const int error = MakeNamedFile(prefix, file); error != 0) {
    made = false;
    return error;
  }
  const int error = WriteNewFile(file.descriptor, old, bytes);
  if (error != 0) {
    unlink(file.name.c_str());
    close(file.descriptor);
    file = {};
  }
  return error;
}

// The existing target opened for writing, which says at once whether it may be written at
// all; its status (that of the very file opened) in old.
int OpenOldFile(const std::string& target, int& descriptor, struct stat& old) {
  descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (descriptor < 0) return errno == EACCES ? FileReadOnly : errno;
  if (fstat(descriptor, &old) != 0 || !S_ISREG(old.st_mode)) {
    const int error = S_ISREG(old.st_mode) ? errno : ENODEV;
    close(descriptor);
    descriptor = -1;
    return error;
  }
  return 0;
}

}  // namespace

int SaveFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  std::string target;
  bool exists = false;
  struct stat old {};
  if (const int error = FollowLinks(path, target, exists, old); error != 0) return error;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) {
    return S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode) ? ESPIPE : ENODEV;
  }
  const std::string base = BaseOf(target);
  if (base.empty()) return exists ? EISDIR : ENOENT;

  int inPlace = -1;
  if (exists) {
    if (const int error = OpenOldFile(target, inPlace, old); error != 0) return error;
  }
  const std::string folder = FolderOf(target);
  const std::string prefix = HiddenPrefix(folder, base);
  RemoveLeftHiddenFiles(folder, BaseOf(prefix));
  NewFile fresh;
  bool made = true;
  int error = WriteHiddenFile(folder, prefix, exists ? &old : nullptr, bytes, fresh, made);
  bool renameRefused = false;
  if (error == 0 && rename(fresh.name.c_str(), target.c_str()) != 0) {
    error = errno;
    renameRefused = error == EPERM || error == EACCES;
    unlink(fresh.name.c_str());
  }
  if (fresh.descriptor >= 0 && close(fresh.descriptor) != 0 && error == 0) error = errno;
  // A folder that takes no new file, or a sticky one (such as a shared /tmp) that takes one
  // but lets only a file's owner replace it: a file there that may be written is saved in
  // place.
  const bool refused = !made && (error == EACCES || error == EPERM);
  if (inPlace >= 0 && (refused || renameRefused)) error = SaveInPlace(inPlace, bytes);
  if (inPlace >= 0) close(inPlace);
  return error != 0 ? error : FlushFolder(folder);
}

void AllowUnnamedFiles(bool allowed) { unnamedAllowed = allowed; }
