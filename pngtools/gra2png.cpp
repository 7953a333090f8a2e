// gra2png: a picture file as an indexed PNG of the standard 16-colour palette.
#include <cstdio>
#include <new>
#include <string>

#include "common/cli/command_line.h"
#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

namespace {

// Turns the arguments into an input, an output and a scale, loads the whole picture into memory,
// and hands it to WritePng, which encodes and saves it. The output is compared with the input
// before either is touched. A bad scale ends with status 2, a failure over a file with status 1,
// each with one line on standard error.
const char* const Usage =
    "Usage: gra2png [--scale N] IN.gra [OUT.png]\n"
    "Writes the picture file IN.gra as an indexed PNG with the standard 16-colour palette,\n"
    "to OUT.png, or to IN.png beside it when no OUT is given. The picture is read as\n"
    "tessaloom loads it: a byte outside 1-16 gives colour 15, a file cut short repeats its\n"
    "last pixel. A picture of width or height 0 has no PNG.\n"
    "\n"
    "  --scale N   every pixel as an N x N square (N from 1 to 64; default 1)\n"
    "  --help      print this and exit\n"
    "  --version   print the version and exit\n";

// IN with its .gra replaced by .png, or with .png added.
std::string PngNameFor(const std::string& in) {
  const std::size_t dot = in.rfind('.');
  const std::size_t slash = in.rfind('/');
  // The dot must lie after the last slash: "a.b/pic" has its dot at 1 and slash at 3, so it
  // becomes "a.b/pic.png". A name such as ".gra" keeps its leading dot and becomes ".gra.png".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0) {
    return in.substr(0, dot) + ".png";
  }
  return in + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv, {{}, {"--scale"}, {}, 1, 2});
  if (const int status = AnswerCommandLine(line, "gra2png", Usage); status >= 0) return status;
  int scale = 1;
  if (std::string problem;
      !WholeNumberOption(line, "--scale", "the scale", 1, MaxScale, scale, problem)) {
    std::fprintf(stderr, "gra2png: %s\n", problem.c_str());
    return 2;
  }
  const std::string& in = line.names[0];
  const std::string out = line.names.size() > 1 ? line.names[1] : PngNameFor(in);
  // This also catches a default name: an input called x.png gives x.png again.
  if (IsSameFile(in, out)) {
    std::fprintf(stderr, "gra2png: %s: is the input itself; name another output\n", out.c_str());
    return 1;
  }
  PictureData picture;
  std::string problem;
  bool read = false;
  try {
    read = ReadPictureData(in, picture, problem);
  } catch (const std::bad_alloc&) {
    // read is still false here, so the failure is reported below like any other.
    problem = "not enough memory to read its pixels";
  }
  if (!read) {
    std::fprintf(stderr, "gra2png: %s: %s\n", in.c_str(), problem.c_str());
    return 1;
  }
  if (!WritePng(out, picture, scale, problem)) {
    std::fprintf(stderr, "gra2png: %s: %s\n", out.c_str(), problem.c_str());
    return 1;
  }
  return 0;
}
