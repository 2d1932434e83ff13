/*
 * Builds a format 1 MIDI file in memory. Callers make events at absolute ticks with the helpers
 * below and gather them in tracks; WriteSmf sorts each track, turns the ticks into delta times and
 * wraps the result in a chunk that states its length. Multi-byte numbers go out high byte first.
 */
#include "smf.h"

#include <algorithm>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Splits v into 7-bit groups, lowest first, then writes them in reverse with the high bit set on
// all but the last: 480 is 3 * 128 + 96 and becomes 83 60 in hex. Five groups hold any 32-bit
// value, and the do loop gives zero its one byte.
void PutQuantity(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7f;
        v >>= 7;
    } while (v);
    while (n > 1) out.push_back(static_cast<uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

// Ending notes before starting new ones at the same tick, so a note repeated
// back to back is heard twice; otherwise events keep their order.
int Rank(const MidiEvent& e) {
    if (e.bytes.empty()) return 2;
    uint8_t s = e.bytes[0];
    if (s == 0xff) return 0;                                         // meta first
    // A note-on with velocity 0 also ends a note.
    if ((s & 0xf0) == 0x80 || ((s & 0xf0) == 0x90 && e.bytes.size() > 2 && e.bytes[2] == 0)) return 1;
    if ((s & 0xf0) == 0x90) return 3;                                // note on last
    return 2;                                                        // controllers, programs
}

} // namespace

std::vector<uint8_t> WriteSmf(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks, uint32_t endTick) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<uint8_t>(tracks.size()));
    out.push_back(static_cast<uint8_t>(ticksPerQuarter >> 8));
    out.push_back(static_cast<uint8_t>(ticksPerQuarter));
    for (const MidiTrack& track : tracks) {
        std::vector<MidiEvent> events = track.events;
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : Rank(a) < Rank(b);
        });
        std::vector<uint8_t> body;
        uint32_t now = 0;
        for (const MidiEvent& e : events) {
            // Events past the end are pulled back to it, so a late note-off still gets written. As
            // the events are sorted, at - now cannot wrap below zero.
            uint32_t at = std::min(e.tick, endTick);
            PutQuantity(body, at - now);
            now = at;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        PutQuantity(body, endTick - now);
        body.insert(body.end(), {0xff, 0x2f, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        Put32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

MidiEvent MetaText(uint32_t tick, uint8_t type, const std::string& text) {
    MidiEvent e{tick, {0xff, type}};
    PutQuantity(e.bytes, static_cast<uint32_t>(text.size()));
    e.bytes.insert(e.bytes.end(), text.begin(), text.end());
    return e;
}

MidiEvent MetaTempo(uint32_t tick, uint32_t us) {
    return {tick, {0xff, 0x51, 3, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}};
}

MidiEvent MetaTimeSignature(uint32_t tick, uint8_t beats, uint8_t unit) {
    // The unit is stored as a power of two: 8 gives 3.
    uint8_t power = 0;
    while ((1u << power) < unit) ++power;
    return {tick, {0xff, 0x58, 4, beats, power, 24, 8}};
}

MidiEvent ChannelEvent(uint32_t tick, uint8_t status, uint8_t channel, uint8_t a) {
    // Channels count from 0 here. The 0x7f mask keeps the data byte from being read as a status
    // byte, so 128 would wrap to 0.
    return {tick, {static_cast<uint8_t>(status | (channel & 0x0f)), static_cast<uint8_t>(a & 0x7f)}};
}

MidiEvent ChannelEvent(uint32_t tick, uint8_t status, uint8_t channel, uint8_t a, uint8_t b) {
    return {tick, {static_cast<uint8_t>(status | (channel & 0x0f)), static_cast<uint8_t>(a & 0x7f),
                   static_cast<uint8_t>(b & 0x7f)}};
}
