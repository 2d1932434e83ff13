/*
 * Reads the text of a sound recipe into a Recipe, and works out the values of sweeps and notes.
 * ParseRecipe hands the text to a Parser, which splits each line into words and gives them to
 * Line; the first word chooses the setting, and Num, Frequency and ReadSweep read what follows.
 * Lines before the first "voice" set the whole recipe, later ones the voice begun last. Whatever
 * cannot be read ends the parse with a RecipeError naming file and line.
 */
#include "recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

// The value moves by equal ratios unless `linear` is set: halfway from 200 to 800 it is 400,
// against 500 in a straight line. Ratios need both ends above zero, so other sweeps go straight as
// well. Without a span of its own the sweep lasts `length`, and past its end it stays at `to`.
double Sweep::At(double t, double length) const {
    if (!swept) return from;
    double span = this->span > 0 ? this->span : length;
    double x = span > 0 ? std::clamp(t / span, 0.0, 1.0) : 1.0;
    if (linear || from <= 0 || to <= 0) return from + (to - from) * x;
    return from * std::pow(to / from, x);
}

// Gives 0 for a word that is not a note, which Frequency takes as the sign to read it as a number.
// The steps count semitones up from c, where the octave begins. For c#5 that is 0 + 1, key 12 * 6
// + 1 = 73, and 440 * 2^(4/12), about 554.4 Hz.
double NoteFrequency(const std::string& word) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (word.size() < 2) return 0;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    if (letter < 'a' || letter > 'g') return 0;
    int semis = steps[letter - 'a'];
    size_t i = 1;
    for (; i < word.size() && (word[i] == '#' || word[i] == 'b'); ++i) semis += word[i] == '#' ? 1 : -1;
    // Exactly one digit must end the word, so "a10" and "a4x" are no notes.
    if (i + 1 != word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) return 0;
    int key = 12 * (word[i] - '0' + 1) + semis;  // MIDI key: a4 is 69
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

namespace {

// A comment runs from a '#' that begins a word to the end of the line (a '#'
// inside a word is a sharp: c#5).
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

class Parser {
public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& m) const {
        throw RecipeError(file_ + ":" + std::to_string(line_) + ": " + m);
    }

    Recipe Parse(const std::string& text) {
        std::istringstream lines(text);
        std::string raw;
        while (std::getline(lines, raw)) {
            // Blank and comment lines count too, so that messages give the line as an editor shows
            // it.
            ++line_;
            std::istringstream in(StripComment(raw));
            std::vector<std::string> w;
            for (std::string s; in >> s;) w.push_back(s);
            if (w.empty()) continue;
            Line(w);
        }
        if (recipe_.voices.empty()) Fail("a recipe needs at least one voice");
        return recipe_;
    }

private:
    // std::stod stops quietly at the first character it cannot use, so `used` must reach the end
    // of the word: "3x" is refused. It also reads "nan" and "inf"; a nan would pass both range
    // comparisons, hence the test for finite values before them.
    double Num(const std::string& s, double low, double high) const {
        size_t used = 0;
        double v = 0;
        try {
            v = std::stod(s, &used);
        } catch (...) {
            Fail("'" + s + "' is not a number");
        }
        if (used != s.size() || !std::isfinite(v)) Fail("'" + s + "' is not a number");
        if (v < low || v > high) Fail(s + " is out of range");
        return v;
    }

    double Frequency(const std::string& s) const {
        double f = NoteFrequency(s);
        return f > 0 ? f : Num(s, 1, 20000);
    }

    // VALUE [-> VALUE] [in SECONDS] [lin], reading from w[at]; q is taken by the caller.
    Sweep ReadSweep(const std::vector<std::string>& w, size_t& at, bool frequency, double low, double high) const {
        // For frequencies the bounds are not used, which is why those callers pass 0, 0.
        auto value = [&](const std::string& s) { return frequency ? Frequency(s) : Num(s, low, high); };
        if (at >= w.size()) Fail("'" + w[0] + "' needs a value");
        Sweep s;
        // `at` is left on the first word that is not part of the sweep: in "lowpass 4000 -> 500 in
        // 0.2 q 2" it ends on "q", for the caller to read.
        s.from = s.to = value(w[at++]);
        if (at < w.size() && w[at] == "->") {
            if (++at >= w.size()) Fail("'->' needs a value after it");
            s.to = value(w[at++]);
            s.swept = true;
        }
        while (at < w.size()) {
            if (w[at] == "in" && at + 1 < w.size()) {
                s.span = Num(w[at + 1], 0.001, 60);
                at += 2;
            } else if (w[at] == "lin") {
                s.linear = true;
                ++at;
            } else {
                break;
            }
        }
        return s;
    }

    void Line(const std::vector<std::string>& w) {
        const std::string& k = w[0];
        // Each branch must move this past the words it used; whatever is left over is refused near
        // the end of the method.
        size_t at = 1;  // the next word to read
        auto one = [&](double low, double high) {
            if (w.size() != 2) Fail("'" + k + "' takes one value");
            at = 2;
            return Num(w[1], low, high);
        };
        if (k == "voice") {
            if (w.size() != 2) Fail("voice takes a wave: sine square triangle saw noise");
            static const char* names[] = {"sine", "square", "triangle", "saw", "noise"};
            auto it = std::find(std::begin(names), std::end(names), w[1]);
            if (it == std::end(names)) Fail("unknown wave '" + w[1] + "'");
            Voice v;
            // The position in `names` becomes the enum value, so the names must stay in the order
            // of Voice::Wave.
            v.wave = Voice::Wave(it - std::begin(names));
            // Kept for ParseRecipe, which can tell that a voice has no length only after reading
            // everything.
            v.line = line_;
            v.duty.from = v.duty.to = 0.5;
            recipe_.voices.push_back(v);
            return;
        }
        // "drive" is known on both sides of this test: before the first voice it sets the recipe's
        // drive, afterwards the voice's own.
        if (recipe_.voices.empty()) {
            if (k == "rate") recipe_.rate = int(one(8000, 48000));
            else if (k == "peak") recipe_.peakDb = one(-40, 0);
            else if (k == "seed") recipe_.seed = uint32_t(one(0, 4e9));
            else if (k == "length") recipe_.length = one(0.001, 30);
            else if (k == "drive") recipe_.drive = one(0, 50);
            else Fail("unknown setting '" + k + "' (voices begin with 'voice')");
            return;
        }
        Voice& v = recipe_.voices.back();
        if (k == "at") v.at = one(0, 30);
        else if (k == "for") v.length = one(0.001, 30);
        else if (k == "pitch") {
            v.pitch = ReadSweep(w, at, true, 0, 0);
            v.pitched = true;
        } else if (k == "duty") v.duty = ReadSweep(w, at, false, 0.01, 0.99);
        else if (k == "arp") {
            if (w.size() < 3) Fail("arp takes a step time and semitone offsets");
            v.arpStep = Num(w[1], 0.001, 10);
            // A second "arp" replaces the first, whereas filter lines add up in the order written.
            v.arp.clear();
            for (size_t i = 2; i < w.size(); ++i) v.arp.push_back(Num(w[i], -48, 48));
            at = w.size();
        } else if (k == "vibrato" || k == "tremolo") {
            if (w.size() != 3) Fail(k + " takes a rate and a depth");
            double rate = Num(w[1], 0, 200);
            if (k == "vibrato") v.vibratoRate = rate, v.vibratoCents = Num(w[2], 0, 2400);
            else v.tremoloRate = rate, v.tremoloDepth = Num(w[2], 0, 1);
            at = w.size();
        } else if (k == "env") {
            if (w.size() != 5) Fail("env takes attack, decay, sustain level and release");
            v.attack = Num(w[1], 0, 30), v.decay = Num(w[2], 0, 30), v.sustain = Num(w[3], 0, 1);
            v.release = Num(w[4], 0, 30);
            at = w.size();
        } else if (k == "gain") {
            if (w.size() != 2) Fail("gain takes one value");
            std::string g = w[1];
            // "-6db" becomes 10^(-6/20), about 0.5; without the ending the number is the factor
            // itself.
            if (g.size() > 2 && g.substr(g.size() - 2) == "db") v.gain = std::pow(10, Num(g.substr(0, g.size() - 2), -60, 12) / 20);
            else v.gain = Num(g, 0, 4);
            at = 2;
        } else if (k == "lowpass" || k == "highpass" || k == "bandpass") {
            Filter f;
            f.kind = k == "lowpass" ? Filter::LowPass : k == "highpass" ? Filter::HighPass : Filter::BandPass;
            f.cutoff = ReadSweep(w, at, true, 0, 0);
            if (at + 1 < w.size() && w[at] == "q") {
                f.q = Num(w[at + 1], 0.1, 30);
                at += 2;
            }
            v.filters.push_back(f);
        } else if (k == "drive") v.drive = one(0, 50);
        else if (k == "crush") v.crush = int(one(1, 64));
        else Fail("unknown voice setting '" + k + "'");
        if (at < w.size()) Fail("unexpected '" + w[at] + "'");
        // "env" and "for" may come in either order, so each checks against the other; a length not
        // above zero is not yet given. The 1e-9 forgives rounding: 0.1 + 0.2 comes out slightly
        // above 0.3.
        if (k == "env" || k == "for") {
            if (v.length > 0 && v.attack + v.release > v.length + 1e-9)
                Fail("the voice is shorter than its attack and release");
        }
    }

    std::string file_;
    int line_ = 0;
    Recipe recipe_;
};

} // namespace

// A voice's "for" may stand on any of its lines, so lengths are checked once the whole text is
// read, and the error points to the "voice" line.
Recipe ParseRecipe(const std::string& text, const std::string& fileName) {
    Recipe r = Parser(fileName).Parse(text);
    for (const Voice& v : r.voices)
        if (v.length <= 0)
            throw RecipeError(fileName + ":" + std::to_string(v.line) + ": the voice needs a length ('for')");
    return r;
}
