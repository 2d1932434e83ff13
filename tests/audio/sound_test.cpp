#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "audio/sound.h"
#include "audio/wave.h"
#include "audio/test_audio.h"
#include "graphics/display.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include <sys/resource.h>

namespace {

// A tone of the given length: 16-bit mono at 22050 Hz.
std::vector<uint8_t> Tone(double seconds, double hz = 440, int amplitude = 16000) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * hz * double(i) / 22050));
    return EncodeWave(s, 22050, 1);
}

void Poke(std::vector<uint8_t>& b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// An archive of the given sounds, written into the scratch folder.
std::string Archive(const ScratchDir& dir, const std::vector<StuffMember>& members) {
    std::string path = dir / "sounds.stuff";
    WriteStuff(path, members);
    return path;
}

std::vector<std::string> Names(const tsoundlist& list) {
    std::vector<std::string> names;
    for (soundrec* n = list.Head(); n; n = n->Next.get()) names.push_back(n->Name);
    return names;
}

} // namespace

TEST(Sound, PanFromScreenX) {
    int32_t oldWidth = BackBuffer.Width;
    BackBuffer.Width = 640;
    EXPECT_EQ(PanFromX(0), -9920);
    EXPECT_EQ(PanFromX(320), 0);
    EXPECT_EQ(PanFromX(639), 9889);
    // Far out, the pan is kept at the ends of the 32-bit range.
    EXPECT_EQ(PanFromX(2000000000), INT32_MAX);
    EXPECT_EQ(PanFromX(-2000000000), INT32_MIN);
    BackBuffer.Width = 0;
    EXPECT_EQ(PanFromX(100), 0);  // no screen yet: centre, not a division by zero
    BackBuffer.Width = oldWidth;
}

TEST(Sound, PanGivesDecibelsOnTheFarSide) {
    struct Case {
        int32_t pan;
        int left, right;
    } cases[] = {{0, 255, 255}, {-10000, 255, 0}, {10000, 0, 255}, {-600, 255, 128}, {4000, 3, 255}, {-20000, 255, 0}};
    for (const Case& c : cases) {
        uint8_t l, r;
        platform::PanToVolumes(c.pan, l, r);
        EXPECT_EQ(l, c.left) << c.pan;
        EXPECT_EQ(r, c.right) << c.pan;
    }
}

TEST(Sound, EncodedWaveHasTheCanonicalHeader) {
    std::vector<uint8_t> w = EncodeWave(std::vector<int16_t>{1, -2, 3}, 22050, 1);
    ASSERT_EQ(w.size(), 44u + 6u);
    EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
    uint32_t riff, rate, byteRate, dataLength;
    std::memcpy(&riff, w.data() + 4, 4);
    std::memcpy(&rate, w.data() + 24, 4);
    std::memcpy(&byteRate, w.data() + 28, 4);
    std::memcpy(&dataLength, w.data() + 40, 4);
    EXPECT_EQ(riff, 42u);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(byteRate, 44100u);
    EXPECT_EQ(dataLength, 6u);
    EXPECT_EQ(w[44], 1);
    EXPECT_EQ(w[46], 0xfe);  // -2, little-endian
}

// The buffer's format is built from the byte rate, rate and channels, not
// copied from the header's block align and bits.
TEST(Sound, LoadWaveBuildsTheFormat) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    ScratchDir dir;

    std::vector<uint8_t> mono = Tone(0.05);
    Poke(mono, 28, 22050, 4);  // byte rate = rate: one byte per sample
    std::vector<uint8_t> stereo = Tone(0.05);
    Poke(stereo, 22, 2, 2);
    Poke(stereo, 28, 4 * 22050, 4);
    Poke(stereo, 32, 1, 2);  // the header's block align and bits say otherwise
    Poke(stereo, 34, 8, 2);
    std::vector<uint8_t> noRate = Tone(0.05), noChannels = Tone(0.05), notWave = Tone(0.05), tagged = Tone(0.05);
    Poke(noRate, 24, 0, 2);
    Poke(noChannels, 22, 0, 2);
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Poke(tagged, 20, 0x55, 2);  // the tag is taken as PCM whatever it says
    std::vector<uint8_t> highRate = Tone(0.05);
    Poke(highRate, 24, 0x10000 + 22050, 4);  // only the low 16 bits of the rate count
    std::vector<uint8_t> shortHeader(20, 0);
    // Last in the archive, so a read past the member would run past the file.
    std::vector<uint8_t> overlong = Tone(0.05);
    Poke(overlong, 40, 1000000, 4);

    tsoundlist unused(Archive(dir, {{"mono.wav", mono},
                                    {"stereo.wav", stereo},
                                    {"norate.wav", noRate},
                                    {"nochannels.wav", noChannels},
                                    {"notwave.wav", notWave},
                                    {"tagged.wav", tagged},
                                    {"highrate.wav", highRate},
                                    {"short.wav", shortHeader},
                                    {"overlong.wav", overlong}}));
    auto archive = tStuff::Open(dir / "sounds.stuff");
    ASSERT_TRUE(archive);

    struct Case {
        const char* name;
        bool buffer;
        uint16_t channels, bits, align;
    } cases[] = {
        {"mono.wav", true, 1, 8, 1},       {"stereo.wav", true, 2, 16, 4},  {"norate.wav", false, 0, 0, 0},
        {"nochannels.wav", false, 0, 0, 0}, {"notwave.wav", false, 0, 0, 0}, {"tagged.wav", true, 1, 16, 2},
        {"highrate.wav", true, 1, 16, 2},  {"short.wav", false, 0, 0, 0},   {"overlong.wav", true, 1, 16, 2},
    };
    for (const Case& c : cases) {
        soundrec node;
        EXPECT_TRUE(LoadWave(*archive, node, c.name)) << c.name;
        ASSERT_EQ(node.Buffer != nullptr, c.buffer) << c.name;
        if (!c.buffer) continue;
        const platform::PcmFormat& f = node.Buffer->Format();
        EXPECT_EQ(f.channels, c.channels) << c.name;
        EXPECT_EQ(f.bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(f.blockAlign, c.align) << c.name;
        EXPECT_EQ(f.samplesPerSec, 22050u) << c.name;
    }
    soundrec node;
    EXPECT_FALSE(LoadWave(*archive, node, "absent.wav"));
    EXPECT_FALSE(node.Buffer);
}

// Caps the process's address space at what it uses now plus some room, for
// the length of a test, so that an allocation the size of a lie fails.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(size_t room) {
        getrlimit(RLIMIT_AS, &saved_);
        size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit capped = saved_;
        capped.rlim_cur = static_cast<rlim_t>(pages * 4096 + room);
        active_ = pages > 0 && (saved_.rlim_max == RLIM_INFINITY || capped.rlim_cur <= saved_.rlim_max) &&
                  setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceLimit() {
        if (active_) setrlimit(RLIMIT_AS, &saved_);
    }
    bool Active() const { return active_; }

private:
    rlimit saved_{};
    bool active_ = false;
};

// A directory entry that claims far more than the file holds, with a data
// length to match: the samples cannot be read, and no room is set aside for
// them first.
TEST(Sound, SamplesTheFileCannotHoldAreRefusedBeforeTheyAreHeld) {
    ScratchDir dir;
    std::vector<uint8_t> wave = Tone(0.05);
    Poke(wave, 40, 0xFFFFFFF0u, 4);
    std::vector<uint8_t> bytes = BuildStuff({{"big.wav", wave}});
    Poke(bytes, 12 + 32, 0x7FFFFFF0u, 4);  // the entry's size: 2 GB
    platform::WriteWholeFile(dir / "sounds.stuff", bytes.data(), bytes.size());
    auto archive = tStuff::Open(dir / "sounds.stuff");
    ASSERT_TRUE(archive);
    AddressSpaceLimit limit(size_t(512) << 20);
    ASSERT_TRUE(limit.Active());
    soundrec node;
    EXPECT_THROW(LoadWave(*archive, node, "big.wav"), IoError);
    EXPECT_FALSE(node.Buffer);
}

TEST(Sound, CacheKeepsCopiesOfSoundsStillPlaying) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    ScratchDir dir;
    tsoundlist list(Archive(dir, {{"money.wav", Tone(0.6)}}));  // long enough to outlast any stall

    list.PlaySound("money.wav", 0);
    list.PlaySound("money.wav", 0);  // the first copy still plays: a second one is loaded
    ASSERT_EQ(list.SoundCount(), 2);
    soundrec* newer = list.Head();
    soundrec* older = newer->Next.get();
    EXPECT_TRUE(newer->Buffer->Playing());
    EXPECT_TRUE(older->Buffer->Playing());

    ASSERT_TRUE(WaitUntil([&] { return !newer->Buffer->Playing() && !older->Buffer->Playing(); }));
    list.PlaySound("money.wav", 0);  // both finished: the newer copy plays again
    EXPECT_EQ(list.SoundCount(), 2);
    EXPECT_EQ(list.Head(), newer);
    EXPECT_TRUE(newer->Buffer->Playing());
    EXPECT_FALSE(older->Buffer->Playing());
    EXPECT_EQ(list.FindSound("money.wav"), newer);
    EXPECT_EQ(list.FindSound("Money.wav"), nullptr);  // the list compares names exactly
}

TEST(Sound, CacheHoldsNineAndDropsTheOldest) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    ScratchDir dir;
    std::vector<StuffMember> members;
    for (int i = 0; i < 10; ++i) members.push_back({"s" + std::to_string(i) + ".wav", Tone(0.05, 200 + 50 * i)});
    tsoundlist list(Archive(dir, members));

    for (int i = 0; i < 10; ++i) list.PlaySound("s" + std::to_string(i) + ".wav", 0);
    EXPECT_EQ(list.SoundCount(), 9);
    EXPECT_EQ(list.FindSound("s0.wav"), nullptr);
    EXPECT_EQ(Names(list).front(), "s9.wav");
    EXPECT_EQ(Names(list).back(), "s1.wav");

    list.DropOldest();
    EXPECT_EQ(list.SoundCount(), 8);
    EXPECT_EQ(Names(list).back(), "s2.wav");
}

TEST(Sound, NothingLoadsWithoutTheMemberOrTheFlags) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    ScratchDir dir;
    tsoundlist list(Archive(dir, {{"boom.wav", Tone(0.05)}, {"broken.wav", std::vector<uint8_t>(60, 0)}}));

    list.PlaySound("boom.wav", 0);
    list.PlaySound("missing.wav", 0);
    list.PlaySound("broken.wav", 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"boom.wav"});

    tsoundlist quiet(dir / "sounds.stuff");
    flags.Form().SoundOn = false;
    quiet.PlaySound("boom.wav", 0);
    flags.Form().SoundOn = true;
    SoundReady = false;
    quiet.PlaySound("boom.wav", 0);
    EXPECT_EQ(quiet.SoundCount(), 0);
}

TEST(Sound, NoDeviceMeansNoBuffer) {
    SoundFlags flags;
    ScratchDir dir;
    tsoundlist list(Archive(dir, {{"boom.wav", Tone(0.05)}}));
    list.PlaySound("boom.wav", 0);  // the mixer is closed: nothing can be made
    EXPECT_EQ(list.SoundCount(), 0);
}

// What is mixed reaches the output, in the channels the pan says.
TEST(Sound, EffectsReachTheOutputPanned) {
    TestAudio audio(TestAudio::Disk);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    ScratchDir dir;
    tsoundlist list(Archive(dir, {{"tone.wav", Tone(0.1)}}));
    struct Case {
        int32_t pan;
        bool left, right;
    } cases[] = {{-10000, true, false}, {10000, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WaitUntil([&] { return !list.Head() || !list.Head()->Buffer->Playing(); }));
        size_t mark = audio.FramesWritten();
        list.PlaySound("tone.wav", c.pan);
        // The disk driver runs far ahead of real time, so loading the sound
        // may take the mixer well past the mark: three seconds of output
        // from the mark hold all of the 0.1 s tone, and only it.
        Peaks p = PeaksOf(audio.Frames(mark, 3 * platform::MixRate));
        EXPECT_EQ(p.left > 4000, c.left) << c.pan << " left " << p.left;
        EXPECT_EQ(p.right > 4000, c.right) << c.pan << " right " << p.right;
        if (!c.left) {
            EXPECT_EQ(p.left, 0) << c.pan;
        }
        if (!c.right) {
            EXPECT_EQ(p.right, 0) << c.pan;
        }
        EXPECT_LT(std::max(p.left, p.right), 16000) << "effects are mixed below full volume";
    }
    EXPECT_EQ(list.SoundCount(), 1);
}

TEST(Sound, HeadlessRunsAreSilentUnlessAskedToWriteToDisk) {
    platform::DisplayOptions old = platform::GetDisplayOptions(), headless = old;
    headless.headless = true;
    platform::SetDisplayOptions(headless);
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        EXPECT_EQ(platform::AudioOutputDeviceCount(), 0);
        EXPECT_FALSE(InitSound());
    }
    {
        TestAudio audio(TestAudio::Disk);
        EXPECT_TRUE(audio.Open());
    }
    platform::SetDisplayOptions(old);
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    EXPECT_GE(platform::AudioOutputDeviceCount(), 1);
}

TEST(Sound, SoundFontFromTheEnvironmentWhenItExists) {
    ScratchDir dir;
    std::ofstream(dir / "mine.sf2") << "x";
    {
        ScopedEnv fonts("SDL_SOUNDFONTS", (dir / "missing.sf2;" + dir / "mine.sf2").c_str());
        EXPECT_EQ(platform::FindSoundFont(), dir / "mine.sf2");
    }
    ScopedEnv fonts("SDL_SOUNDFONTS", (dir / "missing.sf2").c_str());
    EXPECT_NE(platform::FindSoundFont(), dir / "missing.sf2");
}
