// Saving a file so that no failure ever loses or damages the one it replaces, and no kill
// leaves a file behind.
#pragma once

#include <string>
#include <string_view>

// Failures of a save that have no system error number of their own (every such number is
// above 0).
enum SaveRefusal : int {
  // A symlink lying in a sticky folder that everyone may write (a shared /tmp), owned neither
  // by the user nor by that folder's owner: another user may have planted it there.
  LinkRefused = -1,
  // The file is there and may not be written.
  FileReadOnly = -2,
  // Windows: another program keeps the file open, not letting it be written or replaced (a
  // sharing or lock violation that outlasted the save's retries).
  FileInUse = -3,
};

// Replaces the file at path by bytes; 0 on success, else the system's error number or a
// SaveRefusal, the old file then being byte for byte as it was and nothing new left. A name
// that is no regular file is refused as OpenRegularFile refuses it: EISDIR for a folder,
// ESPIPE for a named pipe or a socket, ENODEV for a device.
//  - A symlink as the last part of the path is saved through (the file it finally names gets
//    the bytes, the link stays) where the system itself would follow it with its protection
//    of shared folders on: a link in a sticky folder that everyone may write is followed only
//    when it is owned by the user or by the folder's owner, each link of a chain alike;
//    otherwise LinkRefused. The folders above the last part are the system's to follow.
//  - The bytes go to a new file in the target's folder, written and flushed to the disk, then
//    renamed over the target, and the folder is flushed after it. Where the file system has
//    unnamed files (O_TMPFILE), the new file has no name until it is whole: it then gets a
//    hidden name ".NAME.XXXXXX.tmp" and is renamed at once, so that a kill at any moment
//    leaves nothing behind (or, for microseconds, that hidden name). Elsewhere it is made
//    under the hidden name. Either way the saver holds a lock (flock) on it, and every save
//    removes the hidden files of its name that no live save holds locked, left by a kill.
//  - The old file's permission bits (and, where allowed, its owner) are kept; a new file gets
//    those that the umask leaves.
//  - A file that may not be written is refused (FileReadOnly), as an in-place write would
//    be. A folder in which no new file may be made, or a sticky one that lets only a file's
//    owner replace it, holding a file that may be written, is saved in place: the new length
//    reserved first, so that a full disk is found before any old byte is overwritten, then
//    the bytes written over the old ones, the rest cut off, and flushed.
int SaveFileSafely(const std::string& path, std::string_view bytes);

// A save's failure in a few words (at most 14 characters: the editor's dialog shows them in
// its title bar after "Cannot save: "): "disk full", "is a folder", "link refused", ...
std::string SaveFailureReason(int error);
// What the converters add after those words for the user, or "" where they say it all.
std::string SaveFailureDetail(int error);

// Test seam: whether a save may use an unnamed file where the file system has them (true
// unless a test says otherwise); false makes every save take the hidden name from the start,
// as on a file system without unnamed files.
void AllowUnnamedFiles(bool allowed);
