// What the fuzz targets share: a scratch folder of their own for the files they hand to the
// readers, a fixed choice among a few cases made from the input, the way a target ends the
// run when a reader breaks what it promises, and the editor's file dialogs run as a user runs
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/host/memory_host.h"

// A folder made for this process on first use and removed when the process ends.
const std::string& ScratchFolder();

// Writes the bytes as the whole of the file at path.
void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size);

// The bytes of a file as a text reader gives them: every CR LF pair as the one byte LF.
std::string AsText(const std::uint8_t* data, std::size_t size);

// One of count cases, the same every time for the same input.
std::size_t PickCase(const std::uint8_t* data, std::size_t size, std::size_t count);

// Reports a broken promise and aborts, which the fuzzer records as a crash with its input.
[[noreturn]] void Broken(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs one of the editor's file dialogs (SavePicture, LoadPicture): the name typed into its
// name box, then OK. The dialog must close.
void RunFileDialog(MemoryHost& host, void (*dialog)(), const char* typed);

// The editor's dialogs open names in the working folder; the scratch folder is that while one
// of these lives.
struct InScratchFolder {
  InScratchFolder();
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;
  char home[4096];
};
