// A picture held in memory, for the commands and the icons that work on whole pictures
// rather than on the screen: its size and its colours 0-15, row by row from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PictureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;  // width x height, rows from the top
  int At(int column, int row) const {
    return colours[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(column)];
  }
};

// Reads a picture file as the editor loads one: the header as "%d\n%d\n%d%c", then one byte
// per pixel at the file's own width; a byte outside 1-16 gives colour 15 and every pixel past
// the end of the file repeats the last one read. False with the reason in problem when the
// file cannot be read, is no regular file, has no three header numbers, or has a width or
// height below 1 or beyond the 16 bits of the format.
bool ReadPictureData(const std::string& path, PictureData& picture, std::string& problem);

// Writes the picture as a picture file, as WritePictureFile does: 0, or the save's failure.
int WritePictureData(const std::string& path, const PictureData& picture);

// The picture in the middle of a side x side square of colour 0 (cropped to the square when
// it is larger), for an icon.
PictureData SquarePicture(const PictureData& picture, int side);

// The 16 colours as a side x side square of 4 x 4 swatches, colour 0 top left, row by row.
PictureData PalettePicture(int side);
