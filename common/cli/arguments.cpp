// The program's arguments as main got them: on POSIX systems they are the bytes given.
#include "common/cli/command_line.h"

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  return std::vector<std::string>(argv, argv + argc);
}
