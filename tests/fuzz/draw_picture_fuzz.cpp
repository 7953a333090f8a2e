// The game's reading and drawing of a picture file: the input is the file, drawn by
// DrawPicture at one of a few places (on the panel, in the view area's window, half off the
// screen, at the ends of the int range). The screen must then show exactly what a plain
// reading of the file gives: the header's three lines, then one pixel byte (colour + 1) a
// pixel, colour 25 from the end of the text on, within the drawing window only.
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

#include "common/device/memory_host.h"
#include "common/device/surface.h"
#include "common/picture/picture.h"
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

constexpr char EndMark = 26;
constexpr int PastEndColour = 25;

// A picture file read plainly from its text: the header numbers and where its pixels begin.
struct Plain {
  int width = 0, height = 0;
  std::size_t pixels = 0;
};

bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Header lines: blanks and line ends skipped, then a word up to the next blank or line end
// (0 when the text ends first), which must be a 16-bit decimal number with an optional sign;
// then the rest of its line, line end included.
std::optional<Plain> ReadPlain(const std::string& text) {
  std::size_t at = 0;
  const auto ended = [&] { return at >= text.size() || text[at] == EndMark; };
  long numbers[3] = {0, 0, 0};
  for (long& number : numbers) {
    while (!ended() && IsBlankOrLineEnd(text[at])) ++at;
    if (ended()) continue;
    std::string word;
    while (!ended() && !IsBlankOrLineEnd(text[at])) word.push_back(text[at++]);
    std::size_t digitsFrom = word[0] == '+' || word[0] == '-' ? 1 : 0;
    if (digitsFrom == word.size()) return std::nullopt;
    for (std::size_t i = digitsFrom; i < word.size(); ++i) {
      if (word[i] < '0' || word[i] > '9') return std::nullopt;
      number = std::min(number * 10 + (word[i] - '0'), 100000L);
    }
    if (word[0] == '-') number = -number;
    if (number < INT16_MIN || number > INT16_MAX) return std::nullopt;
    while (!ended() && text[at] != '\n' && text[at] != '\r') ++at;
    if (!ended()) ++at;
  }
  return Plain{static_cast<int>(numbers[1]), static_cast<int>(numbers[2]), at};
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

// The colour the screen shows for pixel (c, r), counted from 1, of the plain reading: the
// text of the pixels ends at the end of the file or at its first end mark.
int Expected(const std::string& text, const Plain& plain, std::size_t end, long long c,
             long long r) {
  const auto index = static_cast<unsigned long long>((r - 1) * plain.width + c - 1);
  if (index >= end - plain.pixels) return PastEndColour & 15;
  return (static_cast<unsigned char>(text[plain.pixels + index]) - 1) & 15;
}

// Compares the whole screen with the plain reading. Left out of the fuzzer's coverage: its
// branches tell of the screen, not of the input.
__attribute__((no_sanitize("coverage"))) void CheckScreen(const std::string& text,
                                                          const Plain& plain, const Placement& at,
                                                          int left, int top, int right,
                                                          int bottom) {
  const std::size_t end = std::min(text.find(EndMark, plain.pixels), text.size());
  // Pixel (c, r) of the picture lands on (x + c, y + r) from the window's origin.
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      int expected = 0;
      const long long c = static_cast<long long>(x) - left - at.x;
      const long long r = static_cast<long long>(y) - top - at.y;
      if (x >= left && x <= right && y >= top && y <= bottom && c >= 1 && c <= plain.width &&
          r >= 1 && r <= plain.height) {
        expected = Expected(text, plain, end, c, r);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchFolder() + "/picture.gra";
  WriteScratchFile(path, data, size);
  const std::string text = AsText(data, size);
  const std::optional<Plain> plain = ReadPlain(text);
  const bool taken = GameTakesHeader(path);
  if (taken != plain.has_value()) {
    Broken("the game %s the header, a plain reading %s it", taken ? "takes" : "refuses",
           plain ? "takes" : "refuses");
  }
  if (!plain) return -1;  // the game would end here; not kept in the corpus

  MemoryHost host;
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
  return 0;
}
