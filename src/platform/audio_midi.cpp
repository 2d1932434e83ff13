/*
 * Checks the structure of a MIDI file without playing it: the header first, then chunk after chunk
 * until as many tracks as the header promises have been found and each has parsed to its end
 * event. The first failure stops the check and leaves its reason in why; a good file leaves why
 * untouched. Bytes after the last counted track are not looked at.
 */
#include "platform/audio_midi.h"

namespace platform {

namespace {

uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads the events of one track chunk. Every length is checked against the
// chunk's end, so nothing is read outside it.
bool CheckTrack(const uint8_t* p, size_t size, std::string& why) {
    size_t at = 0;
    uint8_t running = 0;
    // Seven bits come from each byte, the highest group first, and a clear top bit ends the
    // number: 0x81 0x48 gives 128 + 72 = 200.
    auto quantity = [&](uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= size) return false;
            uint8_t b = p[at++];
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return false;  // more than four bytes
    };
    while (at < size) {
        uint32_t delta, length;
        if (!quantity(delta)) return why = "bad delta time", false;
        if (at >= size) return why = "event cut short", false;
        uint8_t status = p[at];
        if (status == 0xff) {
            if (at + 2 > size) return why = "meta event cut short", false;
            uint8_t type = p[at + 1];
            at += 2;
            // Here at never exceeds size, so the subtraction cannot wrap, as at + length could
            // with a 32-bit size_t.
            if (!quantity(length) || length > size - at) return why = "meta event cut short", false;
            at += length;
            if (type == 0x2f) return true;  // end of track
            continue;
        }
        if (status == 0xf0 || status == 0xf7) {
            ++at;
            if (!quantity(length) || length > size - at) return why = "system exclusive cut short", false;
            at += length;
            // The next channel event must then bring its own status byte; a meta event leaves the
            // running one in force.
            running = 0;
            continue;
        }
        if (status >= 0xf0) return why = "bad status byte", false;
        if (status & 0x80) {
            running = status;
            ++at;
        } else if (!running) {
            return why = "data byte without a status", false;
        }
        int kind = running >> 4;
        // Program change and channel pressure carry one data byte, the other channel events two.
        size_t data = (kind == 0xc || kind == 0xd) ? 1 : 2;
        if (data > size - at) return why = "channel event cut short", false;
        for (size_t i = 0; i < data; ++i)
            if (p[at + i] & 0x80) return why = "bad data byte", false;
        at += data;
    }
    return why = "track without an end", false;
}

} // namespace

bool CheckMidiFile(const std::vector<uint8_t>& bytes, std::string& why) {
    const uint8_t* p = bytes.data();
    size_t size = bytes.size();
    if (size < 14 || BigEndian(p, 4) != 0x4d546864 /* MThd */) return why = "not a MIDI file", false;
    uint32_t headerLength = BigEndian(p + 4, 4);
    // A header longer than six bytes is accepted, and its extra bytes are stepped over when at is
    // set past it.
    if (headerLength < 6 || headerLength > size - 8) return why = "bad MIDI header", false;
    uint32_t format = BigEndian(p + 8, 2), tracks = BigEndian(p + 10, 2), division = BigEndian(p + 12, 2);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0)
        return why = "bad MIDI header", false;
    size_t at = 8 + headerLength;
    uint32_t found = 0;
    while (found < tracks) {
        if (size - at < 8) return why = "missing track", false;
        uint32_t id = BigEndian(p + at, 4), length = BigEndian(p + at + 4, 4);
        at += 8;
        if (length > size - at) return why = "chunk runs past the end of the file", false;
        if (id == 0x4d54726b /* MTrk */) {
            if (!CheckTrack(p + at, length, why)) return false;
            ++found;
        }
        at += length;  // chunks of other kinds are skipped, as readers must
    }
    return true;
}

} // namespace platform
