#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "common/device/display.h"
#include "game/rules/rules_test_support.h"

namespace {

const char* const MovePromptAtEntrance = "Which direction do you want to move? (L,F,R,S,A)?";
const char* const MovePrompt = "Which direction do you want to move? (L,F,R,S)?";
const char* const ShootPromptAtEntrance = "Which direction do you want to shoot? (L,F,R,M,A)?";
const char* const ShootPrompt = "Which direction do you want to shoot? (L,F,R,M)?";
const char* const EntranceNotice = "You are at the entrance. You can get more arrows.";
const char* const NoArrowsNotice = "No arrows left, return to the entrance for more.";

// Plays a game in a plain cave (labels are room numbers) whose entrance is room 1, with back 3,
// left 1 (room 2), right 2 (room 5). Each step runs when the game waits for a command: it may
// look at the screen and then gives the input for the number of commands it declares (keys typed
// ahead wait in the queue, as a player's would).
class PlayGameTest : public RulesTest {
 protected:
  using Step = std::function<void(MemoryHost&)>;

  void SetUp() override {
    RulesTest::SetUp();
    rooms = PlainCave();
    playing = this;
    WatchCommands([](const GameState& s) {
      playing->last = s;
      if (playing->pending > 0) --playing->pending;
    });
    host.onIdle = [this](MemoryHost& h) {
      if (pending > 0 || steps.empty()) return;  // an animation's pause, or the script is done
      const auto [commands, step] = steps.front();
      steps.pop_front();
      pending = commands;
      step(h);
    };
  }

  // True when the game ended; false when it still waited for a command after the last step.
  bool Play() {
    try {
      PlayGame(rooms, room);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // Keys each of which ends a command wait.
  void Keys(const char* text) {
    steps.push_back(
        {static_cast<int>(std::string_view(text).size()), [text](MemoryHost& h) { h.Type(text); }});
  }
  void Click(int x, int y) {
    steps.push_back({1, [x, y](MemoryHost& h) { h.ClickAt(h.NowMs(), x, y); }});
  }
  void Then(int commands, Step step) { steps.push_back({commands, std::move(step)}); }
  // A click completed in the same pass of the wait in which a key arrives: the press is read by
  // the pass's pointer reading, the release and the key both come with the next pass's.
  static void ClickWithKey(MemoryHost& h, int x, int y, char key) {
    h.PressAt(h.NowMs(), x, y);
    h.ReleaseAt(h.NowMs() + 2, x, y);
    h.KeyAt(h.NowMs() + 2, key);
  }

  static bool ShootModeLit() {
    return Screen().At(600, 90) == Red && Screen().At(570, 10) == DarkGrey;
  }
  static bool MoveModeLit() {
    return Screen().At(570, 10) == Red && Screen().At(600, 90) == DarkGrey;
  }

  static inline PlayGameTest* playing = nullptr;
  RoomArray rooms;
  std::int16_t room = 0;
  GameState last;
  int pending = 0;  // commands the current step still gives
  std::deque<std::pair<int, Step>> steps;
};

TEST_F(PlayGameTest, TheFirstCommandWaitsAtTheEntranceInMoveMode) {
  rooms[20].Content = Vorgat;
  Then(1, [](MemoryHost& h) {
    EXPECT_TRUE(ShowsText(199, 469, MovePromptAtEntrance));
    EXPECT_TRUE(ShowsText(199, 426, EntranceNotice));
    EXPECT_TRUE(MoveModeLit());
    const char* captions[] = {"Rooms:", "In   :", "Ahead:", "Left :", "Right:"};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(ShowsText(561, 210 + 11 * i, captions[i]));
    EXPECT_TRUE(ShowsText(610, 221, "1"));
    EXPECT_TRUE(AllOf({610, 232, 638, 239}, DarkGrey));
    EXPECT_TRUE(ShowsText(610, 243, "2"));
    EXPECT_TRUE(ShowsText(610, 254, "5"));
    EXPECT_TRUE(ShowsText(575, 184, "5"));
    EXPECT_TRUE(h.PointerVisible());
    h.Type("R");
  });
  Then(1, [](MemoryHost& h) {
    EXPECT_TRUE(ShowsText(199, 426, EntranceNotice)) << "a move command keeps the status line";
    EXPECT_TRUE(ShowsText(610, 232, "5"));
    h.Type("q");
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 1);
  EXPECT_EQ(last.Entrance, 1);
  EXPECT_EQ(Screen().At(300, 5), Black) << "a game given up shows no end screen";
}

TEST_F(PlayGameTest, TheEntranceIsTheFirstEmptyRoom) {
  rooms[1].Content = Pit;
  rooms[2].Content = Bat;
  rooms[3].Content = Vorgat;
  Keys("Q");
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 4);
  EXPECT_EQ(last.Entrance, 4);
}

TEST_F(PlayGameTest, SAndMSwitchModesAndRepaintTheButtons) {
  Keys("S");
  Then(1, [](MemoryHost& h) {
    EXPECT_TRUE(ShootModeLit());
    EXPECT_TRUE(ShowsText(199, 469, ShootPromptAtEntrance));
    h.Type("SsM");  // S in shoot mode changes nothing and the wait goes on
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_TRUE(MoveModeLit());
    EXPECT_TRUE(ShowsText(199, 469, MovePromptAtEntrance));
    EXPECT_EQ(last.Mode, 'M');
    h.Type("mL");  // the same for M in move mode
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Facing, FacingLeft);
    EXPECT_TRUE(MoveModeLit());
    h.ClickAt(h.NowMs(), 620, 120);  // the shoot button
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Mode, 'S');
    EXPECT_TRUE(ShootModeLit());
    h.ClickAt(h.NowMs(), 620, 40);  // the move button
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Mode, 'M');
    EXPECT_TRUE(MoveModeLit());
    h.Type("Q");
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 1) << "no mode switch walked or shot";
  EXPECT_EQ(last.Arrows, 5);
}

TEST_F(PlayGameTest, ACommandIsCarriedOutInTheModeItWasAskedIn) {
  rooms[20].Content = Vorgat;
  Keys("L");
  // A click on the shoot button and F in the same pass: the F of this move command walks.
  Then(1, [](MemoryHost& h) { ClickWithKey(h, 620, 120, 'F'); });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Mode, 'S');
    EXPECT_EQ(last.Arrows, 5);
    EXPECT_TRUE(ShootModeLit());
    EXPECT_TRUE(ShowsText(199, 469, ShootPrompt));
    EXPECT_TRUE(ShowsText(610, 221, "2"));
    h.Type("Q");
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 2);
}

TEST_F(PlayGameTest, AKeyReadInTheSamePassOverridesAClick) {
  Keys("L");
  Then(1, [](MemoryHost& h) {
    ClickWithKey(h, 300, 200, 'R');  // F in the view area, and R typed as it completes
  });
  Keys("Q");
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 1);
  EXPECT_EQ(last.Facing, FacingRight);
}

TEST_F(PlayGameTest, ClicksInTheViewTurnAndWalk) {
  Click(50, 300);  // L: facing the left tunnel, room 2 ahead
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Facing, FacingLeft);
    EXPECT_TRUE(ShowsText(610, 232, "2"));
    h.ClickAt(h.NowMs(), 500, 300);  // R: the right tunnel, room 5
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Facing, FacingRight);
    EXPECT_TRUE(ShowsText(610, 232, "5"));
    h.ClickAt(h.NowMs(), 300, 300);  // F
  });
  Then(1, [](MemoryHost& h) {
    EXPECT_TRUE(ShowsText(199, 469, MovePrompt));
    EXPECT_TRUE(ShowsText(610, 221, "5"));
    h.PressAt(h.NowMs(), 300, 300);  // pressed in the view, released on the exit cell
    h.MoveAt(h.NowMs() + 5, 450, 440);
    h.ReleaseAt(h.NowMs() + 10, 620, 460);
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 5);
  EXPECT_EQ(last.LastKey, 'Q');
}

TEST_F(PlayGameTest, FInTheArrivalViewDoesNothingButTellOfNoArrows) {
  Keys("F");
  Then(2, [this](MemoryHost& h) {
    EXPECT_EQ(room, 1);
    h.Type("SF");
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(room, 1);
    EXPECT_EQ(last.Arrows, 5);
    EXPECT_TRUE(AllOf(StatusLine, DarkGrey)) << "a shoot command clears the status line";
    h.Type("Q");
  });
  EXPECT_TRUE(Play());
}

TEST_F(PlayGameTest, KeysWithoutACharacterAreIgnored) {
  // Page Down and Right arrow give the scan codes of Q and M, which must not be read as such.
  Keys("S");
  Then(1, [](MemoryHost& h) {
    h.ScanKeyAt(h.NowMs(), 0x51);
    h.ScanKeyAt(h.NowMs(), 0x4D);
    h.KeyAt(h.NowMs(), 'L');
  });
  Keys("Q");
  EXPECT_TRUE(Play());
  EXPECT_EQ(last.Facing, FacingLeft);
  EXPECT_EQ(last.Mode, 'S');
}

TEST_F(PlayGameTest, ARefillWorksAtTheEntranceOnly) {
  rooms[20].Content = Vorgat;
  rooms[18].Content = Bat;
  rooms[19].Content = Bat;
  rooms[17].Content = Pit;
  Then(3, [](MemoryHost& h) {
    PresetDraws({0, 0, 15});  // a one-room miss; the Vorgat moves to 16
    h.Type("SLF");
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 4);
    EXPECT_TRUE(ShowsText(575, 184, "4"));
    EXPECT_EQ(rooms[16].Content, Vorgat);
    PresetDraws({9, 10, 11});  // bats to 10 and 11, the Vorgat to 12
    h.Type("A");
  });
  Then(2, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 5);
    EXPECT_TRUE(ShowsText(575, 184, "5"));
    EXPECT_TRUE(ShowsText(199, 440, "You now have five arrows again"));
    EXPECT_TRUE(ShowsText(199, 426, EntranceNotice));
    EXPECT_EQ(rooms[10].Content, Bat);
    EXPECT_EQ(rooms[11].Content, Bat);
    EXPECT_EQ(rooms[12].Content, Vorgat);
    EXPECT_EQ(rooms[17].Content, Pit);
    EXPECT_EQ(CountOf(rooms, Empty), 16);
    h.Type("MF");  // walk to room 2
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(room, 2);
    EXPECT_TRUE(ShowsText(199, 469, MovePrompt));
    EXPECT_TRUE(AllOf(NoticeAndBatLines, DarkGrey));
    h.Type("A");
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_TRUE(AllOf(NoticeAndBatLines, DarkGrey)) << "A away from the entrance does nothing";
    EXPECT_EQ(rooms[12].Content, Vorgat);
    h.Click(620, 180);  // the refill cell, away from the entrance
  });
  Keys("Q");
  EXPECT_TRUE(Play());
  EXPECT_EQ(rooms[12].Content, Vorgat);
  EXPECT_EQ(room, 2);
}

TEST_F(PlayGameTest, ARefillCanDropABatOrTheVorgatOnThePlayer) {
  rooms[20].Content = Vorgat;
  rooms[18].Content = Bat;
  rooms[19].Content = Bat;
  // The first bat lands in the entrance and carries the player off at once, to room 7.
  Then(1, [](MemoryHost& h) {
    PresetDraws({0, 10, 11, 9, 6});
    h.Click(620, 180);
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(room, 7);
    EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you."));
    EXPECT_EQ(rooms[10].Content, Bat);
    EXPECT_EQ(rooms[11].Content, Bat);
    EXPECT_EQ(rooms[12].Content, Vorgat);
    EXPECT_EQ(rooms[1].Content, Empty);
    h.Type("Q");
  });
  EXPECT_TRUE(Play());

  // At the entrance again, the Vorgat put into the entrance kills.
  rooms = PlainCave();
  rooms[20].Content = Vorgat;
  rooms[18].Content = Bat;
  rooms[19].Content = Bat;
  pending = 0;
  Then(1, [](MemoryHost& h) {
    PresetDraws({9, 10, 0});
    h.Type("a");
  });
  EXPECT_TRUE(Play());
  EXPECT_TRUE(last.PlayerDead);
  EXPECT_TRUE(ShowsText(216, 185, "The vorgat has killed you.", Red));
}

TEST_F(PlayGameTest, ShootingTheLastArrowTellsOfNoArrowsOverTheShotsNotice) {
  rooms[20].Content = Vorgat;
  for (int shot = 0; shot < 4; ++shot) {
    Then(shot == 0 ? 3 : 1, [shot](MemoryHost& h) {
      PresetDraws({0, 0, 19});  // one-room misses; the Vorgat stays in 20
      h.Type(shot == 0 ? "SLF" : "F");
    });
  }
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 1);
    PresetDraws({0, 0, 19});
    h.Type("F");
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 0);
    EXPECT_TRUE(ShowsText(575, 184, "0"));
    EXPECT_TRUE(ShowsText(199, 426, NoArrowsNotice));
    h.Type("F");  // F without arrows only repeats the notice
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 0);
    EXPECT_TRUE(ShowsText(199, 426, NoArrowsNotice));
    EXPECT_TRUE(ShowsText(199, 469, ShootPromptAtEntrance));
    h.Type("A");
  });
  Then(1, [this](MemoryHost& h) {
    EXPECT_EQ(last.Arrows, 5);
    h.Type("Q");
  });
  EXPECT_TRUE(Play());
}

TEST_F(PlayGameTest, KillingTheVorgatAtTheEntranceWinsAtOnce) {
  rooms[14].Content = Vorgat;
  Then(3, [](MemoryHost& h) {
    PresetDraws({1, 0});  // rooms 2 and 14
    h.Type("SLF");
  });
  EXPECT_TRUE(Play());
  EXPECT_TRUE(last.VorgatDead);
  EXPECT_FALSE(last.PlayerDead);
  EXPECT_TRUE(AllOf({0, 0, 558, 184}, WinColour));
  EXPECT_TRUE(ShowsText(148, 185, "Congratulations: You have finished the game", WinColour));
  EXPECT_TRUE(ShowsText(199, 426, "Good Shot! The Vorgat is dead! Now find your way out."));
  EXPECT_TRUE(ShowsText(575, 184, "4"));
}

TEST_F(PlayGameTest, TheLastArrowKillingTheVorgatStillEndsInNoArrowsNotice) {
  rooms[20].Content = Vorgat;
  for (int shot = 0; shot < 4; ++shot) {
    Then(shot == 0 ? 3 : 1, [shot](MemoryHost& h) {
      PresetDraws({0, 0, 13});  // the Vorgat moves to 14
      h.Type(shot == 0 ? "SLF" : "F");
    });
  }
  Then(1, [](MemoryHost& h) {
    PresetDraws({1, 0});
    h.Type("F");
  });
  EXPECT_TRUE(Play());
  EXPECT_TRUE(last.VorgatDead);
  EXPECT_TRUE(ShowsText(199, 426, NoArrowsNotice));
  EXPECT_EQ(Screen().At(5, 5), WinColour);
}

TEST_F(PlayGameTest, AWinComesOnGettingBackToTheEntrance) {
  rooms[15].Content = Vorgat;
  Keys("LF");  // to room 2: back 2 (room 1), left 3 (room 14), right 1 (room 3)
  Then(1, [](MemoryHost& h) {
    EXPECT_TRUE(ShowsText(199, 469, MovePrompt));
    EXPECT_TRUE(AllOf(StatusLine, DarkGrey)) << "the walk cleared the entrance notice";
    h.Type("S");
  });
  Then(2, [](MemoryHost& h) {
    PresetDraws({1, 0});  // rooms 14 and 15
    h.Type("LF");
  });
  Then(3, [this](MemoryHost& h) {
    EXPECT_TRUE(last.VorgatDead);
    EXPECT_TRUE(ShowsText(199, 426, "Good Shot! The Vorgat is dead! Now find your way out."));
    h.Type("MLF");  // face the back tunnel and walk back into room 1
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 1);
  EXPECT_TRUE(ShowsText(148, 185, "Congratulations: You have finished the game", WinColour));
  EXPECT_TRUE(AllOf(StatusLine, DarkGrey)) << "no entrance notice after the Vorgat's death";
}

TEST_F(PlayGameTest, ABatDroppingThePlayerAtTheEntranceAfterTheVorgatsDeathWins) {
  rooms[14].Content = Vorgat;
  rooms[3].Content = Bat;
  rooms[18].Content = Bat;
  Keys("LF");  // to room 2
  Then(3, [](MemoryHost& h) {
    PresetDraws({0, 0});  // one room: 14
    h.Type("SLF");
  });
  Then(3, [](MemoryHost& h) {
    PresetDraws({9, 0});  // the bat of room 3 goes to 10 and drops the player in room 1
    h.Type("MRF");
  });
  EXPECT_TRUE(Play());
  EXPECT_EQ(room, 1);
  EXPECT_TRUE(ShowsText(148, 185, "Congratulations: You have finished the game", WinColour));
  EXPECT_TRUE(ShowsText(199, 454, "The bat has moved you."));
}

TEST_F(PlayGameTest, EveryWayOfDyingEndsTheGameOnItsRedScreen) {
  struct Case {
    const char* what;
    std::initializer_list<int> draws;
    const char* keys;
    const char* message;
    int x;
    RoomContent inRoom2;
  };
  const Case cases[] = {
      {"walk into the Vorgat", {}, "LF", "The vorgat has killed you.", 216, Vorgat},
      {"walk into a pit", {}, "LF", "You fell down a pit", 244, Pit},
      {"a bat drops the player into a pit", {9, 2}, "LF", "You fell down a pit", 244, Bat},
      {"shoot round the face",
       {4, 1, 18},
       "SLF",
       "You shot yourself; now you're DEAD!",
       180,
       Empty},
      {"shoot round the face into the moved Vorgat",
       {4, 1, 0},
       "SLF",
       "The vorgat has killed you.",
       216,
       Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseHost(host);
    StartGraphics();
    PointerStart(Pointer);
    DrawPanel();
    rooms = PlainCave();
    rooms[3].Content = Pit;
    rooms[20].Content = c.inRoom2 == Vorgat ? Empty : Vorgat;
    rooms[2].Content = c.inRoom2;
    pending = 0;
    const auto draws = c.draws;
    const char* keys = c.keys;
    Then(static_cast<int>(std::string_view(keys).size()), [draws, keys](MemoryHost& h) {
      PresetDraws(draws);
      h.Type(keys);
    });
    const std::size_t tonesBefore = host.Tones().size();
    EXPECT_TRUE(Play());
    EXPECT_TRUE(last.PlayerDead);
    EXPECT_TRUE(AllOf({0, 0, 558, 184}, Red));
    EXPECT_TRUE(AllOf({0, 194, 558, 418}, Red));
    EXPECT_TRUE(ShowsText(c.x, 185, c.message, Red));
    if (c.inRoom2 == Pit || c.inRoom2 == Bat) {
      EXPECT_GT(host.Tones().size(), tonesBefore) << "the fall sounds";
    }
    if (c.inRoom2 == Vorgat) {
      EXPECT_EQ(Screen().At(VorgatLampPoint.x, VorgatLampPoint.y), DarkGrey);
    }
    SeedRandom(1);
  }
}

}  // namespace
