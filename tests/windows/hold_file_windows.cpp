// hold_file PATH: a helper of the Windows tests, in no zip. It opens the file sharing it with
// no other program, as a program keeping a file in use does, says "held" on its output, and
// keeps it so until a file named PATH.release appears (or a minute has passed).
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: hold_file PATH\n", stderr);
    return 2;
  }
  const HANDLE file =
      CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open the file: error %lu\n", GetLastError());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  const std::wstring release = std::wstring(argv[1]) + L".release";
  constexpr int Waits = 1200;  // of 50 ms: a minute
  for (int wait = 0; wait < Waits; ++wait) {
    if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(50);
  }
  CloseHandle(file);
  return 0;
}
