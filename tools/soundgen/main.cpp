// soundgen: synthesises the game's sound effects from recipes.
//
//   soundgen [--stats] --out DIR RECIPE.sfx...
//
// Writes DIR/NAME.wav (16-bit mono PCM, the canonical 44-byte header) for each
// recipe NAME.sfx; the stuff tool packs them into the sound archive.
// --stats prints each sound's length, peak and loudness.
#include "recipe.h"
#include "synth.h"

#include "audio/wave.h"
#include "platform/files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: soundgen [--stats] --out DIR RECIPE.sfx...\n");
    return 2;
}

// Both levels are in dB below full scale, 32768: a peak of 16384 prints as -6.0. Silence has no
// logarithm, so the peak is held to at least 1 (about -90.3 dB) and the rms to 1e-9 (-180 dB).
void PrintStats(const std::string& name, const std::vector<int16_t>& s, int rate) {
    double sum = 0;
    int peak = 0;
    // Widened before use: the squares add up in a double, and -32768 has no positive counterpart
    // in 16 bits.
    for (int16_t x : s) sum += double(x) * x, peak = std::max(peak, std::abs(int(x)));
    double rms = s.empty() ? 0 : std::sqrt(sum / double(s.size())) / 32768;
    std::printf("%-16s %5.2f s  peak %5.1f dB  rms %5.1f dB\n", name.c_str(), double(s.size()) / rate,
                20 * std::log10(std::max(peak, 1) / 32768.0), 20 * std::log10(std::max(rms, 1e-9)));
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    bool stats = false;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An --out with nothing after it falls through to the "--" test and ends in the usage
        // text.
        if (a == "--stats") stats = true;
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a.rfind("--", 0) == 0) return Usage();
        else recipes.push_back(a);
    }
    if (outDir.empty() || recipes.empty()) return Usage();
    // The recipes are done one at a time and the first failure ends the run with 1; waves written
    // before it stay in the folder.
    try {
        std::filesystem::create_directories(outDir);
        for (const std::string& path : recipes) {
            std::vector<uint8_t> text = platform::ReadWholeFile(path);
            Recipe recipe = ParseRecipe(std::string(text.begin(), text.end()), path);
            std::vector<int16_t> samples = Synthesize(recipe);
            std::string name = std::filesystem::path(path).stem().string() + ".wav";
            std::vector<uint8_t> wave = EncodeWave(samples, uint32_t(recipe.rate), 1);
            platform::WriteWholeFile((std::filesystem::path(outDir) / name).string(), wave.data(), wave.size());
            if (stats) PrintStats(name, samples, recipe.rate);
        }
    } catch (const RecipeError& e) {
        // A recipe's message already begins with its file and line, so the program's name is not
        // put before it.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
