#pragma once
// What the start-up dialog asks of the machine's sound before it opens.
namespace platform {
int CountAudioOutputs();              // audio output devices SDL reports
bool GeneralMidiSoundfontInstalled(); // a General MIDI soundfont the mixer can use
} // namespace platform
