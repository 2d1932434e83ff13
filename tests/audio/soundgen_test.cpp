/*
 * Runs the soundgen tool as a separate process on small recipes and checks what it leaves behind.
 * SoundGen writes the recipe into a scratch directory, runs the tool there and returns its exit
 * code, with stderr kept in err.txt for Read to fetch. One test decodes the wave produced, the
 * other matches error messages.
 */
#include "platform/files.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

int SoundGen(const ScratchDir& dir, const std::string& recipe) {
    // The temporary stream closes at the end of this statement, so the recipe is on disk before
    // the tool starts.
    std::ofstream(dir / "test.sfx") << recipe;
    std::string cmd = std::string("'") + ZOT_TOOLS_DIR + "/soundgen' --out '" + (dir / "out") + "' '" +
                      (dir / "test.sfx") + "' 2>'" + (dir / "err.txt") + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

TEST(SoundGen, RecipesBecomeWavesAtTheirPeak) {
    ScratchDir dir;
    ASSERT_EQ(SoundGen(dir, "peak -6\nvoice sine\n  for 0.1\n  pitch a4\n"
                            "voice noise  # a second layer\n  at 0.05\n  for 0.05\n  lowpass 2000 -> 200 q 2\n"),
              0)
        << Read(dir / "err.txt");
    std::vector<uint8_t> w = platform::ReadWholeFile(dir / "out/test.wav");
    // 0.1 s at 44100 Hz is 4410 two-byte samples after a 44-byte header; the noise ends at 0.05 +
    // 0.05 s, adding no length. Asserting this first keeps the header reads below in bounds.
    ASSERT_EQ(w.size(), 44u + 2u * 4410u);
    uint32_t rate, dataLength;
    uint16_t channels, bits;
    std::memcpy(&channels, w.data() + 22, 2);
    std::memcpy(&rate, w.data() + 24, 4);
    std::memcpy(&bits, w.data() + 34, 2);
    std::memcpy(&dataLength, w.data() + 40, 4);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(dataLength, 2u * 4410u);
    int peak = 0;
    // Samples are low byte first, and the int16_t cast restores the sign: FF BF becomes -16385.
    for (size_t i = 44; i + 1 < w.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(w[i] | (w[i + 1] << 8)))));
    // 32767 * 10^(-6/20) is about 16422.
    EXPECT_NEAR(peak, 16422, 40);  // -6 dB of full scale
}

TEST(SoundGen, MistakesNameTheirLine) {
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {"voice sine\n  for 0.1\n  pitch h9\n", "test.sfx:3: 'h9' is not a number"},
        {"voice drum\n", "test.sfx:1: unknown wave 'drum'"},
        {"voice sine\n  for 0.1\n  env 0.1 0 1 0.1\n", "test.sfx:3: the voice is shorter"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        EXPECT_EQ(SoundGen(dir, c.recipe), 1) << c.recipe;
        EXPECT_NE(Read(dir / "err.txt").find(c.message), std::string::npos) << Read(dir / "err.txt");
    }
}
