#pragma once
// A structural check of a standard MIDI file before it goes to the
// synthesiser, which would take a damaged file and quietly play nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The game's pieces are a few kilobytes; a file far beyond this is not read.
inline constexpr int64_t MaxMidiFileSize = int64_t(16) << 20;

// True when the bytes are a standard MIDI file whose header, track chunks and
// events are all whole and in range; otherwise false with the reason.
bool CheckMidiFile(const std::vector<uint8_t>& bytes, std::string& why);

} // namespace platform
