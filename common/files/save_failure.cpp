// A save's failure told in words, the same on every system.
#include <cerrno>
#include <cstring>
#include <string>

#include "common/files/save_file.h"

// Turns the error number of a failed save into a short reason and, for some errors, a longer
// detail. Both functions accept errno values as well as LinkRefused, FileReadOnly and FileInUse,
// which must differ from every errno value listed beside them.
std::string SaveFailureReason(int error) {
  switch (error) {
    case LinkRefused:
      return "link refused";
    case FileReadOnly:
      return "read-only file";
    case FileInUse:
      return "file in use";
    case EACCES:
    case EPERM:
      return "no permission";
    case ENOENT:
    case ENOTDIR:
      return "no such folder";
    case ENOSPC:
#ifdef EDQUOT  // Windows knows no disk quotas of this kind
    case EDQUOT:
#endif
      return "disk full";
    case EFBIG:
      return "file too large";
    case EISDIR:
      return "is a folder";
    case ESPIPE:
      return "is a pipe";
    case ENODEV:
      return "is a device";
    case EROFS:
      return "read-only disk";
    case ELOOP:
      return "too many links";
    case ENAMETOOLONG:
      return "name too long";
    case EIO:
      return "disk error";
    // The C library's text is copied into the returned string at once, so a later strerror call
    // cannot change it.
    default:
      return std::strerror(error);
  }
}

// Gives an empty string where there is nothing to add to the reason, so callers must allow for a
// missing detail.
std::string SaveFailureDetail(int error) {
  switch (error) {
    case LinkRefused:
      return "another user's link in a shared sticky folder";
    case FileReadOnly:
      return "the file may not be written";
    case FileInUse:
      return "another program has it open";
    case EACCES:
    case EPERM:
      return "the folder takes no new file";
    case ESPIPE:
      return "a named pipe or a socket, not a file";
    case ENODEV:
      return "not a file";
    default:
      return "";
  }
}
