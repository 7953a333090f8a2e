// Opening the files the programs read at run time (pictures, fonts, bundled files) so that
// no file can make a program wait: each is opened without blocking, and only a regular file
// is read. A named pipe would otherwise hold the open until a writer comes, a device or a
// socket the first read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// A path of the standard library for a file name in UTF-8, as the programs keep every name:
// on Windows a path made from a plain string would read it in the system's code page instead.
inline std::filesystem::path Utf8Path(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
// The name of a path in UTF-8.
inline std::string Utf8String(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

// Opens path for reading without waiting and checks that it is a regular file. Returns its
// descriptor, or -1 with error set: the system's error number when the open failed, EISDIR
// for a folder, ESPIPE for a named pipe or a socket, ENODEV for a device.
int OpenRegularFile(const char* path, int& error);

// Reads the whole of a regular file of at most limit bytes into bytes. False, with bytes
// left as they were, when the file cannot be opened, is no regular file, is larger than
// limit or fails while read.
bool ReadRegularFile(const char* path, std::size_t limit, std::string& bytes);
