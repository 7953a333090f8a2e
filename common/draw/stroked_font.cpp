// Hershey fonts: each glyph is a line of text: a five-column glyph number, a three-column
// vertex count, then that many pairs of characters, each the coordinate plus 'R'. The first
// pair holds the glyph's left and right bounds; a pair " R" lifts the pen. A glyph may be
// continued on the next lines, so the pairs are counted rather than read to the line end.
#include "common/draw/stroked_font.h"

#include <cmath>
#include <string>

#include "common/draw/surface.h"
#include "common/files/regular_file.h"

namespace {

// The largest font file read: the fonts of the title are some ten kilobytes; anything far
// larger is taken for a file that is no font.
constexpr std::size_t MaxFontBytes = 1u << 20;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() {
    SkipLineBreaks();
    return at_ >= text_.size();
  }
  // The next n characters of the glyph, line breaks between them left out.
  bool Take(std::size_t n, std::string& out) {
    out.clear();
    while (out.size() < n) {
      SkipLineBreaks();
      if (at_ >= text_.size()) return false;
      out.push_back(text_[at_++]);
    }
    return true;
  }

 private:
  void SkipLineBreaks() {
    while (at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
  }
  std::string_view text_;
  std::size_t at_ = 0;
};

bool Number(const std::string& field, int& value) {
  value = 0;
  bool digits = false;
  for (char c : field) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return digits;
}

}  // namespace

bool ParseStrokedFont(std::string_view text, StrokedFont& font) {
  StrokedFont parsed;
  Reader reader(text);
  std::string field;
  std::size_t glyph = 0;
  for (; glyph < parsed.glyphs.size() && !reader.AtEnd(); ++glyph) {
    int pairs = 0, ignored = 0;
    if (!reader.Take(5, field) || !Number(field, ignored)) return false;
    if (!reader.Take(3, field) || !Number(field, pairs) || pairs < 1) return false;
    if (!reader.Take(2 * static_cast<std::size_t>(pairs), field)) return false;
    StrokeGlyph& g = parsed.glyphs[glyph];
    g.left = field[0] - 'R';
    g.right = field[1] - 'R';
    g.first = static_cast<int>(parsed.vertices.size());
    bool penUp = true;
    for (int p = 1; p < pairs; ++p) {
      const char cx = field[2 * p], cy = field[2 * p + 1];
      if (cx == ' ' && cy == 'R') {
        penUp = true;
        continue;
      }
      const int x = cx - 'R', y = cy - 'R';
      if (x < StrokedFont::Top * 2 || x > StrokedFont::Bottom * 2 || y < StrokedFont::Top * 2 ||
          y > StrokedFont::Bottom * 2) {
        return false;
      }
      parsed.vertices.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), penUp});
      penUp = false;
    }
    g.count = static_cast<int>(parsed.vertices.size()) - g.first;
  }
  if (glyph < parsed.glyphs.size()) return false;  // a font must cover 32-126
  font = std::move(parsed);
  return true;
}

bool LoadStrokedFont(const char* path, StrokedFont& font) {
  std::string text;
  return ReadRegularFile(path, MaxFontBytes, text) && ParseStrokedFont(text, font);
}

double StrokeScale(int size) { return size / 4.0; }

int StrokeTextUnits(const StrokedFont& font, std::string_view text) {
  int units = 0;
  for (unsigned char c : text) {
    if (c >= 32 && c <= 126) units += font.glyphs[c - 32].right - font.glyphs[c - 32].left;
  }
  return units;
}

void DrawStrokedText(const StrokedFont& font, int size, double x, double y, std::string_view text) {
  const double scale = StrokeScale(size);
  double pen = 0;  // font units from the start of the text
  for (unsigned char c : text) {
    if (c < 32 || c > 126) continue;
    const StrokeGlyph& g = font.glyphs[c - 32];
    int lastX = 0, lastY = 0;
    for (int v = g.first; v < g.first + g.count; ++v) {
      const StrokeVertex& vertex = font.vertices[static_cast<std::size_t>(v)];
      const int px = static_cast<int>(std::lround(x + (pen + vertex.x - g.left) * scale));
      const int py = static_cast<int>(std::lround(y + (vertex.y - StrokedFont::Top) * scale));
      if (!vertex.penUp) DrawLine(lastX, lastY, px, py);
      lastX = px;
      lastY = py;
    }
    pen += g.right - g.left;
  }
}
