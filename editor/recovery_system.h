// What the recovery copies need of the system, with a POSIX side (recovery_system.cpp) and a
// Windows side (recovery_system_windows.cpp); private to the editor's recovery.cpp.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Makes the folder and those above it that are missing, each one the user's own alone; 0, or
// the error number.
int MakeFolder(const std::string& folder);

// When a regular file was last written, to the nanosecond where the system keeps it.
struct FileTime {
  std::int64_t seconds = 0;
  long nanoseconds = 0;
};
// False when path is no regular file (a link is not followed).
bool RegularFileTime(const std::string& path, FileTime& time);

// Whether anything at all (a link included) has the name.
bool NameTaken(const std::string& path);
void RemoveFile(const std::string& path);

std::tm LocalTime(std::time_t when);
