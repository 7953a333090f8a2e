// Opening the files the programs read at run time (pictures, fonts, bundled files) so that
// no file can make a program wait: each is opened without blocking, and only a regular file
// is read. A named pipe would otherwise hold the open until a writer comes, a device or a
// socket the first read.
#pragma once

#include <cstddef>
#include <string>

// Opens path for reading without waiting and checks that it is a regular file. Returns its
// descriptor, or -1 with error set: the system's error number when the open failed, EISDIR
// for a folder, ESPIPE for a named pipe or a socket, ENODEV for a device.
int OpenRegularFile(const char* path, int& error);

// Reads the whole of a regular file of at most limit bytes into bytes. False, with bytes
// left as they were, when the file cannot be opened, is no regular file, is larger than
// limit or fails while read.
bool ReadRegularFile(const char* path, std::size_t limit, std::string& bytes);
