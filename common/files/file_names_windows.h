// What the Windows sides of the file services share: file names in UTF-8 as the programs keep
// them, given to Windows' wide-character calls, the names Windows keeps for its devices, and
// Windows' error codes told as the system error numbers that the programs report.
#pragma once

#include <string>
#include <string_view>

// The UTF-16 form of UTF-8 text, for the wide-character calls.
std::wstring WideText(std::string_view utf8);
// The same for a file name, each '/' becoming '\'.
std::wstring WideName(std::string_view utf8);
// The UTF-8 form of a wide name, its '\' kept.
std::string Utf8Name(std::wstring_view wide);

// Whether the last part of path is one of the names Windows gives its devices in every
// folder (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9), whatever the case and whatever follows
// a dot or trailing blanks: "aux.gra" and "Nul " open a device, not a file.
bool IsReservedName(std::string_view path);

// The error number (ENOENT, EACCES, ...) that stands for a Windows error code.
int ErrorNumber(unsigned long windowsError);
