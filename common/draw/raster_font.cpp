// The editor's raster font, read through FreeType. A Windows raster font (.fon, .fnt) is a
// face of bitmap strikes; any other face FreeType reads (PCF, BDF, an outline font) serves
// too. Each glyph is kept as rows from the top of the font's whole cell, placed by the face's
// ascent, so that DrawText puts a text's cell, not its ink, at the point it is given.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "common/draw/raster_font.h"
#include "common/draw/surface.h"
#include "common/files/regular_file.h"

namespace {

// The pixel size asked of a scalable face: about the height of the editor's texts.
constexpr int ScalablePixels = 10;
constexpr int MaxCellHeight = 32;
constexpr int MaxGlyphWidth = 32;
// The largest font file read: a raster font is a few kilobytes, an outline font FreeType
// reads a few megabytes; anything larger is taken for a file that is no font.
constexpr std::size_t MaxFontBytes = 32u << 20;

RasterFont registered;
bool haveFont = false;

// The tallest strike that fits the cell limit, else the smallest there is.
int ChooseStrike(const FT_Face face) {
  int best = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const int height = face->available_sizes[i].height;
    if (height > MaxCellHeight) continue;
    if (best < 0 || height > face->available_sizes[best].height) best = i;
  }
  if (best >= 0) return best;
  best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (face->available_sizes[i].height < face->available_sizes[best].height) best = i;
  }
  return best;
}

bool SetSize(FT_Face face) {
  if (face->num_fixed_sizes > 0 && FT_Select_Size(face, ChooseStrike(face)) == 0) return true;
  return FT_IS_SCALABLE(face) && FT_Set_Pixel_Sizes(face, 0, ScalablePixels) == 0;
}

bool InkAt(const FT_Bitmap& bitmap, int x, int y) {
  const unsigned char* line = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[x / 8] & (0x80 >> (x % 8))) != 0;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) return line[x] >= 128;
  return false;
}

// Copies the rendered glyph of the slot into the cell, shifted by its bearings.
void TakeGlyph(const FT_GlyphSlot slot, int ascent, int height, RasterGlyph& glyph) {
  long advance = (slot->advance.x + 32) >> 6;
  if (advance < 0) advance = 0;
  glyph.width = static_cast<std::uint8_t>(advance > MaxGlyphWidth ? MaxGlyphWidth : advance);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.buffer == nullptr) return;
  for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
    const int row = ascent - slot->bitmap_top + y;
    if (row < 0 || row >= height) continue;
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      const int column = slot->bitmap_left + x;
      if (column < 0 || column >= MaxGlyphWidth || !InkAt(bitmap, x, y)) continue;
      glyph.rows[static_cast<std::size_t>(row)] |= 0x80000000u >> column;
    }
  }
}

bool ReadFace(FT_Face face, RasterFont& font) {
  if (face->charmap == nullptr && face->num_charmaps > 0) {
    // A Windows raster font's one character map, which FreeType does not select itself.
    FT_Set_Charmap(face, face->charmaps[0]);
  }
  if (!SetSize(face)) return false;
  const FT_Size_Metrics& metrics = face->size->metrics;
  const int ascent = static_cast<int>((metrics.ascender + 32) >> 6);
  int height = ascent + static_cast<int>((-metrics.descender + 32) >> 6);
  if (height <= 0) height = static_cast<int>((metrics.height + 32) >> 6);
  if (height <= 0) return false;
  font = RasterFont{};
  font.height = height > MaxCellHeight ? MaxCellHeight : height;
  for (int code = 0; code < 256; ++code) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code),
                     FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0) {
      continue;
    }
    TakeGlyph(face->glyph, ascent, font.height, font.glyphs[static_cast<std::size_t>(code)]);
  }
  return true;
}

}  // namespace

// The file is read here, without waiting on it and only when it is a regular file, and
// handed to FreeType as bytes: FreeType's own opening of a path would wait for good on a named
// pipe.
bool RegisterFonts(const std::string& path) {
  std::string bytes;
  if (!ReadRegularFile(path.c_str(), MaxFontBytes, bytes)) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  // Read aside, so that a file that fails leaves a font in use as it was.
  static RasterFont fresh;
  bool read = false;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) == 0) {
    read = ReadFace(face, fresh);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  if (read) {
    registered = fresh;
    haveFont = true;
  }
  return read;
}

// The editor has one font; whatever the options ask for, DrawText draws in it.
bool SelectFont(std::string_view options) {
  (void)options;
  UseRasterFont(haveFont ? &registered : nullptr);
  return haveFont;
}

void FreeFonts() {
  haveFont = false;
  UseRasterFont(nullptr);
}
