// The recovery copies' system on POSIX: the state folder of the XDG base directories, folders
// made for the user alone, and files' times to the nanosecond.
#include "editor/recovery_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "editor/recovery.h"

// Picks the state folder, makes it, and answers for single paths what recovery.cpp asks when it
// names, sorts and removes copies. An absolute XDG_STATE_HOME wins, then a non-empty HOME, then
// the password entry's home. Nothing is remembered between calls, so MakeFolder has to succeed
// before a copy is written.
std::string RecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tessaloom";
  const char* home = std::getenv("HOME");
  std::string folder = home != nullptr && home[0] != 0 ? home : "";
  if (folder.empty()) {
    const passwd* user = getpwuid(getuid());
    folder = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
  }
  return folder + "/.local/state/tessaloom";
}

int MakeFolder(const std::string& folder) {
  // Starting at 1 skips the root's slash, which would give an empty part: "/a/b" makes "/a", then
  // "/a/b" once find returns npos.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    // Parts that already exist pass and keep their mode.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

bool RegularFileTime(const std::string& path, FileTime& time) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  time = {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  return true;
}

bool NameTaken(const std::string& path) {
  struct stat status {};
  // lstat also sees a dangling link, which stat would report as missing.
  return lstat(path.c_str(), &status) == 0;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}
