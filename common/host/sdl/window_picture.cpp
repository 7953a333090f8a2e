/*
 * Brings a window's pixels up to date with a frame of palette indices and lists the rectangles
 * that must be pushed. Draw is the way in: it redraws everything after Forget, after a new target
 * size or while the picture is shrunk, and otherwise compares band by band with shown_, the copy
 * of the last frame. That comparison is sound only while the target still holds what the previous
 * Draw wrote, so pixels lost or made anew at the same size need Forget first. Both drawing paths
 * append to changed_ and bring shown_ up to date as they go.
 */
#include "common/host/sdl/window_picture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int TilesAcross = ScreenWidth / WindowPicture::TileWidth;
constexpr int Bands = ScreenHeight / WindowPicture::TileHeight;
// A remainder would leave screen columns or rows outside the last tile or band, and DrawBand's x /
// TileWidth could then index past its tiles.
static_assert(ScreenWidth % WindowPicture::TileWidth == 0);
static_assert(ScreenHeight % WindowPicture::TileHeight == 0);

std::uint32_t* Row(const PixelTarget& target, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

// The window's pixels around the picture, in the background's colour.
void FillSurround(const PixelTarget& target, const PixelRect& picture, std::uint32_t colour) {
  // Rows stop at target.width rather than at the pitch, so padding at the end of a row is left as
  // it was.
  for (int y = 0; y < target.height; ++y) {
    std::uint32_t* row = Row(target, y);
    if (y < picture.y || y >= picture.y + picture.height) {
      std::fill_n(row, target.width, colour);
      continue;
    }
    std::fill_n(row, picture.x, colour);
    std::fill(row + picture.x + picture.width, row + target.width, colour);
  }
}

}  // namespace

Placement PlaceScreen(int windowWidth, int windowHeight) {
  Placement placement;
  const int width = std::max(windowWidth, 0);
  const int height = std::max(windowHeight, 0);
  // The tighter side decides: 1400 x 1000 gives min(2, 2) = 2, a picture of 1280 x 960 at (60,
  // 20).
  placement.scale = std::min(width / ScreenWidth, height / ScreenHeight);
  int shownWidth = ScreenWidth * placement.scale;
  int shownHeight = ScreenHeight * placement.scale;
  // For 600 x 400 the height allows 400 * 640 / 480 = 533 columns, fewer than 600, and 533 * 480 /
  // 640 gives 399 rows.
  if (placement.scale == 0) {
    // 4:3 within the window, as wide as it can be.
    shownWidth = std::min(width, height * ScreenWidth / ScreenHeight);
    shownHeight = shownWidth * ScreenHeight / ScreenWidth;
  }
  placement.picture = {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth,
                       shownHeight};
  return placement;
}

// The list returned is the member itself, cleared and refilled by the next call; a caller that
// needs it longer must copy it.
const std::vector<PixelRect>& WindowPicture::Draw(const ScreenPixels& screen,
                                                  const std::array<std::uint32_t, 16>& colours,
                                                  const PixelTarget& target) {
  changed_.clear();
  if (target.width != targetWidth_ || target.height != targetHeight_) whole_ = true;
  if (whole_ || placement_.scale == 0) {
    DrawWhole(screen, colours, target);
    return changed_;
  }
  for (int band = 0; band < Bands; ++band) DrawBand(screen, colours, target, band);
  return changed_;
}

// The whole picture, and the first time the black surround too. A shrunk picture is always
// drawn whole: each of its pixels stands for a varying share of the screen's.
void WindowPicture::DrawWhole(const ScreenPixels& screen,
                              const std::array<std::uint32_t, 16>& colours,
                              const PixelTarget& target) {
  // With whole_ unset only a shrunk picture gets here: its placement and surround still stand, so
  // the picture's own rectangle is enough to push.
  if (whole_) {
    placement_ = PlaceScreen(target.width, target.height);
    targetWidth_ = target.width;
    targetHeight_ = target.height;
    FillSurround(target, placement_.picture, colours[0]);
    changed_.push_back({0, 0, target.width, target.height});
  } else {
    changed_.push_back(placement_.picture);
  }
  whole_ = false;
  // Kept before the early return, so that Shown gives this frame even when the window has no room
  // for a picture.
  shown_ = screen;
  const PixelRect& at = placement_.picture;
  if (at.width == 0 || at.height == 0) return;
  const int scale = placement_.scale;
  if (scale == 0) {
    for (int y = 0; y < at.height; ++y) {
      std::uint32_t* out = Row(target, at.y + y) + at.x;
      // Each window pixel takes the nearest screen pixel at or before its share: at 399 rows, the
      // last reads screen row 398 * 480 / 399 = 478.
      const std::uint8_t* in =
          screen.data() + static_cast<std::ptrdiff_t>(y * ScreenHeight / at.height) * ScreenWidth;
      for (int x = 0; x < at.width; ++x) out[x] = colours[in[x * ScreenWidth / at.width] & 15u];
    }
    return;
  }
  // Each row of the screen once, its scaled copies after it.
  for (int y = 0; y < ScreenHeight; ++y) {
    std::uint32_t* out = Row(target, at.y + y * scale) + at.x;
    const std::uint8_t* in = screen.data() + static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    std::uint32_t* square = out;
    for (int x = 0; x < ScreenWidth; ++x, square += scale)
      std::fill_n(square, scale, colours[in[x] & 15u]);
    // Only the picture's width is copied, four bytes a pixel, which leaves the surround on both
    // sides alone.
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(out + static_cast<std::ptrdiff_t>(copy) * target.pitch, out,
                  static_cast<std::size_t>(at.width) * 4);
    }
  }
}

// One band of screen rows: every pixel that changed is written as its scale x scale square,
// and each run of tiles with a change becomes one rectangle, joined to the one of the band
// above when it covers the same columns.
void WindowPicture::DrawBand(const ScreenPixels& screen,
                             const std::array<std::uint32_t, 16>& colours,
                             const PixelTarget& target, int band) {
  const int scale = placement_.scale;
  const PixelRect& at = placement_.picture;
  std::array<bool, TilesAcross> tiles{};
  bool any = false;
  for (int y = band * TileHeight; y < (band + 1) * TileHeight; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * ScreenWidth;
    const std::uint8_t* in = screen.data() + first;
    std::uint8_t* was = shown_.data() + first;
    // Most of the saving is here: an unchanged row costs one comparison and no writes.
    if (std::memcmp(in, was, ScreenWidth) == 0) continue;
    any = true;
    std::uint32_t* top = Row(target, at.y + y * scale) + at.x;
    for (int x = 0; x < ScreenWidth; ++x) {
      if (in[x] == was[x]) continue;
      // Without this the pixel would count as changed again in every later frame.
      was[x] = in[x];
      tiles[static_cast<std::size_t>(x / TileWidth)] = true;
      const std::uint32_t colour = colours[in[x] & 15u];
      std::uint32_t* square = top + x * scale;
      for (int dy = 0; dy < scale; ++dy, square += target.pitch) {
        std::fill_n(square, scale, colour);
      }
    }
  }
  if (!any) return;
  const int bandTop = at.y + band * TileHeight * scale;
  const int bandHeight = TileHeight * scale;
  for (int tile = 0; tile < TilesAcross;) {
    if (!tiles[static_cast<std::size_t>(tile)]) {
      ++tile;
      continue;
    }
    const int start = tile;
    while (tile < TilesAcross && tiles[static_cast<std::size_t>(tile)]) ++tile;
    // At scale 2 with the picture at (60, 20), tiles 3 and 4 of band 5 give x = 60 + 3 * 64 = 252,
    // y = 20 + 5 * 16 = 100, and a size of 128 x 16.
    const PixelRect run{at.x + start * TileWidth * scale, bandTop,
                        (tile - start) * TileWidth * scale, bandHeight};
    // Bands come from top to bottom, so a rectangle ending at this run's top belongs to the band
    // above; runs of the same band end lower and cannot match.
    const auto above = std::find_if(changed_.begin(), changed_.end(), [&](const PixelRect& r) {
      return r.x == run.x && r.width == run.width && r.y + r.height == run.y;
    });
    if (above != changed_.end()) {
      above->height += run.height;
    } else {
      changed_.push_back(run);
    }
  }
}
