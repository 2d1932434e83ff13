#pragma once
// Hearing a piece without a sound card: the MIDI file is played by the game's
// own mixer on SDL's disk driver, as fast as it can synthesise, and what came
// out is written as a WAVE file with a summary of its levels.
#include <string>

struct RenderReport {
    double seconds = 0;         // rendered
    double peak = 0;            // largest sample, 0..1
    double rms = 0;             // over the whole render
    double quietestWindow = 0;  // RMS of the quietest 2-second window
};

// Renders seconds of the MIDI file (looping) into wavePath; throws on failure.
RenderReport RenderMidi(const std::string& midiPath, const std::string& wavePath, double seconds);
