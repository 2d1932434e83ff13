#pragma once
// Note lists: the readable source of a piece of music.
//
//   # comment: from a # that begins a word to the end of the line
//   title Town of Bramwick
//   tempo 104                    quarter notes per minute
//   time 4/4                     beats per bar / beat unit
//
//   track lead                   a melodic track; properties follow, one per line
//     program 74                 General MIDI program, 1 to 128
//     channel 1                  1 to 16 (default: the next free one, never 10)
//     volume 100  pan 64  reverb 40  chorus 0     controllers, 0 to 127
//     velocity 90                loudness of the notes until a v-token changes it
//     gate 90                    per cent of a note's length that sounds
//     octave 5                   octave of notes written without one
//     transpose 0                semitones added to every note
//     accent 1                   strength of the beat accents (0: none)
//   drums kit                    a drum track (channel 10); its notes are drum names
//
//   section verse                a block of bars; each line is a track name and notes
//     lead | e5:4 g c6 g | a:2. r:4 |
//     kit  | (bd:8 hh sd hh)x2 |
//
//   song intro (verse chorus)x2 outro     the order the sections play in
//
// Notes: a pitch name with optional sharps (#) or flats (b) and octave (c,
// f#5, bb3; middle C is c4), an optional duration after a colon (:1 whole,
// :2, :4, :8, :16, :32; a dot adds half, t makes a triplet: :4. :8t). Octave,
// duration and velocity carry on to the next notes of the same track.
// r is a rest, ~ holds the previous note or chord longer, [c e g]:2 is a
// chord, (...)xN repeats, > and < move the octave up or down, v80 sets the
// velocity. A | checks that a whole bar has passed since the last one. Drum
// names: bd sd rs cp hh ph oh cr rd rb ft lt mt ht tb cb sh tri. Every track
// that plays in a section must fill the same whole number of bars.
#include "smf.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// "file:line: message"
class NoteListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr uint16_t TicksPerQuarter = 480;

struct TrackDef {
    std::string name;
    bool drums = false;
    int program = 1;  // 1 to 128 as written
    int channel = -1;  // 0 to 15; -1 until assigned
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    int velocity = 90, gate = 90, octave = 4, transpose = 0, accent = 1;
};

struct Note {
    uint32_t start = 0;   // ticks from the start of the section
    uint32_t length = 0;  // ticks, ties included
    int key = 60;
    int velocity = 90;
};

struct Section {
    std::string name;
    uint32_t length = 0;                   // ticks, a whole number of bars
    std::vector<std::vector<Note>> parts;  // per track; empty for tracks that rest
    std::vector<bool> plays;               // per track
};

struct Piece {
    std::string title;
    int tempo = 120;
    int beats = 4, unit = 4;
    std::vector<TrackDef> tracks;
    std::vector<Section> sections;
    std::vector<size_t> song;  // section indices in playing order

    uint32_t BarTicks() const { return uint32_t(beats) * 4 * TicksPerQuarter / uint32_t(unit); }
    uint32_t LengthTicks() const;
    double Seconds() const { return LengthTicks() / double(TicksPerQuarter) * 60.0 / tempo; }
};

Piece ParseNoteList(const std::string& text, const std::string& fileName);

// The piece as a standard MIDI file: a first track with the title, tempo and
// time signature, then one track per note-list track.
std::vector<uint8_t> ComposeMidi(const Piece& piece);
