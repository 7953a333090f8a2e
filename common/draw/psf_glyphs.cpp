// Build tool: turns PC screen fonts (PSF version 1, already unpacked) into the C++ glyph
// tables of console_glyphs.h. Each character 0-255 is given the glyph that the font's
// Unicode table lists for the same Latin-1 code point; characters the font does not cover
// get its replacement glyph, or a blank cell.
//
//   psf_glyphs <output.cpp> <table name> <font.psf> [<table name> <font.psf> ...]
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct PsfFont {
  int height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  std::array<int, 0x10000> glyphOf{};  // code point -> glyph, -1 when none
};

bool ReadPsf(const char* path, PsfFont& font, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) {
    error = "not a PSF1 font";
    return false;
  }
  const int mode = bytes[2];
  font.height = bytes[3];
  const int count = (mode & 1) ? 512 : 256;
  const std::size_t glyphBytes = static_cast<std::size_t>(font.height);
  if (bytes.size() < 4 + count * glyphBytes) {
    error = "font file cut short";
    return false;
  }
  for (int g = 0; g < count; ++g) {
    auto at = bytes.begin() + static_cast<std::ptrdiff_t>(4 + g * glyphBytes);
    font.glyphs.emplace_back(at, at + static_cast<std::ptrdiff_t>(glyphBytes));
  }
  font.glyphOf.fill(-1);
  if (mode & 2) {
    // For each glyph: 16-bit little-endian code points, sequences after 0xFFFE (skipped
    // here), ended by 0xFFFF.
    std::size_t at = 4 + count * glyphBytes;
    for (int g = 0; g < count && at + 1 < bytes.size(); ++g) {
      bool inSequence = false;
      while (at + 1 < bytes.size()) {
        const int u = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          inSequence = true;
        } else if (!inSequence && font.glyphOf[u] < 0) {
          font.glyphOf[u] = g;
        }
      }
    }
  } else {
    for (int g = 0; g < 256; ++g) font.glyphOf[g] = g;
  }
  return true;
}

void WriteTable(std::FILE* out, const char* name, const PsfFont& font) {
  std::fprintf(out, "const std::array<std::array<std::uint8_t, %d>, 256> %s = {{\n", font.height,
               name);
  const int replacement = font.glyphOf[0xFFFD];
  for (int c = 0; c < 256; ++c) {
    const bool control = c < 32 || (c >= 127 && c < 160);
    int g = control ? -1 : font.glyphOf[c];
    if (g < 0 && !control) g = replacement;
    std::fprintf(out, "    {{");
    for (int row = 0; row < font.height; ++row) {
      const int bits = g < 0 ? 0 : font.glyphs[static_cast<std::size_t>(g)][row];
      std::fprintf(out, "%s0x%02x", row ? ", " : "", bits);
    }
    std::fprintf(out, "}},  // %d\n", c);
  }
  std::fprintf(out, "}};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: psf_glyphs output.cpp name font.psf [name font.psf ...]\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Made by psf_glyphs from Debian's console fonts; do not edit.\n"
               "#include \"common/draw/console_glyphs.h\"\n\n");
  for (int a = 2; a + 1 < argc; a += 2) {
    static PsfFont font;
    font = PsfFont{};
    std::string error;
    if (!ReadPsf(argv[a + 1], font, error)) {
      std::fprintf(stderr, "psf_glyphs: %s: %s\n", argv[a + 1], error.c_str());
      std::fclose(out);
      std::remove(argv[1]);
      return 1;
    }
    WriteTable(out, argv[a], font);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
