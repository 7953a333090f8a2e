/*
 * Tests the placement of the screen in a window and the drawing of changed frames, on plain memory
 * with no window system. The placement table stands on written-out figures; ExpectShows then
 * relies on PlaceScreen and works backwards from each window pixel to the screen pixel it should
 * show. One test runs random frames through several sizes and checks both the pixels and the
 * rectangles to push, and the last two pin down exact rectangles and the full redraws. A
 * WindowPicture remembers its last frame, so the order of the Draw calls within a test matters.
 */
#include "common/host/sdl/window_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(PlaceScreenTest, TheLargestWholeScaleCentredOrShrunkAtFourToThree) {
  // The near misses matter most: 1279 x 959 is one pixel short of scale 2 each way, and its odd
  // remainders of 639 and 479 halve down to 319 and 239. At 640 x 479 the shrunk width is 479 *
  // 640 / 480 = 638 and the height 638 * 480 / 640 = 478.
  struct Case {
    int width, height;
    Placement expected;
  } cases[] = {
      {640, 480, {1, {0, 0, 640, 480}}},         {1280, 960, {2, {0, 0, 1280, 960}}},
      {1400, 1000, {2, {60, 20, 1280, 960}}},    {1000, 800, {1, {180, 160, 640, 480}}},
      {2560, 1440, {3, {320, 0, 1920, 1440}}},  // a wide screen: the height decides
      {3840, 2160, {4, {640, 120, 2560, 1920}}}, {1279, 959, {1, {319, 239, 640, 480}}},
      {600, 400, {0, {33, 0, 533, 399}}},  // smaller than the screen: shrunk
      {640, 479, {0, {1, 0, 638, 478}}},         {0, 0, {0, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    const Placement placement = PlaceScreen(c.width, c.height);
    EXPECT_EQ(placement.scale, c.expected.scale) << c.width << " x " << c.height;
    EXPECT_EQ(placement.picture, c.expected.picture) << c.width << " x " << c.height;
  }
}

// The same value as entry 0 of Colours, which the picture uses for its surround.
constexpr std::uint32_t Black = 0xff000000u;

// Where pixel x, y of rows pitch pixels apart lies.
std::size_t Index(int x, int y, int pitch) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
         static_cast<std::size_t>(x);
}

std::array<std::uint32_t, 16> Colours() {
  std::array<std::uint32_t, 16> colours{};
  // Sixteen distinct greys, index 9 being 0xff999999, so that a wrong index always shows as a
  // wrong pixel.
  for (std::uint32_t i = 0; i < 16; ++i) colours[i] = 0xff000000u | (i * 0x111111u);
  return colours;
}

// A window's pixels with a margin on the right of each row, which nothing may touch.
struct Window {
  // The fill value is none of the sixteen colours, so a pixel left unwritten and a margin written
  // over both show up. The three extra pixels make the pitch differ from the width, which catches
  // any mix-up of the two.
  Window(int w, int h) : width(w), height(h), pitch(w + 3) {
    pixels.assign(static_cast<std::size_t>(pitch) * h, 0x12345678u);
  }
  PixelTarget Target() { return {pixels.data(), pitch, width, height}; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x)];
  }
  int width, height, pitch;
  std::vector<std::uint32_t> pixels;
};

// What the window must show: the screen at its placement, black around it, the margins as
// they were.
void ExpectShows(const Window& window, const Surface& screen, const std::string& what) {
  const auto colours = Colours();
  const Placement at = PlaceScreen(window.width, window.height);
  const PixelRect& p = at.picture;
  int wrong = 0;
  for (int y = 0; y < window.height; ++y) {
    // Runs to the pitch, not the width, to take in the margin.
    for (int x = 0; x < window.pitch; ++x) {
      std::uint32_t expected = Black;
      if (x >= window.width) {
        expected = 0x12345678u;
      } else if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) {
        // The drawing turned round: in a window of 1400 x 1000, column 63 shows screen column (63
        // - 60) / 2 = 1.
        const int sx = at.scale > 0 ? (x - p.x) / at.scale : (x - p.x) * ScreenWidth / p.width;
        const int sy = at.scale > 0 ? (y - p.y) / at.scale : (y - p.y) * ScreenHeight / p.height;
        expected = colours[screen.At(sx, sy)];
      }
      // Counted rather than checked one by one, so that a bad frame gives one message instead of
      // thousands.
      wrong += window.At(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0) << what << ": pixels wrong in a window of " << window.width << " x "
                      << window.height;
}

bool Inside(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects) {
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

// Lines of random colours, as a wire frame changes a frame: a few pixels of many rows.
void DrawLines(Surface& screen, std::mt19937& random, int lines) {
  for (int i = 0; i < lines; ++i) {
    const int x0 = static_cast<int>(random() % ScreenWidth);
    const int y0 = static_cast<int>(random() % ScreenHeight);
    const int x1 = static_cast<int>(random() % ScreenWidth);
    const int y1 = static_cast<int>(random() % ScreenHeight);
    const auto colour = static_cast<std::uint8_t>(random() % 16);
    // At least 1, even when both ends are the same point, so the divisions below are never by
    // zero; the points stay between the two ends and therefore on the screen.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int s = 0; s < steps; ++s) {
      const int x = x0 + (x1 - x0) * s / steps;
      const int y = y0 + (y1 - y0) * s / steps;
      screen.pixels[Index(x, y, ScreenWidth)] = colour;
    }
  }
}

// Frame after frame, the window shows each screen whole, and every window pixel that changed
// lies in a rectangle given to push; at every placement, the shrunk one included.
TEST(WindowPictureTest, EveryFrameShowsTheScreenAndPushesEveryPixelThatChanged) {
  // Scale 1 without surround, scale 2 with it, scale 3, and a shrunk picture.
  const std::pair<int, int> sizes[] = {{640, 480}, {1400, 1000}, {1920, 1440}, {600, 400}};
  for (const auto& [width, height] : sizes) {
    Window window(width, height);
    WindowPicture picture;
    Surface screen;
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto colours = Colours();
    for (int frame = 0; frame < 6; ++frame) {
      const std::vector<std::uint32_t> before = window.pixels;
      // Frame 0 shows the screen untouched and frame 5 repeats frame 4, to see that a still
      // picture pushes nothing.
      if (frame > 0) DrawLines(screen, random, frame == 5 ? 0 : 12);
      const std::vector<PixelRect> pushed = picture.Draw(screen.pixels, colours, window.Target());
      const std::string what = "frame " + std::to_string(frame);
      ExpectShows(window, screen, what);
      int missed = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * window.pitch + x;
          if (window.pixels[i] != before[i] && !Inside(pushed, x, y)) ++missed;
        }
      }
      EXPECT_EQ(missed, 0) << what << ": changed pixels outside the rectangles pushed";
      for (const PixelRect& r : pushed) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height)
            << what << ": a rectangle outside the window";
      }
      if (frame == 0) {
        EXPECT_EQ(pushed, (std::vector<PixelRect>{{0, 0, width, height}})) << "the first, whole";
      }
      // A shrunk picture is left out because it is redrawn, and its rectangle given, even when
      // nothing changed.
      if (frame == 5 && PlaceScreen(width, height).scale > 0) {
        EXPECT_TRUE(pushed.empty()) << "nothing changed, nothing pushed";
      }
    }
  }
}

TEST(WindowPictureTest, APixelPushesItsTileAndAColumnOfChangesOneRectangle) {
  Window window(1280, 960);
  WindowPicture picture;
  Surface screen;
  const auto colours = Colours();
  // Uses up the first, whole drawing, so that the calls below give only changes.
  picture.Draw(screen.pixels, colours, window.Target());

  // Column 70 is in tile 70 / 32 = 2 and row 100 in band 100 / 8 = 12; at scale 2 that puts the
  // corner at 2 * 64 = 128 and 12 * 16 = 192.
  screen.pixels[Index(70, 100, ScreenWidth)] = 9;
  EXPECT_EQ(picture.Draw(screen.pixels, colours, window.Target()),
            (std::vector<PixelRect>{{128, 192, 64, 16}}))
      << "the tile of screen columns 64-95 and rows 96-103, at scale 2";

  // Column 639 is in the last tile, 19, at 19 * 64 = 1216; rows 0 to 39 fill bands 0 to 4, whose
  // heights of 16 add up to 80.
  for (int y = 0; y < 40; ++y) screen.pixels[Index(639, y, ScreenWidth)] = 4;
  EXPECT_EQ(picture.Draw(screen.pixels, colours, window.Target()),
            (std::vector<PixelRect>{{1216, 0, 64, 80}}))
      << "five bands of one tile's column, joined";

  // Row 479 is in the last band, 59, at 59 * 16 = 944. The earlier changes must not come back in
  // this list.
  for (int x = 0; x < ScreenWidth; ++x) screen.pixels[Index(x, 479, ScreenWidth)] = 2;
  EXPECT_EQ(picture.Draw(screen.pixels, colours, window.Target()),
            (std::vector<PixelRect>{{0, 944, 1280, 16}}))
      << "a whole row: one run of tiles";
}

TEST(WindowPictureTest, ANewSizeOrForgetDrawsTheWholeWindowAgain) {
  WindowPicture picture;
  Surface screen;
  screen.pixels.fill(3);
  const auto colours = Colours();
  Window small(640, 480);
  picture.Draw(screen.pixels, colours, small.Target());
  // The same picture is handed a larger target without Forget: the size alone must bring the whole
  // drawing.
  Window large(1400, 1000);
  EXPECT_EQ(picture.Draw(screen.pixels, colours, large.Target()),
            (std::vector<PixelRect>{{0, 0, 1400, 1000}}));
  ExpectShows(large, screen, "after a new size");

  std::fill(large.pixels.begin(), large.pixels.end(), 0u);  // the window system lost them
  // The fill above wiped the margins too; they get their marker back, as ExpectShows checks them.
  for (int y = 0; y < large.height; ++y) {
    for (int x = large.width; x < large.pitch; ++x) {
      large.pixels[Index(x, y, large.pitch)] = 0x12345678u;
    }
  }
  // Size and screen are both as before, so without this call Draw would find no change and leave
  // the zeroed pixels.
  picture.Forget();
  EXPECT_EQ(picture.Draw(screen.pixels, colours, large.Target()),
            (std::vector<PixelRect>{{0, 0, 1400, 1000}}));
  ExpectShows(large, screen, "after Forget");
}

}  // namespace
