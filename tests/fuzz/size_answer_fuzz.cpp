// The editor's size prompt: the input is typed at the console, one key a millisecond, and
// the answer read as "%d,%d" (the standard library's sscanf of the typed lines is the
// reference); then the editor's screen is drawn at the size taken. Input that never
// completes an answer leaves the prompt waiting, which ends the case.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "editor/editor.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int Enter = 13;
constexpr int Backspace = 8;

// What the console's line reading makes of the keys: the lines, each ended by a line end,
// printable characters only, Backspace taking back the last one of its line.
std::string TypedLines(const std::uint8_t* data, std::size_t size) {
  std::string lines, line;
  for (std::size_t i = 0; i < size; ++i) {
    const int key = data[i];
    if (key == Enter) {
      lines += line + '\n';
      line.clear();
    } else if (key == Backspace) {
      if (!line.empty()) line.pop_back();
    } else if (key >= 32 && key != 127) {
      line.push_back(static_cast<char>(key));
    }
  }
  return lines;
}

// sscanf's "%d" is only defined for numbers that fit; those of ten digits or more are
// left out of the comparison.
bool HasLongNumber(const std::string& text) {
  int run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run >= 10) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryHost host;
  host.idleLimitMs = 20;
  UseHost(host);
  for (std::size_t i = 0; i < size; ++i) {
    host.KeyAt(static_cast<std::int64_t>(i), static_cast<char>(data[i]));
  }
  PictureWidth = 40;
  PictureHeight = 40;
  try {
    AskPictureSize();
  } catch (const ScriptEnded&) {
    return 0;  // the answer was not complete
  }
  const int width = PictureWidth, height = PictureHeight;

  const std::string typed = TypedLines(data, size);
  if (!HasLongNumber(typed)) {
    int w = 40, h = 40;
    std::sscanf(typed.c_str(), "%d,%d", &w, &h);
    SetPictureSize(w, h);
    if (PictureWidth != width || PictureHeight != height) {
      Broken("the answer \"%s\" gave %d x %d, \"%%d,%%d\" reads %d x %d", typed.c_str(), width,
             height, PictureWidth, PictureHeight);
    }
    SetPictureSize(width, height);
  }
  DrawEditorScreen();
  return 0;
}
