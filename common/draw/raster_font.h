// The editor's raster font, read from a font file through FreeType.
#pragma once

#include <string>
#include <string_view>

// Makes the raster fonts of a font file available; false when the file cannot be read.
bool RegisterFonts(const std::string& path);
// Chooses the font that DrawText uses; without a registered font DrawText draws nothing.
bool SelectFont(std::string_view options);
void FreeFonts();
