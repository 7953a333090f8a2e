// png2gra: a PNG as a picture file, every pixel mapped to the standard 16-colour palette.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/cli/command_line.h"
#include "common/files/regular_file.h"
#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

namespace {

// Reads the whole PNG into memory, has ReadPng decode it and map its pixels, then saves the result
// with WritePictureData. Each step runs only if the one before it succeeded, and the count of
// approximated pixels decides between refusing, under --strict, and a notice after saving. That
// notice leaves the exit status at 0.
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

// Replaces what follows the last dot, whatever it is, but only within the file name: "v.2/cave"
// has its dot at 1 and slash at 3, so it becomes "v.2/cave.gra".
std::string GraNameFor(const std::string& in) {
  const std::size_t dot = in.rfind('.');
  const std::size_t slash = in.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0) {
    return in.substr(0, dot) + ".gra";
  }
  return in + ".gra";
}

// The whole of the PNG file, opened as every file the programs read: without waiting, a
// regular file only, in binary mode.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
  int error = 0;
  const int descriptor = OpenRegularFile(path.c_str(), error);
  std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
  if (file == nullptr) {
    if (descriptor >= 0) {
      // errno is copied before close, which may overwrite it. The descriptor is closed by hand
      // because no stream took it over; after a successful fdopen, fclose does that.
      error = errno;
      close(descriptor);
    }
    problem = error == EISDIR                      ? "a folder, not a PNG file"
              : error == ESPIPE || error == ENODEV ? "not a regular file"
                                                   : std::strerror(error);
    return false;
  }
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  bytes.clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  // fread gives 0 both at the end of the file and on an error, so ferror tells them apart, and
  // must be asked before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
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
  // The order matters: ReadPng sees the bytes only once they are read in full, and whichever call
  // fails leaves its reason in problem. With this maximum, only the limit of 32767 a side bounds
  // the picture.
  if (!ReadWhole(in, bytes, problem) || !ReadPng(bytes.data(), bytes.size(), reading, problem,
                                                 std::numeric_limits<long long>::max())) {
    std::fprintf(stderr, "png2gra: %s: %s\n", in.c_str(), problem.c_str());
    return 1;
  }
  const long long all = static_cast<long long>(reading.picture.width) * reading.picture.height;
  // Checked before saving, so a refusal leaves an existing output alone. Pixels with alpha below
  // 128 are not counted, so they pass --strict.
  if (reading.approximated > 0 && line.Has("--strict")) {
    std::fprintf(stderr, "png2gra: %s: %lld of %lld pixels are of no palette colour (--strict)\n",
                 in.c_str(), reading.approximated, all);
    return 1;
  }
  if (const int error = WritePictureData(out, reading.picture); error != 0) {
    std::fprintf(stderr, "png2gra: %s: %s\n", out.c_str(), SaveProblem(error).c_str());
    return 1;
  }
  // Told only after the save, so a failed save prints just its own line.
  if (reading.approximated > 0) {
    std::fprintf(stderr, "png2gra: %s: %lld of %lld pixels took the nearest palette colour\n",
                 in.c_str(), reading.approximated, all);
  }
  return 0;
}
