// Where a Windows window program's reports go. Windows starts a window program without a
// console: its standard output and error lead nowhere unless whoever started it gave it
// files or pipes. Before the program's own code runs:
//  - output and error that lead somewhere stay as they are;
//  - otherwise, started from a command prompt, the program writes to that prompt's console;
//  - otherwise (a double click) the reports written to standard error are kept, and shown
//    in one message box as the program ends, so that its last words (a runtime error, a
//    picture that cannot be loaded) are seen.
// This file is linked into each window program itself, so that it runs before the options
// are read (--help and --version answer on the console too).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/files/bundled_files.h"
#include "common/files/file_names_windows.h"

namespace {

HANDLE keptReports = INVALID_HANDLE_VALUE;  // where standard error goes while no one reads it

bool LeadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Makes the C library's descriptor (1 or 2), its stream and the standard handle write to
// handle. The C library gives the streams of a program started without handles no
// descriptor, and will not reopen such a stream: it gets its descriptor back here.
void WriteTo(std::FILE* stream, int descriptor, DWORD which, HANDLE handle) {
  const int opened = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_TEXT);
  if (opened < 0) return;
  const bool moved = _dup2(opened, descriptor) == 0;
  _close(opened);
  if (!moved) return;
  // The C library gives a descriptor's handle as a number.
  SetStdHandle(which, reinterpret_cast<HANDLE>(  // NOLINT(performance-no-int-to-ptr)
                          _get_osfhandle(descriptor)));
  if (_fileno(stream) < 0) {
    stream->_file = descriptor;
    stream->_flag = _IOWRT;
  }
  if (stream == stderr) std::setvbuf(stream, nullptr, _IONBF, 0);
}

void ShowKeptReports() {
  std::fflush(stderr);
  std::string text;
  LARGE_INTEGER start{};
  if (SetFilePointerEx(keptReports, start, nullptr, FILE_BEGIN) != 0) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(keptReports, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
      text.append(buffer, n);
    }
  }
  CloseHandle(keptReports);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return;
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(ProgramName()).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// Standard error into a file of its own, which goes with the program as it ends.
void KeepReports() {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"rep", 0, name) == 0) {
    return;
  }
  keptReports = CreateFileW(
      name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (keptReports == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return;
  }
  HANDLE writing = INVALID_HANDLE_VALUE;
  if (DuplicateHandle(GetCurrentProcess(), keptReports, GetCurrentProcess(), &writing, 0, FALSE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return;
  }
  WriteTo(stderr, 2, STD_ERROR_HANDLE, writing);
  std::atexit(ShowKeptReports);
}

HANDLE OpenConsoleOutput() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

struct ReportsPlaced {
  ReportsPlaced() {
    const bool output = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool error = LeadsSomewhere(STD_ERROR_HANDLE);
    if (output && error) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
      if (!output) WriteTo(stdout, 1, STD_OUTPUT_HANDLE, OpenConsoleOutput());
      if (!error) WriteTo(stderr, 2, STD_ERROR_HANDLE, OpenConsoleOutput());
      return;
    }
    if (!error) KeepReports();
  }
};

const ReportsPlaced placed;

}  // namespace
