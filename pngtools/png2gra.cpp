// png2gra: a PNG as a picture file, every pixel mapped to the standard 16-colour palette.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "common/cli/command_line.h"
#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

namespace {

const char* const Usage =
    "Usage: png2gra [--strict] IN.png [OUT.gra]\n"
    "Writes the PNG IN.png as a picture file for glimmerdeep and tessaloom, to OUT.gra, or\n"
    "to IN.gra beside it when no OUT is given. A pixel of one of the 16 standard colours\n"
    "keeps it; any other takes the nearest of them, and the command tells how many did. A\n"
    "pixel with alpha below 128 becomes colour 0 (black). A picture file holds at most\n"
    "32767 x 32767 pixels.\n"
    "\n"
    "  --strict    refuse a PNG with colours outside the palette instead\n"
    "  --help      print this and exit\n"
    "  --version   print the version and exit\n";

std::string GraNameFor(const std::string& in) {
  const std::size_t dot = in.rfind('.');
  const std::size_t slash = in.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0) {
    return in.substr(0, dot) + ".gra";
  }
  return in + ".gra";
}

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = S_ISDIR(status.st_mode) ? "a folder, not a PNG file" : "not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(file), {});
  if (file.bad()) {
    problem = "the file could not be read";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv, {{"--strict"}, {}, {}, 1, 2});
  if (const int status = AnswerCommandLine(line, "png2gra", Usage); status >= 0) return status;
  const std::string& in = line.names[0];
  const std::string out = line.names.size() > 1 ? line.names[1] : GraNameFor(in);
  if (IsSameFile(in, out)) {
    std::fprintf(stderr, "png2gra: %s: is the input itself; name another output\n", out.c_str());
    return 1;
  }
  std::vector<std::uint8_t> bytes;
  PngReading reading;
  std::string problem;
  if (!ReadWhole(in, bytes, problem) || !ReadPng(bytes.data(), bytes.size(), reading, problem,
                                                 std::numeric_limits<long long>::max())) {
    std::fprintf(stderr, "png2gra: %s: %s\n", in.c_str(), problem.c_str());
    return 1;
  }
  const long long all = static_cast<long long>(reading.picture.width) * reading.picture.height;
  if (reading.approximated > 0 && line.Has("--strict")) {
    std::fprintf(stderr, "png2gra: %s: %lld of %lld pixels are of no palette colour (--strict)\n",
                 in.c_str(), reading.approximated, all);
    return 1;
  }
  if (const int error = WritePictureData(out, reading.picture); error != 0) {
    std::fprintf(stderr, "png2gra: %s: %s\n", out.c_str(), SaveProblem(error).c_str());
    return 1;
  }
  if (reading.approximated > 0) {
    std::fprintf(stderr, "png2gra: %s: %lld of %lld pixels took the nearest palette colour\n",
                 in.c_str(), reading.approximated, all);
  }
  return 0;
}
