#include "audio/music.h"
#include "audio/test_audio.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"
#include "platform/files.h"
#include "support/bad_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// One bar at 240 beats a minute: a piece one second long.
const char* const ShortPiece = R"(title Test piece
tempo 240
time 4/4
track lead
  program 81 reverb 0 octave 5
drums kit
section a
  lead | [c e g]:4 d e:8 f g:4 |
  kit  | bd:4 sd bd sd |
)";

std::string Read(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs musicgen on a note list written into dir; answers its exit code and
// leaves its messages in dir/err.txt.
int MusicGen(const ScratchDir& dir, const std::string& name, const std::string& source, const std::string& out) {
    std::ofstream(dir / (name + ".notes")) << source;
    std::string cmd = std::string("'") + ZOT_TOOLS_DIR + "/musicgen' --out '" + out + "' '" + (dir / (name + ".notes")) +
                      "' 2>'" + (dir / "err.txt") + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A data folder with music/NAME.mid for each name, made the working directory.
class MusicFolder {
public:
    explicit MusicFolder(std::initializer_list<const char*> pieces) : old_(platform::CurrentDirectory()) {
        std::filesystem::create_directories(dir_.Path() / "music");
        EXPECT_EQ(MusicGen(dir_, "piece", ShortPiece, dir_.Path().string()), 0) << Read(dir_ / "err.txt");
        for (const char* name : pieces)
            std::filesystem::copy_file(dir_.Path() / "piece.mid", dir_.Path() / "music" / (std::string(name) + ".mid"));
        platform::ChangeDirectory(dir_.Path().string());
    }
    ~MusicFolder() {
        MediaPlayer1.Close();
        MediaPlayer1 = TMediaPlayer();
        platform::ChangeDirectory(old_);
    }
    const ScratchDir& Dir() const { return dir_; }

private:
    ScratchDir dir_;
    std::string old_;
};

uint32_t Be(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
    return v;
}

} // namespace

TEST(Music, NoteListsBecomeStandardMidiFiles) {
    ScratchDir dir;
    ASSERT_EQ(MusicGen(dir, "piece", ShortPiece, dir.Path().string()), 0) << Read(dir / "err.txt");
    std::vector<uint8_t> b = platform::ReadWholeFile(dir / "piece.mid");
    std::string why;
    EXPECT_TRUE(platform::CheckMidiFile(b, why)) << why;
    ASSERT_GT(b.size(), 22u);
    EXPECT_EQ(Be(b, 0, 4), 0x4d546864u);  // MThd
    EXPECT_EQ(Be(b, 8, 2), 1u);           // format 1
    EXPECT_EQ(Be(b, 10, 2), 3u);          // conductor, lead, kit
    EXPECT_EQ(Be(b, 12, 2), 480u);
    // The conductor track holds the tempo: 250000 microseconds a beat.
    std::string bytes(b.begin(), b.end());
    EXPECT_NE(bytes.find(std::string("\xff\x51\x03\x03\xd0\x90", 6)), std::string::npos);
    // The drums play on channel 10: a kick (36) struck with a note-on 0x99.
    EXPECT_NE(bytes.find(std::string("\x99\x24", 2)), std::string::npos);
    // Every track ends at bar's end, 1920 ticks: the lead's last note off
    // (after 90% of its quarter) and then its end 48 ticks later.
    EXPECT_NE(bytes.find(std::string("\x30\xff\x2f\x00", 4)), std::string::npos);
}

TEST(Music, NoteListMistakesNameTheirLine) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"track a\nsection s\n  a | c:4 d e |\n", "x.notes:3: track 'a': this bar holds 1440 ticks"},
        {"track a\ntrack b\nsection s\n  a | c:1 |\n  b | c:1 | c:1 |\n", "x.notes:3: section 's': track 'b'"},
        {"track a\nsection s\n  a | h:1 |\n", "x.notes:3: 'h' is not a note"},
        {"track a\nsection s\n  a | c:1 |\nsong s t\n", "x.notes:4: no section named 't'"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        EXPECT_EQ(MusicGen(dir, "x", c.source, dir.Path().string()), 1) << c.source;
        EXPECT_NE(Read(dir / "err.txt").find(c.message), std::string::npos) << Read(dir / "err.txt");
    }
}

TEST(Music, DamagedMidiFilesAreRefused) {
    ScratchDir dir;
    ASSERT_EQ(MusicGen(dir, "piece", ShortPiece, dir.Path().string()), 0);
    const std::vector<uint8_t> good = platform::ReadWholeFile(dir / "piece.mid");
    std::string why;
    ASSERT_TRUE(platform::CheckMidiFile(good, why));

    auto cut = good;
    cut.resize(good.size() - 10);
    auto noEnd = good;
    noEnd.resize(noEnd.size() - 3);
    noEnd[noEnd.size() - 1] ^= 0;  // the last track chunk loses its end-of-track event...
    for (size_t at = good.size(); at-- > 4;)  // ...and says it is that much shorter
        if (Be(good, at - 4, 4) == 0x4d54726bu) {
            uint32_t len = Be(good, at, 4) - 3;
            for (int i = 0; i < 4; ++i) noEnd[at + size_t(i)] = uint8_t(len >> (24 - 8 * i));
            break;
        }
    auto badMagic = good;
    badMagic[0] = 'X';
    auto noTracks = good;
    noTracks[11] = 0;
    auto longChunk = good;
    longChunk[14 + 4] = 0x7f;  // the first track claims far more bytes than the file has
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    for (const auto& bad : {cut, noEnd, badMagic, noTracks, longChunk, text})
        EXPECT_FALSE(platform::CheckMidiFile(bad, why)) << bad.size();
}

TEST(Music, PiecesPlayAndLoopPastTheirEnd) {
    TestAudio audio(TestAudio::Disk);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    MusicFolder folder({"zot1"});
    StartMenuMusic();
    size_t mark = audio.FramesWritten();  // loading the soundfont took a while: the piece starts about here
    EXPECT_TRUE(MediaPlayer1.Playing());
    EXPECT_EQ(MediaPlayer1.DeviceType, dtSequencer);
    // The piece is one second; its second and third time through still sound.
    std::vector<int16_t> later = audio.Frames(mark + 2 * platform::MixRate, platform::MixRate / 2);
    Peaks p = PeaksOf(later);
    EXPECT_GT(std::max(p.left, p.right), 1000);
    EXPECT_LT(std::max(p.left, p.right), 32000) << "the music must not clip";
    EXPECT_TRUE(MediaPlayer1.Playing());

    MediaPlayer1.Close();  // a closed piece stays quiet
    EXPECT_FALSE(MediaPlayer1.Playing());
    mark = audio.FramesWritten();
    Peaks after = PeaksOf(audio.Frames(mark + platform::MixRate / 10, platform::MixRate / 2));
    EXPECT_EQ(std::max(after.left, after.right), 0);
}

TEST(Music, MissingOrBrokenPiecesRaiseTheDeviceError) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    MusicFolder folder({"zot1"});
    std::ofstream("music/broken.mid") << "MThd garbage";
    std::ofstream("music/notes.txt") << "not music";
    for (const char* file : {"music\\end.mid", "music\\broken.mid", "music\\..\\..\\zot1.mid", "music\\"})
        EXPECT_THROW(StartMusic(file), EMCIDeviceError) << file;
    MediaPlayer1.FileName = "music\\notes.txt";
    MediaPlayer1.DeviceType = dtAutoSelect;
    EXPECT_THROW(MediaPlayer1.Open(), EMCIDeviceError);
    MediaPlayer1.DeviceType = dtSequencer;  // a sequencer takes any file, and finds it no MIDI
    EXPECT_THROW(MediaPlayer1.Open(), EMCIDeviceError);
    EXPECT_THROW(MediaPlayer1.Play(), EMCIDeviceError);  // nothing is open

    flags.Form().MusicOn = false;  // with music off nothing is even tried
    EXPECT_NO_THROW(StartMusic("music\\end.mid"));
    EXPECT_NO_THROW(StartMenuMusic());
}

// Whatever stands where a piece should be is said naming the file (the menu
// and the levels say it and go on without music), and is never waited on.
TEST(Music, WhatIsNoPieceIsSaidNamingItsFile) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    MusicFolder folder({"zot1"});
    for (BadFile kind : AllBadFiles) {
        SCOPED_TRACE(BadFileName(kind));
        const std::string name = std::string("bad") + BadFileName(kind);
        MakeBadFile("music/" + name + ".mid", kind);
        try {
            StartMusic("music\\" + name + ".mid");
            ADD_FAILURE() << "it played";
        } catch (const EMCIDeviceError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("music/" + name + ".mid: ", 0), 0u) << e.what();
        }
        // A level's piece that is not there plays nothing, silently; one that
        // is there and cannot be played is said.
        std::string music = "zot1";
        EXPECT_THROW(LevelMusic(music, name), EMCIDeviceError);
    }
}

TEST(Music, NoDeviceRaisesTheDeviceError) {
    SoundFlags flags;
    MusicFolder folder({"zot1"});
    EXPECT_THROW(StartMenuMusic(), EMCIDeviceError);
}

TEST(Music, LevelMusicFollowsTheLevels) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    MusicFolder folder({"town", "cave"});
    struct Case {
        const char* playing;  // the world's music before
        const char* name;     // the level's
        bool musicOn, soundReady;
        const char* after;    // the world's music after
        bool starts;          // the player opened the level's piece
    } cases[] = {
        {"town", "cave", true, true, "cave", true},
        {"town", "town", true, true, "town", false},  // the same piece goes on
        {"town", "", true, true, "town", false},      // no music named: keep it
        {"town", "cave", true, false, "town", false}, // no sound output: no changes
        {"town", "forest", true, true, "town", false},  // no such file
        {"town", "../music/cave", true, true, "town", false},
        {"", "cave", false, true, "cave", false},     // music off: only recorded
    };
    for (const Case& c : cases) {
        MediaPlayer1.Close();
        MediaPlayer1.FileName = "unchanged";
        flags.Form().MusicOn = c.musicOn;
        SoundReady = c.soundReady;
        std::string music = c.playing;
        LevelMusic(music, c.name);
        EXPECT_EQ(music, c.after) << c.name;
        EXPECT_EQ(MediaPlayer1.FileName, c.starts ? std::string("music\\") + c.name + ".mid" : "unchanged") << c.name;
        EXPECT_EQ(MediaPlayer1.Playing(), c.starts) << c.name;
    }
}

TEST(Music, F5SwitchesMusicOffAndOn) {
    TestAudio audio(TestAudio::Dummy);
    ASSERT_TRUE(audio.Open());
    SoundFlags flags;
    MusicFolder folder({"zot1", "cave"});

    ToggleMenuMusic();  // on -> off
    EXPECT_FALSE(flags.Form().MusicOn);
    EXPECT_FALSE(MediaPlayer1.Playing());
    ToggleMenuMusic();  // off -> on: the menu's piece
    EXPECT_TRUE(flags.Form().MusicOn);
    EXPECT_EQ(MediaPlayer1.FileName, "music\\zot1.mid");
    EXPECT_TRUE(MediaPlayer1.Playing());

    // In the game, switching on plays the level's piece and records it.
    std::string music = "town";
    ToggleGameMusic(music, "cave");
    EXPECT_FALSE(MediaPlayer1.Playing());
    EXPECT_EQ(music, "town");
    ToggleGameMusic(music, "cave");
    EXPECT_EQ(music, "cave");
    EXPECT_EQ(MediaPlayer1.FileName, "music\\cave.mid");
    EXPECT_TRUE(MediaPlayer1.Playing());

    music = "";
    ToggleGameMusic(music, "cave");  // off
    EXPECT_THROW(ToggleGameMusic(music, "sub\\cave"), EMCIDeviceError);  // a level may not name another folder
    EXPECT_FALSE(MediaPlayer1.Playing());

    // The level loader hands over the path it checked, with a slash.
    StartMusic("music/zot1.mid");
    EXPECT_TRUE(MediaPlayer1.Playing());

    StopMusic();
    EXPECT_FALSE(MediaPlayer1.Playing());
}
