// Saving a file so that no failure ever loses or damages the one it replaces.
#pragma once

#include <string>
#include <string_view>

// Replaces the file at path by bytes; 0 on success, else the system's error number, the old
// file then being byte for byte as it was and nothing new left. A name that is no regular
// file is refused as OpenRegularFile refuses it: EISDIR for a folder, ESPIPE for a named pipe
// or a socket, ENODEV for a device.
//  - A symlink is saved through: the file it finally names gets the bytes, the link stays.
//  - The bytes go to a new hidden file ".NAME.XXXXXX.tmp" in the target's folder, reserved,
//    written and flushed to the disk before it is renamed over the target, and the folder is
//    flushed after it. The old file's permission bits (and, where allowed, its owner) are
//    kept; a new file gets those that the umask leaves.
//  - A file that may not be written is refused, as an in-place write would be. A folder in
//    which no new file may be made, or a sticky one that lets only a file's owner replace it,
//    holding a file that may be written, is saved in place:
//    the new length reserved first, so that a full disk is found before any old byte is
//    overwritten, then the bytes written over the old ones, the rest cut off, and flushed.
int SaveFileSafely(const std::string& path, std::string_view bytes);
