// The stroked fonts of the title: the input is a .jhf file, read by LoadStrokedFont. A file
// it takes must give glyphs whose vertices are all there, within the font's cell; the whole
// character set is then measured and drawn at the title's sizes and at the edges of the
// screen. The same text handed to ParseStrokedFont must give the same answer.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/device/display.h"
#include "common/draw/stroked_font.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string AllCharacters() {
  std::string text;
  for (int c = 1; c < 256; ++c) text.push_back(static_cast<char>(c));
  return text;
}

void CheckGlyphs(const StrokedFont& font) {
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    const StrokeGlyph& g = font.glyphs[i];
    if (g.first < 0 || g.count < 0 ||
        static_cast<std::size_t>(g.first) + static_cast<std::size_t>(g.count) >
            font.vertices.size()) {
      Broken("glyph %zu has vertices %d + %d of %zu", i + 32, g.first, g.count,
             font.vertices.size());
    }
  }
  for (const StrokeVertex& v : font.vertices) {
    if (v.x < 2 * StrokedFont::Top || v.x > 2 * StrokedFont::Bottom || v.y < 2 * StrokedFont::Top ||
        v.y > 2 * StrokedFont::Bottom) {
      Broken("a vertex at (%d, %d) lies outside the font's reach", v.x, v.y);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchFolder() + "/font.jhf";
  static const std::string text = AllCharacters();
  WriteScratchFile(path, data, size);

  StrokedFont font;
  const bool loaded = LoadStrokedFont(path.c_str(), font);
  StrokedFont parsed;
  const bool parses =
      ParseStrokedFont(std::string_view(reinterpret_cast<const char*>(data), size), parsed);
  if (loaded != parses)
    Broken("the file %s, its text %s", loaded ? "loads" : "fails", parses ? "parses" : "fails");
  if (!loaded) {
    if (!font.vertices.empty()) Broken("a font that failed to load was changed");
    return 0;
  }
  CheckGlyphs(font);

  MemoryHost host;
  UseHost(host);
  StartGraphics();
  SetColour(15);
  static_cast<void>(StrokeTextUnits(font, text));
  constexpr int Sizes[] = {1, 4, 6, 10};
  const int textSize = Sizes[PickCase(data, size, std::size(Sizes))];
  DrawStrokedText(font, textSize, 10, 10, text);
  DrawStrokedText(font, textSize, -30, ScreenHeight - 20, text);
  return 0;
}
