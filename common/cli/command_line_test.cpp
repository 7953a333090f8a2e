/*
 * Checks the path from raw arguments to exit status: the arguments are parsed under small sets of
 * rules, then the resulting line is handed to the functions that read the window's options or
 * print the answer. Two of the tests run tables of cases and label each failure with the arguments
 * that caused it. Where a function prints, its output is captured and compared in full, so the
 * wording of those messages is fixed here as well.
 */
#include "common/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<const char*> arguments, const CommandLineRules& rules) {
  arguments.insert(arguments.begin(), "program");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), rules);
}

// The rules of the game (--data [DIR]) and of a command (--strict, --scale N, one or two names).
const CommandLineRules Game{{}, {}, {"--data"}, 0, 0};
// The braces follow the field order of CommandLineRules: flags, valued, optional, minNames,
// maxNames. A new field placed between them would shift these values.
const CommandLineRules Command{{"--strict"}, {"--scale"}, {}, 1, 2};

// Each row gives the rules, the arguments and the expected result. The rows cover both spellings
// of a value, the end of options at "--", early answers that hide a later mistake, and too few or
// too many names.
TEST(CommandLineTest, ReadsWhatEachProgramTakesAndRefusesTheRest) {
  struct Case {
    const CommandLineRules* rules;
    std::vector<const char*> arguments;
    Action action;
    // The "-" cannot be mistaken for a separate value, because the parser never takes a next
    // argument that begins with '-'.
    std::string data;  // the --data value, or "-" when --data is absent
    std::vector<std::string> names;
  } cases[] = {
      {&Game, {}, Action::Run, "-", {}},
      {&Game, {"--data"}, Action::Run, "", {}},
      {&Game, {"--data", "pictures"}, Action::Run, "pictures", {}},
      {&Game, {"--data=my pictures"}, Action::Run, "my pictures", {}},
      {&Game, {"--data", "--help"}, Action::Help, "", {}},
      {&Game, {"--data="}, Action::Misuse, "-", {}},
      {&Game, {"--help", "--bogus"}, Action::Help, "-", {}},
      {&Game, {"-h"}, Action::Help, "-", {}},
      {&Game, {"--version"}, Action::Version, "-", {}},
      {&Game, {"--bogus"}, Action::Misuse, "-", {}},
      {&Game, {"-x"}, Action::Misuse, "-", {}},
      {&Game, {"move.gra"}, Action::Misuse, "-", {}},
      {&Command, {"in.gra"}, Action::Run, "-", {"in.gra"}},
      {&Command, {"in.gra", "out.png"}, Action::Run, "-", {"in.gra", "out.png"}},
      {&Command, {"--", "-odd.gra"}, Action::Run, "-", {"-odd.gra"}},
      {&Command, {"-"}, Action::Run, "-", {"-"}},
      {&Command, {}, Action::Misuse, "-", {}},
      {&Command, {"a", "b", "c"}, Action::Misuse, "-", {}},
      {&Command, {"--scale"}, Action::Misuse, "-", {}},
      {&Command, {"--scale", "--strict", "a"}, Action::Misuse, "-", {}},
      {&Command, {"--strict=yes", "a"}, Action::Misuse, "-", {}},
      {&Command, {"--data", "a"}, Action::Misuse, "-", {}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" ") + argument;
    const CommandLine line = Parse(c.arguments, *c.rules);
    EXPECT_EQ(line.action, c.action) << shown;
    // Options and names are compared only for lines that run. In the row "--data --help" the data
    // column therefore has no effect, though the parser has stored "" for --data by then.
    if (line.action != Action::Run) continue;
    EXPECT_EQ(line.Has("--data") ? line.options.at("--data") : "-", c.data) << shown;
    EXPECT_EQ(line.names, c.names) << shown;
  }
}

// Here --scale takes "4" as its value, so "in.png" is the only name left and the limits of one to
// two names are met.
TEST(CommandLineTest, OptionsKeepTheirValues) {
  const CommandLine line = Parse({"--strict", "--scale", "4", "in.png"}, Command);
  ASSERT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.Has("--strict"));
  EXPECT_EQ(line.options.at("--scale"), "4");
  // The joined spelling must store the same kind of value as the separate one, without the '='.
  EXPECT_EQ(Parse({"--scale=8", "in"}, Command).options.at("--scale"), "8");
  EXPECT_FALSE(Parse({"in"}, Command).Has("--strict"));
}

TEST(CommandLineTest, WindowOptionsTakeAWholeScaleFromOneToEight) {
  // WithWindowOptions extends a copy, so Game itself still refuses --scale, which the last check
  // of this test relies on.
  const CommandLineRules rules = WithWindowOptions(Game);
  // The rows take both ends of the range, 1 and 8, the numbers just outside it, 0 and 9, and text
  // that is no whole number: trailing letters, a word, and a number too large for int.
  struct Case {
    std::vector<const char*> arguments;
    int status;  // of ReadWindowOptions: -1 to go on
    int scale;
    bool fullScreen;
    std::string error;  // on standard error
  } cases[] = {
      {{}, -1, 0, false, ""},
      {{"--scale", "1"}, -1, 1, false, ""},
      {{"--scale=8", "--fullscreen", "--data"}, -1, 8, true, ""},
      {{"--fullscreen"}, -1, 0, true, ""},
      {{"--scale", "0"}, 2, 0, false, "game: --scale 0: the scale is a whole number from 1 to 8\n"},
      {{"--scale", "9"}, 2, 0, false, "game: --scale 9: the scale is a whole number from 1 to 8\n"},
      {{"--scale", "2x"},
       2,
       0,
       false,
       "game: --scale 2x: the scale is a whole number from 1 to 8\n"},
      {{"--scale=two"},
       2,
       0,
       false,
       "game: --scale two: the scale is a whole number from 1 to 8\n"},
      {{"--scale", "99999999999"},
       2,
       0,
       false,
       "game: --scale 99999999999: the scale is a whole number from 1 to 8\n"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" ") + argument;
    const CommandLine line = Parse(c.arguments, rules);
    // Even a bad scale parses as Run: the parser only sees that a value is there, and its range is
    // checked later by ReadWindowOptions.
    ASSERT_EQ(line.action, Action::Run) << shown;
    // Fresh options for each case, so a row without --scale must show the default 0 and not the
    // scale of the row before.
    WindowOptions options;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadWindowOptions(line, "game", options), c.status) << shown;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error) << shown;
    // For a refused scale only the status and the message are compared, not the options.
    if (c.status != -1) continue;
    EXPECT_EQ(options.scale, c.scale) << shown;
    EXPECT_EQ(options.fullScreen, c.fullScreen) << shown;
  }
  // These three fail in the parser already: a flag with a value, a valued option at the end of the
  // line, and an option the rules do not list.
  EXPECT_EQ(Parse({"--fullscreen=yes"}, rules).action, Action::Misuse);
  EXPECT_EQ(Parse({"--scale"}, rules).action, Action::Misuse);
  EXPECT_EQ(Parse({"--scale", "2"}, Game).action, Action::Misuse) << "only with the window's";
}

TEST(CommandLineTest, AnswersWithTheUsageAndTheStatus) {
  const std::string usage = "Usage: program\n";
  CommandLine line;
  // A line as constructed has the action Run, so nothing is printed and the program goes on.
  EXPECT_EQ(AnswerCommandLine(line, "program", usage), -1);

  testing::internal::CaptureStdout();
  line.action = Action::Help;
  EXPECT_EQ(AnswerCommandLine(line, "program", usage), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), usage);

  testing::internal::CaptureStdout();
  line.action = Action::Version;
  EXPECT_EQ(AnswerCommandLine(line, "program", usage), 0);
  // The version is asked from ProgramVersion, so the test holds whatever version the build sets.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string("program ") + ProgramVersion() + "\n");

  // Both streams are captured to show that a misuse leaves standard output empty, where a reader
  // of the program's results would otherwise find the usage.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  // Parsed rather than set by hand, so that the problem text comes from the parser itself.
  line = Parse({"--bogus"}, Game);
  EXPECT_EQ(AnswerCommandLine(line, "program", usage), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "program: unknown option '--bogus'\n" + usage);
}

}  // namespace
