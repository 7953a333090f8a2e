// What the editor's tests share: a memory host with the editor's screen drawn, in a scratch
// folder of its own for the picture files, and small steps to paint and to read the picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/raster_font.h"
#include "common/draw/surface.h"
#include "common/files/scratch_fixture.h"
#include "common/host/memory_host.h"
#include "editor/document.h"
#include "editor/editor.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHost(host);
    StartGraphics();
    ResetEditor();
    home = std::filesystem::current_path();
    folder = MakeScratchFolder("editor");
    ASSERT_FALSE(folder.empty());
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    FreeFonts();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
  }

  // A fresh editor screen for a picture of the given size, and the pointer started.
  void Open(int width, int height) {
    SetPictureSize(width, height);
    ShowNewPicture();
    PointerStart();
  }

  static void Paint(int column, int row, int colour) {
    CurrentColour = colour;
    PaintCell(CellX(column) + 1, CellY(row) + 1);
  }
  static int Preview(int column, int row) { return Screen().At(PreviewX(column), PreviewY(row)); }
  // The colour of grid cell (c, r) when all its nine pixels agree, else -1; -2 for a cell
  // that lies off the screen.
  static int Cell(int column, int row) {
    if (CellX(column) + 2 >= ScreenWidth || CellY(row) + 2 >= ScreenHeight) return -2;
    const int colour = Screen().At(CellX(column), CellY(row));
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < 3; ++dx) {
        if (Screen().At(CellX(column) + dx, CellY(row) + dy) != colour) return -1;
      }
    }
    return colour;
  }

  // One pass of the editing loop with the button held at (x, y); released afterwards. A pass
  // with the button up goes first, as between any two presses of a user.
  void PressAndStep(int x, int y) {
    EditStep();
    host.PressAt(host.NowMs(), x, y);
    EditStep();
    host.ReleaseAt(host.NowMs(), x, y);
  }
  // Screen points of places relative to the window origin.
  static constexpr int X(int relative) { return WindowOrigin.x + relative; }
  static constexpr int Y(int relative) { return WindowOrigin.y + relative; }
  // Screen points of the dialog's parts.
  static constexpr int NameFieldX = WindowOrigin.x + 100, NameFieldY = WindowOrigin.y + 135;
  static constexpr int OkX = WindowOrigin.x + 100, OkY = WindowOrigin.y + 156;
  static constexpr int CancelX = WindowOrigin.x + 190, CancelY = WindowOrigin.y + 156;

  // Scripts, from now on: a click on the name field and the name typed with Enter, then a
  // click on OK; returns the time of that click.
  std::int64_t ScriptNameAndOk(const std::string& name, std::int64_t at = -1) {
    std::int64_t t = at < 0 ? host.NowMs() + 10 : at;
    host.ClickAt(t, NameFieldX, NameFieldY);
    host.TypeAt(t + 10, (name + "\r").c_str());
    t += 20 + static_cast<std::int64_t>(name.size());
    host.ClickAt(t, OkX, OkY);
    return t;
  }
  // Runs a pass of the editing loop with a click on Save or Load; the dialog runs inside it.
  // A pass with the button up goes first, as between any two clicks of a user.
  void ClickSave() {
    EditStep();
    host.ClickAt(host.NowMs(), X(10), Y(30));
    EditStep();
  }
  void ClickLoad() {
    EditStep();
    host.ClickAt(host.NowMs(), X(30), Y(30));
    EditStep();
  }
  void Save(const std::string& name) {
    ScriptNameAndOk(name);
    ClickSave();
  }
  void Load(const std::string& name) {
    ScriptNameAndOk(name);
    ClickLoad();
  }
  void UseProjectFont() {
    ASSERT_TRUE(RegisterFonts((home / "fonts/oem10.fon").string()));
    SelectFont("bt'roman'");
  }

  MemoryHost host;
  std::filesystem::path home;
  std::filesystem::path folder;
};
