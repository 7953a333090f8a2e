// The editing loop: the hit zones strictly between their bounds, in their order against one
// reading, the tools' table walked; painting, picking colours, clearing and redrawing the grid; the
// close box.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "editor/editor_fixture.h"
#include "editor/tools.h"

namespace {

using Pixels = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;

class EditingTest : public EditorTest {
 protected:
  // A 40 x 40 picture with a few coloured cells, the current colour 5.
  void OpenPainted() {
    Open(40, 40);
    Paint(0, 0, 4);
    Paint(39, 39, 10);
    Paint(7, 3, 14);
    CurrentColour = 5;
  }
};

TEST_F(EditingTest, PaintingFillsTheCellAndThePreviewPixel) {
  Open(40, 40);
  Paint(0, 0, 12);
  // Cell (0, 0) fills 199,1-201,3; its gaps and the frame keep their colours.
  for (int y = 1; y <= 3; ++y) {
    for (int x = 199; x <= 201; ++x) EXPECT_EQ(Screen().At(x, y), 12) << x << "," << y;
  }
  EXPECT_EQ(Screen().At(202, 1), 0);
  EXPECT_EQ(Screen().At(198, 1), 15);
  EXPECT_EQ(Preview(0, 0), 12);
  EXPECT_EQ(Screen().At(359, 1), 12);
  EXPECT_TRUE(host.PointerVisible());
}

TEST_F(EditingTest, APressPaintsTheCellWhoseGapItIsOn) {
  struct Case {
    int x, y, column, row;
  };
  const Case cases[] = {
      {X(44), 1, 1, 0},  // the gap column left of cell 1
      {X(43), 1, 0, 0},  // the last column of cell 0
      {X(41), 4, 0, 1},  // the gap row above row 1
      {X(197), 159, 39, 39},
  };
  for (const Case& c : cases) {
    StartGraphics();
    Open(40, 40);
    CurrentColour = 9;
    PressAndStep(c.x, c.y);
    EXPECT_EQ(Cell(c.column, c.row), 9) << c.x << ", " << c.y;
    EXPECT_EQ(Preview(c.column, c.row), 9) << c.x << ", " << c.y;
  }
}

// The zones of the tools' table and the grid's, walked: a press just inside the first and the
// last corner of a zone acts, and a press on the middle of each of its bounds, or one pixel
// beyond, changes nothing where no other zone takes it. Window places outside every zone change
// nothing either. A dialog opened by a press is given a name and OK, then Cancel.
TEST_F(EditingTest, EveryZoneActsInsideItsBoundsAndNoPressOutsideEveryZoneActs) {
  struct Zone {
    std::string name;
    Rect screen;
  };
  Open(40, 40);
  std::vector<Zone> zones;
  for (const Tool& tool : Tools()) zones.push_back({tool.name, WindowOrigin.OnScreen(tool.zone)});
  zones.push_back({"grid", GridFrame()});
  const auto inSomeZone = [&zones](Point p) {
    return std::any_of(zones.begin(), zones.end(),
                       [p](const Zone& z) { return z.screen.ContainsStrictly(p); });
  };
  struct Outcome {
    Pixels pixels;
    int colour;
    bool quit, awaiting, saved;
    bool operator==(const Outcome&) const = default;
  };
  const auto press = [this](Point p) {
    MemoryHost fresh;
    UseHost(fresh);
    StartGraphics();
    OpenPainted();
    AwaitRelease = false;
    QuitRequested = false;
    const Outcome before{Screen().pixels, CurrentColour, false, false, false};
    fresh.ClickAt(0, p.x, p.y);
    fresh.ClickAt(20, NameFieldX, NameFieldY);
    fresh.TypeAt(30, "zone.gra\r");
    fresh.ClickAt(50, OkX, OkY);
    fresh.ClickAt(70, CancelX, CancelY);
    EditStep();
    EditStep();
    const Outcome after{Screen().pixels, CurrentColour, QuitRequested, AwaitRelease,
                        std::filesystem::exists("zone.gra")};
    std::filesystem::remove("zone.gra");
    UseHost(host);
    return std::string(before == after ? "nothing" : "acted");
  };
  for (const Zone& zone : zones) {
    const Rect z = zone.screen;
    SCOPED_TRACE(zone.name);
    for (const Point inside : {Point{z.x1 + 1, z.y1 + 1}, Point{z.x2 - 1, z.y2 - 1}}) {
      EXPECT_EQ(press(inside), "acted") << inside.x << "," << inside.y;
    }
    const int midX = (z.x1 + z.x2) / 2, midY = (z.y1 + z.y2) / 2;
    for (const int beyond : {0, 1}) {
      for (const Point bound : {Point{z.x1 - beyond, midY}, Point{z.x2 + beyond, midY},
                                Point{midX, z.y1 - beyond}, Point{midX, z.y2 + beyond}}) {
        if (inSomeZone(bound)) continue;
        EXPECT_EQ(press(bound), "nothing") << bound.x << "," << bound.y;
      }
    }
  }
  const Point outside[] = {
      {X(0), Y(10)},  {X(20), Y(10)},   {X(40), Y(10)},  {X(10), Y(0)},    {X(10), Y(20)},
      {X(10), Y(39)}, {X(20), Y(30)},   {X(21), Y(30)},  {X(30), Y(20)},   {X(30), Y(39)},
      {X(0), Y(250)}, {X(321), Y(250)}, {X(10), Y(240)}, {X(10), Y(262)},  {X(40), 50},
      {X(200), 50},   {X(100), 0},      {X(100), 160},   {X(300), Y(150)}, {X(9), Y(-5)},
      {X(-2), Y(-5)}, {X(3), Y(-12)},   {X(3), Y(-1)},
  };
  for (const Point p : outside) {
    EXPECT_FALSE(inSomeZone(p)) << p.x << "," << p.y;
    EXPECT_EQ(press(p), "nothing") << p.x << "," << p.y;
  }
}

// Each zone's first and last pixels strictly inside, its bounds, the first pixel beyond them,
// and the screen's last column and row, as the editor gives them. A dialog opened by a press
// is given a name and OK, then Cancel: Save writes the file, Load finds none and is cancelled.
TEST_F(EditingTest, EveryZoneActsOnlyStrictlyInsideItsBounds) {
  struct Case {
    const char* where;
    int x, y;            // screen pixels
    const char* effect;  // C clear, G grid, S save, L load, P pick, D paint, Q quit, "" none
    int pictureHeight = 40;
  };
  const Case cases[] = {
      {"Clear: first inside", X(1), Y(1), "C"},
      {"Clear: last inside", X(19), Y(19), "C"},
      {"Clear: left bound", X(0), Y(10), ""},
      {"Clear: top bound", X(10), Y(0), ""},
      {"Clear: beyond the left bound", X(-1), Y(10), ""},
      {"Grid: first inside", X(21), Y(1), "G"},
      {"Grid: last inside", X(39), Y(19), "G"},
      {"Grid: bound with Clear", X(20), Y(10), ""},
      {"Grid: right bound, the grid's own", X(40), Y(10), ""},
      {"Grid: beyond the right bound, in the grid", X(41), Y(10), "D"},
      {"Save: first inside", X(1), Y(21), "S"},
      {"Save: last inside", X(19), Y(38), "S"},
      {"Save: top bound", X(10), Y(20), ""},
      {"Save: bottom bound, a pixel above the button's edge", X(10), Y(39), ""},
      {"Save: beyond the bottom bound", X(10), Y(40), ""},
      {"Load: first inside", X(22), Y(21), "L"},
      {"Load: last inside", X(39), Y(38), "L"},
      {"Load: left bound, a pixel right of the button's edge", X(21), Y(30), ""},
      {"Load: beyond the left bound", X(20), Y(30), ""},
      {"Load: bottom bound", X(30), Y(39), ""},
      {"palette: first inside", X(1), Y(241), "P"},
      {"palette: last inside", X(320), Y(261), "P"},
      {"palette: left bound", X(0), Y(250), ""},
      {"palette: right bound", X(321), Y(250), ""},
      {"palette: beyond the right bound", X(322), Y(250), ""},
      {"palette: top bound", X(10), Y(240), ""},
      {"palette: bottom bound", X(10), Y(262), ""},
      {"grid: first inside", X(41), 1, "D"},
      {"grid: last inside", X(199), 159, "D"},
      {"grid: left bound", X(40), 50, ""},
      {"grid: beyond the left bound", X(39), 50, ""},
      {"grid: right bound", X(200), 50, ""},
      {"grid: top bound", X(100), 0, ""},
      {"grid: bottom bound", X(100), 160, ""},
      {"close box: first inside", X(-1), Y(-11), "Q"},
      {"close box: last inside", X(8), Y(-2), "Q"},
      {"close box: left bound", X(-2), Y(-5), ""},
      {"close box: right bound", X(9), Y(-5), ""},
      {"close box: top bound", X(3), Y(-12), ""},
      {"close box: bottom bound", X(3), Y(-1), ""},
      {"the screen's last column", 639, 300, ""},
      {"one beyond the screen's last column", 640, 300, ""},
      {"a tall grid on the screen's last row", X(100), 479, "D", 120},
      {"a tall grid's bottom bound, one beyond the screen", X(100), 480, "", 120},
  };
  for (const Case& c : cases) {
    MemoryHost fresh;
    UseHost(fresh);
    StartGraphics();
    Open(40, c.pictureHeight);
    Paint(0, 0, 4);
    CurrentColour = 5;
    QuitRequested = false;
    AwaitRelease = false;
    const Pixels before = Screen().pixels;
    // The press, released at once; the dialog's name, OK and Cancel, if one opens.
    fresh.ClickAt(0, c.x, c.y);
    fresh.ClickAt(20, X(100), Y(135));
    fresh.TypeAt(30, "zone.gra\r");
    fresh.ClickAt(50, X(100), Y(156));
    fresh.ClickAt(70, X(190), Y(156));
    EditStep();
    std::string effect;
    if (Cell(0, 0) == 0) effect += 'C';
    if (Cell(0, 0) == 4 && Screen().At(CellX(0) + 3, CellY(0)) == 15) effect += 'G';
    if (std::filesystem::exists("zone.gra")) effect += 'S';
    if (AwaitRelease && !std::filesystem::exists("zone.gra")) effect += 'L';
    if (CurrentColour != 5) effect += 'P';
    for (int col = 0; col < PictureWidth; ++col) {
      for (int row = 0; row < PictureHeight; ++row) {
        if (Preview(col, row) == 5 && effect.find('D') == std::string::npos) effect += 'D';
      }
    }
    if (QuitRequested) effect += 'Q';
    EXPECT_EQ(effect, c.effect) << c.where << " (" << c.x << "," << c.y << ")";
    if (effect.empty()) {
      EXPECT_TRUE(before == Screen().pixels) << c.where;
    }
    std::filesystem::remove("zone.gra");
  }
  UseHost(host);
}

TEST_F(EditingTest, PickingAColourFollowsTheSwatchesOnePixelEarly) {
  struct Case {
    int relativeX, colour;
  };
  const Case cases[] = {{1, 0},  {19, 0},   {20, 1},   {39, 1},
                        {40, 2}, {299, 14}, {300, 15}, {320, 15}};
  for (const Case& c : cases) {
    StartGraphics();
    OpenPainted();
    PressAndStep(X(c.relativeX), Y(250));
    EXPECT_EQ(CurrentColour, c.colour) << c.relativeX;
    EXPECT_EQ(Screen().At(X(1), Y(221)), c.colour) << c.relativeX;
    EXPECT_EQ(Screen().At(X(19), Y(239)), c.colour) << c.relativeX;
    EXPECT_EQ(Screen().At(X(0), Y(230)), 0) << "the indicator's frame stays";
  }
}

TEST_F(EditingTest, HoldingTheButtonRepeatsOnEveryPass) {
  Open(40, 40);
  CurrentColour = 3;
  host.PressAt(host.NowMs(), CellX(2) + 1, CellY(2) + 1);
  EditStep();
  for (int c = 3; c <= 6; ++c) {
    host.MoveAt(host.NowMs(), CellX(c) + 1, CellY(2) + 1);
    EditStep();
  }
  host.ReleaseAt(host.NowMs(), CellX(7) + 1, CellY(2) + 1);
  EditStep();
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(Cell(c, 2), 3) << c;
  EXPECT_EQ(Cell(7, 2), 0);
}

TEST_F(EditingTest, ClearAndGridTouchExactlyThePicturesCells) {
  // A 30 x 20 picture on a screen whose cells beyond it are coloured: neither button may
  // reach them.
  Open(40, 40);
  for (int c = 0; c < 40; ++c) {
    for (int r = 0; r < 40; ++r) Paint(c, r, 6);
  }
  SetPictureSize(30, 20);
  Paint(29, 19, 13);
  Paint(0, 0, 2);

  PressAndStep(X(30), Y(10));  // Grid
  EXPECT_EQ(Cell(29, 19), 13);
  EXPECT_EQ(Cell(0, 0), 2);
  EXPECT_EQ(Screen().At(CellX(29) + 3, CellY(19)), 15);  // white lines between the cells
  EXPECT_EQ(Screen().At(CellX(5), CellY(5) + 3), 15);
  EXPECT_EQ(Cell(30, 5), 6);
  EXPECT_EQ(Cell(5, 20), 6);
  EXPECT_EQ(Cell(38, 0), 6);
  EXPECT_EQ(Screen().At(CellX(30) + 1, CellY(20) + 3), 0);  // a gap outside the grid

  PressAndStep(X(10), Y(10));  // Clear
  for (int c = 0; c < 30; ++c) {
    for (int r = 0; r < 20; ++r) {
      ASSERT_EQ(Cell(c, r), 0);
      ASSERT_EQ(Preview(c, r), 0);
    }
  }
  EXPECT_EQ(Screen().At(CellX(29) + 3, CellY(19)), 15);
  EXPECT_EQ(Screen().At(CellX(29) + 3, CellY(19) + 3), 15);
  EXPECT_EQ(Cell(30, 5), 6);
  EXPECT_EQ(Cell(5, 20), 6);
  EXPECT_EQ(Cell(38, 0), 6);
  EXPECT_EQ(Cell(30, 20), 6);
  EXPECT_TRUE(host.PointerVisible());
}

TEST_F(EditingTest, ATallGridPicksTheColourThenPaintsInTheSamePass) {
  Open(40, 90);
  CurrentColour = 1;
  // Over the palette strip, on swatch 7, inside the grid: the colour is picked first.
  const int x = X(150), y = Y(250);
  ASSERT_LT(y, CellPitch * PictureHeight);
  PressAndStep(x, y);
  EXPECT_EQ(CurrentColour, 7);
  const int column = (x - WindowOrigin.x - 40) / CellPitch, row = y / CellPitch;
  EXPECT_EQ(Cell(column, row), 7);
  EXPECT_EQ(Preview(column, row), 7);
}

TEST_F(EditingTest, TheCloseBoxEndsTheLoop) {
  Open(40, 40);
  PressAndStep(X(3), Y(-6));
  EXPECT_TRUE(QuitRequested);
}

}  // namespace
