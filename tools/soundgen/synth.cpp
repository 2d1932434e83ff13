/*
 * Renders voices one after another into a single mono mix of doubles, then finishes that mix as a
 * whole. Synthesize seeds the shared random generator first, and RenderVoice draws from it at the
 * start of each voice, so adding or reordering voices changes the noise of those that follow.
 * Finishing runs in a fixed order: offset removal, soft clipping, scaling, fade. Each step relies
 * on the peak measured just before it or on the scale derived from it.
 */
#include "synth.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A two-pole state-variable filter (the trapezoidal form, stable at any cutoff).
class Svf {
public:
    // Coefficients are worked out for each sample because the cutoff may sweep. The clamp keeps
    // tan() away from its pole at half the rate: at 44100 the cutoff stops at 19845 Hz. The state
    // carries over between samples, so each filter of a voice needs its own Svf.
    double Run(double x, const Filter& f, double cutoff, double rate) {
        double g = std::tan(Pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        double k = 1.0 / f.q;
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (f.kind) {
        case Filter::LowPass: return v2;
        case Filter::HighPass: return x - k * v1 - v2;
        case Filter::BandPass: return v1;
        }
        return v2;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// A zero attack or decay skips its branch and so never divides by zero. With attack 0.005, decay
// 0.05 and sustain 0.4, t = 0.03 gives x = 0.5 and a level of 0.4 + 0.6 * 0.25 = 0.55. Release
// multiplies whatever level is current, so it may overlap the attack in a short voice.
double Envelope(const Voice& v, double t) {
    double level;
    if (t < v.attack) level = t / v.attack;
    else if (t < v.attack + v.decay) {
        double x = (t - v.attack) / v.decay;
        level = v.sustain + (1 - v.sustain) * (1 - x) * (1 - x);  // falls fast, then settles
    } else level = v.sustain;
    double releaseStart = v.length - v.release;
    if (t > releaseStart && v.release > 0) {
        double x = std::min(1.0, (t - releaseStart) / v.release);
        level *= (1 - x) * (1 - x);
    }
    return level;
}

double White() { return Random(65536) / 32768.0 - 1.0; }

void RenderVoice(const Voice& v, int rate, std::vector<double>& mix) {
    size_t start = size_t(v.at * rate), count = size_t(v.length * rate);
    if (mix.size() < start + count) mix.resize(start + count);
    std::vector<Svf> filters(v.filters.size());
    double phase = 0, held = White(), crushed = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double f = v.pitched ? v.pitch.At(t, v.length) : 0;
        // With a step of 0.04 and offsets 0 4 7 12, t = 0.09 picks index 2, seven semitones up.
        if (!v.arp.empty()) f *= std::pow(2.0, v.arp[size_t(t / v.arpStep) % v.arp.size()] / 12);
        if (v.vibratoRate > 0) f *= std::pow(2.0, v.vibratoCents / 1200 * std::sin(2 * Pi * v.vibratoRate * t));
        // Summing the phase keeps the wave continuous while the pitch moves; sin(2 * Pi * f * t)
        // would jump.
        phase += f / rate;
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);

        double x = 0;
        switch (v.wave) {
        case Voice::Sine: x = std::sin(2 * Pi * phase); break;
        case Voice::Square: x = phase < v.duty.At(t, v.length) ? 1 : -1; break;
        case Voice::Triangle: x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
        case Voice::Saw: x = 2 * phase - 1; break;
        case Voice::Noise:
            if (!v.pitched || wrapped) held = White();
            x = held;
            break;
        }
        for (size_t n = 0; n < filters.size(); ++n)
            x = filters[n].Run(x, v.filters[n], v.filters[n].cutoff.At(t, v.length), rate);
        if (v.drive > 0) x = std::tanh(x * v.drive) / std::tanh(v.drive);
        if (v.tremoloRate > 0) x *= 1 - v.tremoloDepth * 0.5 * (1 - std::cos(2 * Pi * v.tremoloRate * t));
        x *= Envelope(v, t) * v.gain;
        if (v.crush > 1) {
            if (i % size_t(v.crush) == 0) crushed = x;
            x = crushed;
        }
        mix[start + i] += x;
    }
}

} // namespace

std::vector<int16_t> Synthesize(const Recipe& recipe) {
    platform::Randomize(recipe.seed);
    std::vector<double> mix;
    for (const Voice& v : recipe.voices) RenderVoice(v, recipe.rate, mix);
    if (recipe.length > 0) mix.resize(size_t(recipe.length * recipe.rate));

    // Take out any offset the noise or the shapes left, then scale to the peak.
    double dc = 0, previousIn = 0;
    // A constant offset shrinks by 0.999 per sample, to about 37% after 1000 samples.
    for (double& x : mix) {
        double in = x;
        dc = in - previousIn + 0.999 * dc;
        previousIn = in;
        x = dc;
    }
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    // Dividing by the peak makes the drive independent of how many voices were added; the loudest
    // sample then lands on tanh(drive), the new peak.
    if (recipe.drive > 0 && peak > 0) {
        for (double& x : mix) x = std::tanh(x / peak * recipe.drive);
        peak = std::tanh(recipe.drive);
    }
    double scale = peak > 0 ? std::pow(10, recipe.peakDb / 20) / peak : 0;
    // The last few milliseconds fade out so that no sound ends in a click.
    size_t fade = std::min(mix.size(), size_t(recipe.rate / 200));
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double x = mix[i] * scale;
        // The factor falls from 1 to 1/fade; with a fade of 0 the branch is never entered.
        if (i >= mix.size() - fade) x *= double(mix.size() - i) / double(fade);
        out[i] = int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
    }
    return out;
}
