#pragma once
// Standard MIDI files (format 1): a header chunk and one track chunk per
// track, each a list of timed events with delta times as variable-length
// quantities and an end-of-track event at the piece's end.
#include <cstdint>
#include <string>
#include <vector>

struct MidiEvent {
    uint32_t tick = 0;           // absolute time in ticks
    std::vector<uint8_t> bytes;  // status and data (meta events start with 0xFF)
};

struct MidiTrack {
    std::vector<MidiEvent> events;  // in any order; written sorted by tick, stable
};

// The file's bytes. Every track ends at endTick with its end-of-track event.
std::vector<uint8_t> WriteSmf(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks, uint32_t endTick);

// Helpers for the events the composer uses.
MidiEvent MetaText(uint32_t tick, uint8_t type, const std::string& text);  // 3: track name
MidiEvent MetaTempo(uint32_t tick, uint32_t microsecondsPerQuarter);
MidiEvent MetaTimeSignature(uint32_t tick, uint8_t beats, uint8_t unit);
MidiEvent ChannelEvent(uint32_t tick, uint8_t status, uint8_t channel, uint8_t a);
MidiEvent ChannelEvent(uint32_t tick, uint8_t status, uint8_t channel, uint8_t a, uint8_t b);
