// Turns the text form of a picture into its .gra file.
//
//   make_picture SOURCE.txt TARGET.gra
//
// The text form: a first line "legend" followed by entries "c=N", each mapping the character
// c to colour number N (0-15); then one line per picture row, top row first, one character per
// pixel. Every row must be as long as the first; the picture's size is that length by the
// number of rows.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/save_file.h"
#include "common/picture/picture.h"

namespace {

std::vector<std::string> rows;
std::array<int, 256> colourOf;

int ColourAt(int column, int row) {
  return colourOf[static_cast<unsigned char>(rows[row][column])];
}

bool Fail(const std::string& source, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, what.c_str());
  return false;
}

bool ReadSource(const std::string& source) {
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot be read");
  colourOf.fill(-1);
  std::string line;
  std::getline(in, line);
  std::istringstream legend(line);
  std::string word;
  legend >> word;
  if (word != "legend") return Fail(source, 1, "the first line must be the legend");
  while (legend >> word) {
    int colour = -1;
    if (word.size() < 3 || word[1] != '=' || std::sscanf(word.c_str() + 2, "%d", &colour) != 1 ||
        colour < 0 || colour > 15) {
      return Fail(source, 1, "a legend entry is c=N with N from 0 to 15: " + word);
    }
    colourOf[static_cast<unsigned char>(word[0])] = colour;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!rows.empty() && line.size() != rows.front().size()) {
      return Fail(source, number, "the row is not as long as the first");
    }
    for (char c : line) {
      if (colourOf[static_cast<unsigned char>(c)] < 0) {
        return Fail(source, number, std::string("the character '") + c + "' is not in the legend");
      }
    }
    rows.push_back(line);
  }
  if (rows.empty() || rows.front().empty()) return Fail(source, 2, "the picture has no pixels");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_picture SOURCE.txt TARGET.gra\n");
    return 2;
  }
  if (!ReadSource(argv[1])) return 1;
  int width = static_cast<int>(rows.front().size()), height = static_cast<int>(rows.size());
  if (const int error = WritePictureFile(argv[2], width, height, ColourAt); error != 0) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", argv[2], SaveFailureReason(error).c_str());
    return 1;
  }
  return 0;
}
