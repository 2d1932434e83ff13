// Any bytes as a sound and as a piece of music: the bytes become the one
// member of a sound archive, loaded the way the sound list loads it (into a
// real mixer buffer on SDL's dummy driver), and are checked as a MIDI file
// the way the music player checks a file before the synthesiser sees it.
#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "audio/sound.h"
#include "audio/wave.h"
#include "fuzz_file.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"
#include "platform/io_error.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool mixer = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return platform::OpenAudio();
    }();
    (void)mixer;
    std::vector<uint8_t> bytes(data, data + size);
    std::string why;
    platform::CheckMidiFile(bytes, why);
    try {
        std::vector<uint8_t> archive = BuildStuff({{"x.wav", bytes}});
        auto stuff = tStuff::Open(FuzzFile(archive.data(), archive.size()));
        soundrec node;
        if (stuff) LoadWave(*stuff, node, "x.wav");
    } catch (const IoError&) {
    }
    return 0;
}
