// The files that travel with the programs (the editor's raster font, the game's pictures and
// stroked fonts), found relative to the running executable rather than to the current folder:
// beside it in data/ in the build tree, or in ../share/glimmerdeep/ of an installed tree. On
// Windows (bundled_files_windows.cpp) the second place is the program's own folder, where
// the zip puts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The first regular file among <program folder>/data/<relativePath> and
// <program folder>/../share/glimmerdeep/<relativePath>; empty when there is none, or when the
// program's own folder cannot be told.
std::string FindBundledFile(std::string_view relativePath);

// The first of <program folder>/data and <program folder>/../share/glimmerdeep that is a
// folder; empty when neither is.
std::string BundledDataFolder();

// The same two searches for a program that lies in programFolder.
std::string FindBundledFileFor(std::string_view programFolder, std::string_view relativePath);
std::string BundledDataFolderFor(std::string_view programFolder);

// The folder of the running executable, from /proc/self/exe; empty when it cannot be read.
std::string ProgramFolder();

// Whether folder holds an entry of any kind (a file, a folder, a link, even a broken one) named
// as one of names. A name that cannot be looked up for another reason than its absence (the
// folder may not be searched) counts as there.
bool HoldsAnyOf(std::string_view folder, const std::vector<std::string>& names);

// The running program's own name, without its folder (nor, on Windows, its ".exe").
const char* ProgramName();
