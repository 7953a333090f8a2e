// Parsing of the few options each program takes; everything else is refused.
#include "common/cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#ifndef GLIMMER_VERSION
// Used when the build defines no GLIMMER_VERSION; --version then prints the program's name and 0.
#define GLIMMER_VERSION "0"
#endif

namespace {

bool Among(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Works on a copy, so the result keeps the options and names read before the problem was met.
CommandLine Misuse(CommandLine line, std::string problem) {
  line.action = CommandLine::Action::Misuse;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

const char* ProgramVersion() { return GLIMMER_VERSION; }

CommandLine ParseCommandLine(int argc, const char* const* argv, const CommandLineRules& rules) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  const int count = static_cast<int>(arguments.size());
  CommandLine line;
  bool optionsEnded = false;
  // Starts at 1 because argument 0 is the program itself.
  for (int i = 1; i < count; ++i) {
    const std::string_view argument(arguments[i]);
    // An empty argument and a lone "-" are too short to be options and count as names; after "--"
    // so does "-odd.gra".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      if (static_cast<int>(line.names.size()) >= rules.maxNames) {
        return Misuse(line, "unexpected argument '" + std::string(argument) + "'");
      }
      line.names.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, so what follows is not checked and minNames is not applied; a wrong
    // argument before it still gives Misuse.
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    // Without '=' the position is npos and substr takes the whole argument. Only the first '='
    // divides: "--data=a=b" has the value "a=b".
    const std::size_t equals = argument.find('=');
    const std::string name(argument.substr(0, equals));
    // A flag with a value, such as "--strict=yes", fails this test and ends below as an unknown
    // option.
    if (Among(rules.flags, name) && equals == std::string_view::npos) {
      line.options[name] = "";
    } else if (Among(rules.valued, name) || Among(rules.optional, name)) {
      std::string value;
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
        if (value.empty()) return Misuse(line, "option '" + name + "' needs a value after '='");
      } else if (i + 1 < count && !arguments[i + 1].empty() && arguments[i + 1][0] != '-') {
        // Stepping i here keeps the value from being read again as a name. A value that begins
        // with '-' has to be joined with '='.
        value = arguments[++i];
      } else if (Among(rules.valued, name)) {
        return Misuse(line, "option '" + name + "' needs a value");
      }
      // An option given twice keeps its last value; an optional one without a value is stored as
      // "", so Has still finds it.
      line.options[name] = value;
    } else {
      return Misuse(line, "unknown option '" + std::string(argument) + "'");
    }
  }
  if (static_cast<int>(line.names.size()) < rules.minNames) {
    return Misuse(line, "too few arguments");
  }
  return line;
}

bool WholeNumberOption(const CommandLine& line, const std::string& option, const char* what,
                       int low, int high, int& value, std::string& problem) {
  const auto given = line.options.find(option);
  if (given == line.options.end()) return true;
  const std::string& text = given->second;
  std::size_t used = 0;
  int number = 0;
  // stoi throws when the text does not begin with a number or the number overflows int; used = 0
  // then marks the failure. For "2x" it gives 2 with used at 1, which differs from the size 2, so
  // that is refused too.
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || number < low || number > high) {
    problem = option + " " + text + ": " + what + " is a whole number from " + std::to_string(low) +
              " to " + std::to_string(high);
    return false;
  }
  value = number;
  return true;
}

CommandLineRules WithWindowOptions(CommandLineRules rules) {
  rules.flags.emplace_back("--fullscreen");
  rules.valued.emplace_back("--scale");
  return rules;
}

int ReadWindowOptions(const CommandLine& line, const char* program, WindowOptions& options) {
  std::string problem;
  if (!WholeNumberOption(line, "--scale", "the scale", 1, MaxWindowScale, options.scale, problem)) {
    std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    return 2;
  }
  // Set only once the scale has passed; on status 2 the options stay as the caller had them.
  options.fullScreen = line.Has("--fullscreen");
  return -1;
}

int AnswerCommandLine(const CommandLine& line, const char* program, const std::string& usage) {
  switch (line.action) {
    case CommandLine::Action::Run:
      return -1;
    case CommandLine::Action::Help:
      std::fputs(usage.c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("%s %s\n", program, ProgramVersion());
      return 0;
    case CommandLine::Action::Misuse:
      // The usage is printed as it is, so it must bring its own final newline.
      std::fprintf(stderr, "%s: %s\n%s", program, line.problem.c_str(), usage.c_str());
      return 2;
  }
  return 2;
}
