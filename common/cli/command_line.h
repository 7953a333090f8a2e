// The command-line manners the programs and commands share: --help and --version print and
// end the program before any window opens, an unknown option or a missing argument prints
// the usage to standard error and ends it with status 2. The game's --data takes its folder
// as an optional argument.
#pragma once

#include <map>
#include <string>
#include <vector>

struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  std::map<std::string, std::string> options;  // the options given, with their values ("" for none)
  std::vector<std::string> names;              // the arguments that are no option, in order
  std::string problem;                         // for Misuse: what was wrong, in one line

  bool Has(const std::string& option) const { return options.count(option) != 0; }
};

// What a program accepts beyond --help and --version.
struct CommandLineRules {
  std::vector<std::string> flags;     // options without a value ("--strict")
  std::vector<std::string> valued;    // options with a value: "--scale N" or "--scale=N"
  std::vector<std::string> optional;  // options whose value may be left out ("--data [DIR]"):
                                      // the next argument, unless it is an option itself
  int minNames = 0;                   // how many arguments that are no option it needs
  int maxNames = 0;                   // and how many it takes at most
};

// Reads the arguments as ProgramArguments gives them.
CommandLine ParseCommandLine(int argc, const char* const* argv, const CommandLineRules& rules);

// The value of a whole-number option, when it was given, into value (left alone otherwise).
// False for a value that is no whole number from low to high, with the reason in problem:
// "--scale 9: the scale is a whole number from 1 to 8" (what: "the scale").
bool WholeNumberOption(const CommandLine& line, const std::string& option, const char* what,
                       int low, int high, int& value, std::string& problem);

// How both programs open their window: --scale N, a whole scale of the 640 x 480 screen from
// 1 to 8 (without it the largest that fits the desktop), and --fullscreen, the whole screen
// from the start (F11 gives the window back).
struct WindowOptions {
  int scale = 0;  // 0: the largest whole scale that fits the desktop
  bool fullScreen = false;
};
constexpr int MaxWindowScale = 8;
// The rules with the window's options added to them.
CommandLineRules WithWindowOptions(CommandLineRules rules);
// The window's options of a line parsed with them; for a scale out of range the reason, on
// standard error after the program's name, and the exit status 2; otherwise -1.
int ReadWindowOptions(const CommandLine& line, const char* program, WindowOptions& options);

// The program's arguments, argv[0] first, in UTF-8 as the programs keep every name. On
// Windows, where main's argv is in the system's code page, main's own arguments are read
// again from the wide-character command line (arguments_windows.cpp).
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

// Prints what Help, Version and Misuse ask for (the usage to standard output, the line
// "PROGRAM VERSION" to standard output, the problem and the usage to standard error) and gives
// the exit status: 0, 0 and 2. For Run it prints nothing and gives -1: the program goes on.
int AnswerCommandLine(const CommandLine& line, const char* program, const std::string& usage);

// The version of the programs and commands, as the build names it.
const char* ProgramVersion();
