// make_fon: turns a bitmap font that FreeType reads (here the public-domain misc-fixed 6 x 10
// of the X fonts) into a Windows raster font file: an MZ stub, a New Executable header and a
// resource table holding one FONTDIR and one FONT resource, the font in FNT version 2 form.
// Every glyph is placed in a cell of fixed width, centred, so that text drawn in it advances
// by that width exactly.
//
//   make_fon SOURCE OUTPUT CELL_WIDTH FACE_NAME
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int FirstChar = 32;
constexpr int LastChar = 255;
constexpr int AlignShift = 4;    // resources start on 16-byte boundaries
constexpr int HeaderSize = 118;  // FNT version 2

struct Bytes {
  std::vector<std::uint8_t> data;
  void U8(int v) { data.push_back(static_cast<std::uint8_t>(v)); }
  void U16(int v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  void Text(const std::string& s, std::size_t width) {  // zero-padded to width
    for (std::size_t i = 0; i < width; ++i) U8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
  }
  void CString(const std::string& s) { Text(s, s.size() + 1); }
  void Pascal(const std::string& s) {
    U8(static_cast<int>(s.size()));
    Text(s, s.size());
  }
  void PadTo(std::size_t size) {
    while (data.size() < size) U8(0);
  }
  void Put16(std::size_t at, int v) {
    data[at] = static_cast<std::uint8_t>(v & 0xFF);
    data[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  void Put32(std::size_t at, std::uint32_t v) {
    Put16(at, static_cast<int>(v & 0xFFFF));
    Put16(at + 2, static_cast<int>(v >> 16));
  }
  std::size_t Size() const { return data.size(); }
};

// One glyph cell: rows of cellWidth pixels, true where ink is.
using Cell = std::vector<std::vector<bool>>;

struct SourceFont {
  int ascent = 0;
  int height = 0;
  std::vector<Cell> cells;  // for FirstChar..LastChar
};

bool ReadSource(const char* path, int cellWidth, SourceFont& font) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face;
  if (FT_New_Face(library, path, 0, &face) != 0) {
    FT_Done_FreeType(library);
    return false;
  }
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  font.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  font.height = font.ascent + static_cast<int>((-face->size->metrics.descender) >> 6);
  for (int code = FirstChar; code <= LastChar; ++code) {
    Cell cell(static_cast<std::size_t>(font.height),
              std::vector<bool>(static_cast<std::size_t>(cellWidth), false));
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) != 0 &&
        FT_Load_Char(face, static_cast<FT_ULong>(code),
                     FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      const int advance = static_cast<int>(slot->advance.x >> 6);
      const int left = (cellWidth - advance) / 2 + slot->bitmap_left;
      for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
        const int row = font.ascent - slot->bitmap_top + y;
        if (row < 0 || row >= font.height) continue;
        const unsigned char* line = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
          const int column = left + x;
          if (column < 0 || column >= cellWidth) continue;
          if (line[x / 8] & (0x80 >> (x % 8)))
            cell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
        }
      }
    }
    font.cells.push_back(cell);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return font.height > 0 && font.height <= 32;
}

// The FONT resource: the FNT version 2 header, the character table (one entry more than
// there are characters, for the absolute space), the glyph bitmaps and the face name.
Bytes MakeFnt(const SourceFont& font, int cellWidth, const std::string& faceName) {
  const int count = LastChar - FirstChar + 1;
  const int bands = (cellWidth + 7) / 8;
  const int glyphBytes = bands * font.height;
  const int tableSize = (count + 1) * 4;
  const int bitsOffset = HeaderSize + tableSize;
  const int faceOffset = bitsOffset + (count + 1) * glyphBytes;
  const int total = faceOffset + static_cast<int>(faceName.size()) + 1;

  Bytes fnt;
  fnt.U16(0x0200);                                       // dfVersion
  fnt.U32(static_cast<std::uint32_t>(total));            // dfSize
  fnt.Text("Public domain font. Share and enjoy.", 60);  // dfCopyright
  fnt.U16(0);                                            // dfType: raster
  fnt.U16(font.height * 72 / 96);                        // dfPoints
  fnt.U16(96);                                           // dfVertRes
  fnt.U16(96);                                           // dfHorizRes
  fnt.U16(font.ascent);                                  // dfAscent
  fnt.U16(0);                                            // dfInternalLeading
  fnt.U16(0);                                            // dfExternalLeading
  fnt.U8(0);                                             // dfItalic
  fnt.U8(0);                                             // dfUnderline
  fnt.U8(0);                                             // dfStrikeOut
  fnt.U16(400);                                          // dfWeight
  fnt.U8(0);                                             // dfCharSet: ANSI
  fnt.U16(cellWidth);                                    // dfPixWidth
  fnt.U16(font.height);                                  // dfPixHeight
  fnt.U8(0x30);                                          // FF_MODERN, fixed
  fnt.U16(cellWidth);                                    // dfAvgWidth
  fnt.U16(cellWidth);                                    // dfMaxWidth
  fnt.U8(FirstChar);                                     // dfFirstChar
  fnt.U8(LastChar);                                      // dfLastChar
  fnt.U8('?' - FirstChar);                               // dfDefaultChar
  fnt.U8(' ' - FirstChar);                               // dfBreakChar
  fnt.U16(bands * 1);                                    // dfWidthBytes (one band)
  fnt.U32(0);                                            // dfDevice
  fnt.U32(static_cast<std::uint32_t>(faceOffset));       // dfFace
  fnt.U32(0);                                            // dfBitsPointer
  fnt.U32(static_cast<std::uint32_t>(bitsOffset));       // dfBitsOffset
  fnt.U8(0);                                             // dfReserved
  for (int i = 0; i <= count; ++i) {
    fnt.U16(cellWidth);
    fnt.U16(bitsOffset + i * glyphBytes);
  }
  // Bitmaps by 8-pixel bands: all rows of the first band, then of the next; bit 7 leftmost.
  for (int i = 0; i <= count; ++i) {
    for (int band = 0; band < bands; ++band) {
      for (int row = 0; row < font.height; ++row) {
        int bits = 0;
        if (i < count) {
          for (int b = 0; b < 8; ++b) {
            const int column = band * 8 + b;
            if (column < cellWidth &&
                font.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)]
                          [static_cast<std::size_t>(column)])
              bits |= 0x80 >> b;
          }
        }
        fnt.U8(bits);
      }
    }
  }
  fnt.CString(faceName);
  return fnt;
}

// The FONTDIR resource: the count of fonts, then for each its ordinal, the first 113 bytes of
// its header (up to dfFace, then a reserved double word), its device and face names.
Bytes MakeFontDir(const Bytes& fnt, const std::string& faceName) {
  Bytes dir;
  dir.U16(1);
  dir.U16(1);
  for (std::size_t i = 0; i < 109; ++i) dir.U8(fnt.data[i]);
  dir.U32(0);
  dir.CString("");
  dir.CString(faceName);
  return dir;
}

// The whole executable: the MZ stub, the NE header with its tables, then the two resources.
Bytes MakeFon(const Bytes& fnt, const Bytes& fontDir, const std::string& moduleName,
              const std::string& description) {
  constexpr std::size_t NeStart = 0x80;
  Bytes file;
  // MZ header of 64 bytes and a stub that prints a line and ends, in case it is run under DOS.
  file.U16(0x5A4D);  // "MZ"
  file.U16(0x80);    // bytes in the last page
  file.U16(1);       // pages
  file.U16(0);       // relocations
  file.U16(4);       // header paragraphs
  file.U16(0);       // minimum extra paragraphs
  file.U16(0xFFFF);  // maximum extra paragraphs
  file.U16(0);       // SS
  file.U16(0xB8);    // SP
  file.U16(0);       // checksum
  file.U16(0);       // IP
  file.U16(0);       // CS
  file.U16(0x40);    // relocation table
  file.U16(0);       // overlay
  file.PadTo(0x3C);
  file.U32(static_cast<std::uint32_t>(NeStart));
  // push cs; pop ds; mov dx, 0Eh; mov ah, 9; int 21h; mov ax, 4C01h; int 21h
  const std::uint8_t stub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                               0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
  for (const std::uint8_t b : stub) file.U8(b);
  file.Text("This is a Windows font file.\r\n$", 31);
  file.PadTo(NeStart);

  // The NE header; offsets below are relative to its start unless said otherwise.
  const std::size_t ne = file.Size();
  file.PadTo(ne + 0x40);
  const std::size_t resourceTable = 0x40;
  Bytes tables;
  tables.U16(AlignShift);
  tables.U16(0x8007);  // FONTDIR
  tables.U16(1);
  tables.U32(0);
  const std::size_t dirEntry = tables.Size();
  tables.U16(0);       // offset, filled in below
  tables.U16(0);       // length
  tables.U16(0x0C50);  // moveable, shareable, preloaded
  const std::size_t dirName = tables.Size();
  tables.U16(0);  // names the string "FONTDIR" below
  tables.U32(0);
  tables.U16(0x8008);  // FONT
  tables.U16(1);
  tables.U32(0);
  const std::size_t fontEntry = tables.Size();
  tables.U16(0);
  tables.U16(0);
  tables.U16(0x1C30);  // moveable, shareable, discardable
  tables.U16(0x8001);  // integer id 1
  tables.U32(0);
  tables.U16(0);  // end of the types
  tables.Put16(dirName, static_cast<int>(tables.Size()));
  tables.Pascal("FONTDIR");
  tables.U8(0);  // end of the resource names
  const std::size_t residentNames = resourceTable + tables.Size();
  tables.Pascal(moduleName);
  tables.U16(0);
  tables.U8(0);
  const std::size_t moduleRefs = resourceTable + tables.Size();
  const std::size_t importedNames = moduleRefs;
  tables.U8(0);
  const std::size_t entryTable = resourceTable + tables.Size();
  tables.U16(0);
  const std::size_t entryLength = 2;
  const std::size_t nonResident = ne + resourceTable + tables.Size();
  tables.Pascal(description);
  tables.U16(0);
  tables.U8(0);
  const std::size_t nonResidentSize = ne + resourceTable + tables.Size() - nonResident;

  auto put16 = [&](std::size_t at, std::size_t v) { file.Put16(ne + at, static_cast<int>(v)); };
  put16(0x00, 0x454E);        // "NE"
  file.data[ne + 0x02] = 5;   // linker version
  file.data[ne + 0x03] = 10;  // linker revision
  put16(0x04, entryTable);
  put16(0x06, entryLength);
  put16(0x0C, 0x8000);  // a library module
  put16(0x20, nonResidentSize);
  put16(0x22, resourceTable);  // no segments: the segment table is empty
  put16(0x24, resourceTable);
  put16(0x26, residentNames);
  put16(0x28, moduleRefs);
  put16(0x2A, importedNames);
  file.Put32(ne + 0x2C, static_cast<std::uint32_t>(nonResident));
  put16(0x32, AlignShift);
  put16(0x34, 2);            // resources
  file.data[ne + 0x36] = 2;  // Windows
  put16(0x3E, 0x0300);       // Windows 3.0

  // The resources, each on an alignment boundary; their places go into the table.
  const std::size_t unit = std::size_t{1} << AlignShift;
  auto place = [&](const Bytes& resource, std::size_t entry) {
    file.PadTo((file.Size() + unit - 1) / unit * unit);
    const std::size_t at = file.Size();
    tables.Put16(entry, static_cast<int>(at >> AlignShift));
    tables.Put16(entry + 2, static_cast<int>((resource.Size() + unit - 1) >> AlignShift));
    file.data.insert(file.data.end(), resource.data.begin(), resource.data.end());
  };
  // The tables come first, right after the header.
  const std::size_t tablesAt = file.Size();
  file.data.insert(file.data.end(), tables.data.begin(), tables.data.end());
  place(fontDir, dirEntry);
  place(fnt, fontEntry);
  file.PadTo((file.Size() + unit - 1) / unit * unit);
  // Write the tables again now that the resource places are known.
  std::copy(tables.data.begin(), tables.data.end(),
            file.data.begin() + static_cast<std::ptrdiff_t>(tablesAt));
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_fon SOURCE OUTPUT CELL_WIDTH FACE_NAME\n");
    return 2;
  }
  const int cellWidth = std::atoi(argv[3]);
  if (cellWidth < 1 || cellWidth > 32) {
    std::fprintf(stderr, "make_fon: cell width must be 1-32\n");
    return 2;
  }
  SourceFont font;
  if (!ReadSource(argv[1], cellWidth, font)) {
    std::fprintf(stderr, "make_fon: cannot read a bitmap font from %s\n", argv[1]);
    return 1;
  }
  const std::string faceName = argv[4];
  const Bytes fnt = MakeFnt(font, cellWidth, faceName);
  const Bytes dir = MakeFontDir(fnt, faceName);
  const std::string description =
      "FONTRES 100,96,96 : " + faceName + " " + std::to_string(font.height) + " pixels";
  const Bytes fon = MakeFon(fnt, dir, "OEM10", description);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(fon.data.data()),
            static_cast<std::streamsize>(fon.data.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_fon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
