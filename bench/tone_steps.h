// The fall's tone as recorded by SDL's disk audio driver, read back against the window host's
// timing log (GLIMMER_TIMING_LOG): where each step of the falling tone begins and how long
// it lasts, in the program's own time.
#pragma once

#include <string>
#include <vector>

struct ToneSteps {
  std::vector<double> lengthsMs;      // each step, in order
  double firstStartAfterFrameMs = 0;  // the first step's start after the fall's first frame
  double bufferMs = 0;                // one audio buffer's length, the audio's own lag
  std::string error;                  // empty when the recording could be read
};

// Reads the raw recording (signed 16-bit mono samples) and the timing log of the run that
// made it, with the frequencies the steps were asked for, in order.
ToneSteps MeasureToneSteps(const std::string& recordingPath, const std::string& logPath,
                           const std::vector<int>& stepHz);
