// The editor's raster font: the input is a font file, registered through FreeType as the
// editor does at start-up. Whatever it holds, every character is then drawn, at the editor's
// places and at the screen's edges, and the font is released again; a file that cannot be
// read leaves no font in use, so that nothing is drawn.
#include <cstdint>
#include <string>

#include "common/device/memory_host.h"
#include "common/device/raster_font.h"
#include "common/device/surface.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string AllCharacters() {
  std::string text;
  for (int c = 1; c < 256; ++c) text.push_back(static_cast<char>(c));
  return text;
}

bool ScreenBlank() {
  for (std::uint8_t pixel : Screen().pixels) {
    if (pixel != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchFolder() + "/oem10.fon";
  static const std::string text = AllCharacters();
  WriteScratchFile(path, data, size);

  MemoryHost host;
  UseHost(host);
  StartGraphics();
  const bool registered = RegisterFonts(path);
  const bool selected = SelectFont("bt'roman'");
  if (registered != selected) Broken("registered %d but selected %d", registered, selected);
  SetColour(15);
  DrawText(258, 92, "Tessaloom");
  DrawText(0, 0, text);
  DrawText(-7, ScreenHeight - 5, text);
  DrawText(ScreenWidth - 3, 200, text);
  if (!registered && !ScreenBlank()) Broken("text drawn without a font");
  FreeFonts();
  return 0;
}
