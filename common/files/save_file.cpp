// Safe saving: new file, flush, rename, flush the folder; in place only where no new file may
// be made, and then never truncating first.
#include "common/files/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

namespace {

constexpr int MaxLinkHops = 40;  // as the system itself allows before ELOOP
// The temporary name keeps the whole file name within the system's 255 bytes.
constexpr std::size_t MaxBaseInTemporaryName = 200;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path finally names once every symlink on the way is followed (it need not
// exist); 0, or ELOOP for a chain of links that does not end.
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
    std::array<char, PATH_MAX> link{};
    const ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
    if (length < 0) return errno;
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

int WriteNewFile(int descriptor, const struct stat* old, std::string_view bytes) {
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
  if (const int error = Reserve(descriptor, bytes.size()); error != 0) return error;
  if (const int error = WriteAll(descriptor, bytes); error != 0) return error;
  return fsync(descriptor) == 0 ? 0 : errno;
}

}  // namespace

int SaveFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  std::string target;
  if (const int error = FollowLinks(path, target); error != 0) return error;
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) {
    return S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode) ? ESPIPE : ENODEV;
  }
  const std::string base = BaseOf(target);
  if (base.empty()) return exists ? EISDIR : ENOENT;

  // The old file opened for writing says at once whether it may be written at all.
  int inPlace = -1;
  if (exists) {
    inPlace = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (inPlace < 0) return errno;
  }
  const std::string folder = FolderOf(target);
  std::string fresh = folder + "/." + base.substr(0, MaxBaseInTemporaryName) + ".XXXXXX.tmp";
  const int descriptor = mkostemps(fresh.data(), 4, O_CLOEXEC);
  if (descriptor < 0) {
    int error = errno;
    if (inPlace >= 0 && (error == EACCES || error == EPERM)) error = SaveInPlace(inPlace, bytes);
    if (inPlace >= 0) close(inPlace);
    return error;
  }
  int error = WriteNewFile(descriptor, exists ? &old : nullptr, bytes);
  if (close(descriptor) != 0 && error == 0) error = errno;
  bool renameRefused = false;
  if (error == 0 && rename(fresh.c_str(), target.c_str()) != 0) {
    error = errno;
    renameRefused = error == EPERM || error == EACCES;
  }
  if (error != 0) unlink(fresh.c_str());
  // A sticky folder (such as a shared /tmp) takes a new file but lets only a file's owner
  // replace it: a file there that may be written is saved in place.
  if (renameRefused && inPlace >= 0) error = SaveInPlace(inPlace, bytes);
  if (inPlace >= 0) close(inPlace);
  return error != 0 ? error : FlushFolder(folder);
}
