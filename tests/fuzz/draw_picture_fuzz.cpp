// The game's reading and drawing of a picture file: the input is the file, drawn by
// DrawPicture at one of a few places (on the panel, in the view area's window, half off the
// screen, at the ends of the int range). The screen must then show exactly what a reading of
// the file by the format's own rules gives, written here once more and plainly, apart from
// the game's code: a text reader in which a stored CR LF is the one byte 10, every other byte
// is itself and every byte past the end is 26; the header's three lines; then one pixel byte
// (colour + 1) a pixel, within the drawing window only.
//
// A well-formed file (its header lines plain numbers, a picture the editor shows whole, every
// pixel byte held) is also loaded through the editor's Load dialog: the two programs read the
// same pixel bytes, so where a byte is a colour (1-16) both show that colour, and where it is
// not, the game its low four bits and the editor colour 15.
//
// A header line that is no number ends the game by design, before anything is drawn; such
// files are not drawn, so that the run goes on, but the game's own header reading must agree
// that they are no picture.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "common/picture/picture.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Placement {
  int x, y;
  bool clipped;  // drawn within the window (left, top)-(right, bottom), else the whole screen
  int left, top, right, bottom;
};

constexpr Placement Placements[] = {
    {558, -1, false, 0, 0, 0, 0},        // a panel cell
    {0, 0, true, 0, 0, 558, 418},        // within the view area
    {-40, -30, false, 0, 0, 0, 0},       // off the top-left corner
    {600, 440, false, 0, 0, 0, 0},       // off the bottom-right corner
    {-5, -5, true, 200, 150, 300, 250},  // a small window away from the screen's origin
    {INT_MAX, INT_MAX, false, 0, 0, 0, 0},
    {100, 50, false, 0, 0, 0, 0},
    {INT_MIN + 1, 100, true, 10, 10, 20, 20},
};

// The file as a text reader gives it: a stored CR LF is the one byte 10, every other byte is
// itself, and reading past the end gives 26, the text end-of-file character, forever.
struct Text {
  std::vector<int> bytes;
  int At(std::size_t i) const { return i < bytes.size() ? bytes[i] : 26; }
  bool Ended(std::size_t i) const { return i >= bytes.size(); }
};

Text ReadText(const std::uint8_t* data, std::size_t size) {
  Text text;
  for (std::size_t i = 0; i < size; ++i) {
    const bool pair = data[i] == 13 && i + 1 < size && data[i + 1] == 10;
    text.bytes.push_back(pair ? 10 : data[i]);
    if (pair) ++i;
  }
  return text;
}

// The header and where the pixels begin.
struct Plain {
  int width = 0, height = 0;
  std::size_t pixels = 0;
  bool wellFormed = true;  // every header line a plain number with nothing around it
};

bool IsBlank(int b) { return b == ' ' || b == '\t'; }
bool IsLineEnd(int b) { return b == 10 || b == 13; }

// A header line: blanks and line ends skipped, then a word up to the next blank or line end
// (0 when the file ends first), which must be a 16-bit decimal number with an optional sign;
// then the rest of its line, line end included.
std::optional<Plain> ReadPlain(const Text& text) {
  Plain plain;
  std::size_t at = 0;
  long numbers[3] = {0, 0, 0};
  for (long& number : numbers) {
    const std::size_t lineStart = at;
    while (!text.Ended(at) && (IsBlank(text.At(at)) || IsLineEnd(text.At(at)))) ++at;
    if (text.Ended(at)) {
      plain.wellFormed = false;
      continue;
    }
    std::string word;
    while (!text.Ended(at) && !IsBlank(text.At(at)) && !IsLineEnd(text.At(at))) {
      word.push_back(static_cast<char>(text.At(at++)));
    }
    const bool signed_ = word[0] == '+' || word[0] == '-';
    if (signed_ && word.size() == 1) return std::nullopt;
    for (std::size_t i = signed_ ? 1 : 0; i < word.size(); ++i) {
      if (word[i] < '0' || word[i] > '9') return std::nullopt;
      number = std::min(number * 10 + (word[i] - '0'), 100000L);
    }
    if (word[0] == '-') number = -number;
    if (number < INT16_MIN || number > INT16_MAX) return std::nullopt;
    // Well formed: the number as "%d" writes it, straight after the line before, then CR LF.
    if (at != lineStart + word.size() || word != std::to_string(number) || text.At(at) != 10) {
      plain.wellFormed = false;
    }
    while (!text.Ended(at) && !IsLineEnd(text.At(at))) ++at;
    if (!text.Ended(at)) ++at;
  }
  plain.width = static_cast<int>(numbers[1]);
  plain.height = static_cast<int>(numbers[2]);
  plain.pixels = at;
  return plain;
}

// The game's own answer: false when it would end the program on the header.
bool GameTakesHeader(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Broken("cannot read back %s", path.c_str());
  PictureReader reader(file);
  bool fine = true;
  for (int line = 0; line < 3 && fine; ++line) {
    std::int16_t number = 0;
    fine = ReadHeaderNumber(reader, number) && !reader.Failed();
  }
  std::fclose(file);
  return fine;
}

// The pixel byte of pixel (c, r), counted from 1.
int PixelByte(const Text& text, const Plain& plain, long long c, long long r) {
  return text.At(plain.pixels + static_cast<std::size_t>((r - 1) * plain.width + c - 1));
}
int GameColour(int byte) { return (byte - 1) & 15; }  // the screen shows the low four bits
int EditorColour(int byte) { return byte >= 1 && byte <= 16 ? byte - 1 : 15; }

// Compares the whole screen with the plain reading. Left out of the fuzzer's coverage: its
// branches tell of the screen, not of the input.
__attribute__((no_sanitize("coverage"))) void CheckScreen(const Text& text, const Plain& plain,
                                                          const Placement& at, int left, int top,
                                                          int right, int bottom) {
  // Pixel (c, r) of the picture lands on (x + c, y + r) from the window's origin.
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      int expected = 0;
      const long long c = static_cast<long long>(x) - left - at.x;
      const long long r = static_cast<long long>(y) - top - at.y;
      if (x >= left && x <= right && y >= top && y <= bottom && c >= 1 && c <= plain.width &&
          r >= 1 && r <= plain.height) {
        expected = GameColour(PixelByte(text, plain, c, r));
      }
      if (Screen().At(x, y) != expected) {
        Broken(
            "(%d, %d) shows %d, not %d: pixel (%lld, %lld) of the %d x %d picture drawn at "
            "(%d, %d)",
            x, y, Screen().At(x, y), expected, c, r, plain.width, plain.height, at.x, at.y);
      }
    }
  }
}

// A well-formed file of a picture that the game draws whole on the screen, every pixel held.
bool EditorComparable(const Text& text, const Plain& plain) {
  return plain.wellFormed && plain.width >= 1 && plain.width <= ScreenWidth && plain.height >= 1 &&
         plain.height <= ScreenHeight &&
         text.bytes.size() >= plain.pixels + static_cast<std::size_t>(plain.width) * plain.height;
}

// The game's picture, drawn again at the screen's origin, against the editor's loading of the
// same file. Left out of the coverage like the screen check.
__attribute__((no_sanitize("coverage"))) void CompareWithEditor(MemoryHost& host, const Text& text,
                                                                const Plain& plain) {
  StartGraphics();
  DrawPicture(-1, -1, "picture.gra");
  std::vector<int> game;
  for (int r = 1; r <= plain.height; ++r) {
    for (int c = 1; c <= plain.width; ++c) game.push_back(Screen().At(c - 1, r - 1));
  }
  StartGraphics();
  ResetEditor();
  SetPictureSize(40, 40);
  ShowNewPicture();
  PointerStart();
  RunFileDialog(host, LoadPicture, "picture.gra\r");
  if (PictureWidth != plain.width || PictureHeight != plain.height) {
    Broken("the editor loads the %d x %d picture as %d x %d", plain.width, plain.height,
           PictureWidth, PictureHeight);
  }
  for (int r = 1; r <= plain.height; ++r) {
    for (int c = 1; c <= plain.width; ++c) {
      const int byte = PixelByte(text, plain, c, r);
      const int inGame = game[static_cast<std::size_t>((r - 1) * plain.width + c - 1)];
      const int inEditor = PixelByteAt(c - 1, r - 1) - 1;
      if (inGame != GameColour(byte) || inEditor != EditorColour(byte) ||
          (byte >= 1 && byte <= 16 && inGame != inEditor)) {
        Broken("pixel (%d, %d), byte %d, of the %d x %d picture: the game shows %d, the editor %d",
               c, r, byte, plain.width, plain.height, inGame, inEditor);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InScratchFolder inScratch;
  const std::string path = "picture.gra";
  WriteScratchFile(path, data, size);
  const Text text = ReadText(data, size);
  const std::optional<Plain> plain = ReadPlain(text);
  const bool taken = GameTakesHeader(path);
  if (taken != plain.has_value()) {
    Broken("the game %s the header, a plain reading %s it", taken ? "takes" : "refuses",
           plain ? "takes" : "refuses");
  }
  if (!plain) return -1;  // the game would end here; not kept in the corpus

  MemoryHost host;
  host.idleLimitMs = 200;
  UseHost(host);
  StartGraphics();
  const Placement& at = Placements[PickCase(data, size, std::size(Placements))];
  int left = 0, top = 0, right = ScreenWidth - 1, bottom = ScreenHeight - 1;
  if (at.clipped) {
    SetClip(at.left, at.top, at.right, at.bottom);
    left = at.left;
    top = at.top;
    right = at.right;
    bottom = at.bottom;
  }
  DrawPicture(at.x, at.y, path);
  CheckScreen(text, *plain, at, left, top, right, bottom);

  if (EditorComparable(text, *plain)) CompareWithEditor(host, text, *plain);
  return 0;
}
