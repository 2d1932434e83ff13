#pragma once
// Sound recipes: the readable source of a sound effect, one sound per file.
//
//   # comment: from a # that begins a word to the end of the line
//   rate 44100             samples per second of the WAVE (default 44100)
//   peak -3                level of the loudest sample in dB of full scale (default -3)
//   seed 7                 where the noise starts (default 1)
//   length 0.5             seconds; default: the end of the last voice
//   drive 2                soft clipping of the whole mix: louder, punchier
//                          bangs whose first crack would otherwise set the level
//
//   voice square           a layer: sine square triangle saw noise
//     at 0.05              start, seconds
//     for 0.2              length, seconds
//     pitch e6 -> e5       Hz or a note name (a4 = 440); an arrow sweeps over
//                          the whole voice; "in 0.05" ends the sweep early;
//                          "lin" sweeps linearly instead of by ratio
//     arp 0.04 0 4 7 12    every 0.04 s the next offset in semitones, cycling
//     vibrato 6 40         rate in Hz, depth in cents
//     tremolo 20 0.5       rate in Hz, depth 0..1
//     duty 0.25 -> 0.5     pulse width of a square
//     env 0.005 0.05 0.4 0.1   attack, decay (s), sustain level, release (s)
//     gain 0.8             linear, or in dB: -6db
//     lowpass 2000 -> 300 q 2    a 12 dB/octave filter, cutoff swept like the
//     highpass 150               pitch; q is the resonance (0.7 by default);
//     bandpass 900 q 4           several filters run one after another
//     drive 3              soft clipping, for grit
//     crush 4              holds every 4th sample, for a rough old-hardware edge
//
// The noise voice is white noise; with a pitch it holds each random value for
// one period, which gives a rougher, pitched hiss.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// "file:line: message"
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that may sweep from one end of its voice (or of a shorter span) to the other.
struct Sweep {
    double from = 0, to = 0;
    double span = 0;     // seconds the sweep takes; 0: the whole voice
    bool linear = false;  // otherwise by ratio (exponential)
    bool swept = false;

    double At(double t, double length) const;
};

struct Filter {
    enum Kind { LowPass, HighPass, BandPass } kind = LowPass;
    Sweep cutoff;
    double q = 0.707;
};

struct Voice {
    enum Wave { Sine, Square, Triangle, Saw, Noise } wave = Sine;
    double at = 0, length = 0;
    Sweep pitch;
    bool pitched = false;
    double arpStep = 0;
    std::vector<double> arp;  // semitones
    double vibratoRate = 0, vibratoCents = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    Sweep duty;
    double attack = 0.002, decay = 0, sustain = 1, release = 0.01;
    double gain = 1;
    std::vector<Filter> filters;
    double drive = 0;
    int crush = 1;
    int line = 0;
};

struct Recipe {
    int rate = 44100;
    double peakDb = -3;
    uint32_t seed = 1;
    double length = 0;
    double drive = 0;
    std::vector<Voice> voices;
};

Recipe ParseRecipe(const std::string& text, const std::string& fileName);

// Frequency of a note name such as a4, c#5 or bb3 (a4 = 440 Hz); 0 when the
// word is no note name.
double NoteFrequency(const std::string& word);
