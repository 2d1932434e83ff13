#pragma once
// Recording a run as an input script (input_script.h) that plays it again:
// the seed, the command line's words and the keys the settings moved, every
// key going down and up,
// typed text, the window's focus and the end, each at the tick and pass it
// came at. A run on the real clock (a
// window) also writes how many passes its ticks had, wherever a tick had
// other than one, so that the replay presents the same frames between its
// ticks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void StartRecording(const std::string& path, uint32_t seed, const std::vector<std::string>& words = {});
void RecordKey(int keyIndex, bool down);
void RecordText(std::string_view text);
void RecordFocus(bool on);
void RecordAudio(bool ready);  // the run has an audio device
void RecordGamepad(const std::string& state);  // the controller changed (gamepad.h)
// The run keeps its game: whether a death goes on from the last level entry,
// and the kept game it found at its start (its text, empty for none).
void RecordKeeping(bool continueAfterDeath, const std::string& found);
void RecordQuit();  // the run was told to end (written once)
// A pass of the real clock ended in this tick.
void RecordPass(uint64_t tick);
// Writes the file (with a quit at the end, unless one was recorded).
void FinishRecording();

// The "passes" lines for ticks 0, 1, 2, ... that had these passes: a line
// from each tick that had other than one, for at most 40 ticks, ending where
// four ticks in a row had one.
std::vector<std::string> PassesLines(const std::vector<uint32_t>& passesPerTick);

} // namespace platform
