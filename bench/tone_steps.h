// The fall's tone as recorded by SDL's disk audio driver, read back against the window host's
// timing log (GLIMMER_TIMING_LOG): where each step of the falling tone begins and how long
// it lasts, in the program's own time; or as recorded from a sound server's sink, whose
// samples keep the wall clock themselves.
#pragma once

#include <string>
#include <vector>

struct ToneSteps {
  std::vector<double> lengthsMs;       // each step, in order
  double firstStartAfterFrameMs = 0;   // the first step's start after the fall's first frame
  double bufferMs = 0;                 // one audio buffer's length, the audio's own lag
  std::vector<double> gapsMs;          // silences amid the tone, each as long as it lasted
  double openAfterToneMs = -1;         // the device's opening, from the first tone's asking
  double firstBufferAfterToneMs = -1;  // its first buffer's callback, from the same
  std::string error;                   // empty when the recording could be read
};

// Reads the raw recording (signed 16-bit mono samples) and the timing log of the run that
// made it, with the frequencies the steps were asked for, in order.
ToneSteps MeasureToneSteps(const std::string& recordingPath, const std::string& logPath,
                           const std::vector<int>& stepHz);
// Reads a raw recording (signed 16-bit mono samples at rate) of a sound server's sink: each
// step's length counted in its samples; and from the timing log of the run, the device's
// opening at the first tone. bufferMs and firstStartAfterFrameMs are not set.
ToneSteps MeasureRecordedToneSteps(const std::string& recordingPath, int rate,
                                   const std::vector<int>& stepHz, const std::string& logPath);
