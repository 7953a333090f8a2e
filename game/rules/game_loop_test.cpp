/*
 * Runs the whole program through RunGame on an in-memory host, with keys queued beforehand or
 * typed from the idle callback when a known prompt is on the screen. What the program leaves
 * behind is then checked: the global Rooms, the tones played and the screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/rules/program.h"
#include "game/rules/rules_test_support.h"

namespace {

const char* const FirstPrompt = "Which direction do you want to move? (L,F,R,S,A)?";
const char* const AgainQuestion = "Do you want to play another game (Y/N)?";

class GameLoopTest : public RulesTest {};

// Whole runs of the program: the title plays untouched, then each game is given up at its
// first command and the dialog is answered, Yes for as many games as asked, then No.
TEST_F(GameLoopTest, YesStartsAFreshGameAndNoEndsTheProgram) {
  struct GameSeen {
    std::array<int, 21> labels;
    std::array<int, 21> contents;
    std::size_t tones;
    bool dialogGone;
  };
  std::vector<GameSeen> games;
  int answered = 0;
  const TextPattern firstPrompt = LearnText(199, 469, FirstPrompt);
  const TextPattern againQuestion = LearnText(199, 469, AgainQuestion);
  // During the title neither prompt shows, so nothing is typed and it plays to its end.
  host.onIdle = [&](MemoryHost& h) {
    if (Shows(firstPrompt)) {
      GameSeen seen{};
      // Rooms are numbered from 1; element 0 keeps the zero from seen{}, so whole arrays can be
      // compared.
      for (int i = 1; i <= 20; ++i)
        seen.labels[i] = Rooms[i].Label, seen.contents[i] = Rooms[i].Content;
      seen.tones = h.Tones().size();
      // (251, 201) lies on the dialog's light grey rim and (290, 270) on the dark grey face of its
      // Yes button.
      seen.dialogGone = Screen().At(251, 201) != LightGrey && Screen().At(290, 270) != DarkGrey;
      games.push_back(seen);
      h.Type("q");
    } else if (Shows(againQuestion)) {
      // The count rises before the test: answers 1 and 2 are y, answer 3 is n, which makes three
      // games.
      h.Type(++answered < 3 ? "y" : "n");
    }
  };
  EXPECT_EQ(RunGame(42), 0);
  EXPECT_FALSE(host.DisplayOpen());
  ASSERT_EQ(games.size(), 3u);
  EXPECT_GT(games[0].tones, 0u) << "the title sequence played, with its fall";
  for (std::size_t g = 1; g < games.size(); ++g) {
    EXPECT_NE(games[g].labels, games[g - 1].labels) << "new labels for game " << g;
    EXPECT_EQ(games[g].tones, games[0].tones) << "the title is not played again";
    EXPECT_TRUE(games[g].dialogGone) << "the screen is cleared before game " << g;
  }
}

TEST_F(GameLoopTest, AKeyThatCutsTheTitleShortIsTheFirstCommand) {
  // Q ends the title but stays queued, so the first command wait reads it; n then answers the
  // dialog.
  host.TypeAt(0, "Qn");
  EXPECT_EQ(RunGame(7), 0);
  EXPECT_TRUE(host.Tones().empty()) << "every block of the title was skipped";
  EXPECT_TRUE(ShowsText(199, 469, AgainQuestion));
  EXPECT_FALSE(host.DisplayOpen());
}

TEST_F(GameLoopTest, TheSeedDecidesTheCave) {
  auto firstCave = [this](std::uint32_t seed) {
    std::array<int, 21> labels{};
    MemoryHost run;
    UseHost(run);
    run.TypeAt(0, "Qn");
    RunGame(seed);
    // Label and content are packed into one number: label 3 with content 1 gives 25.
    for (int i = 1; i <= 20; ++i) labels[i] = Rooms[i].Label * 8 + Rooms[i].Content;
    UseHost(host);
    return labels;
  };
  EXPECT_EQ(firstCave(5), firstCave(5));
  EXPECT_NE(firstCave(5), firstCave(6));
}

}  // namespace
