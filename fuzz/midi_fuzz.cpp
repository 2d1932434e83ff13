// Any bytes as a piece of music, the way the music player takes a file: our
// own check first, then whatever passes it goes to the mixer, is loaded and
// started. The game's synthesiser, FluidSynth, builds a whole synthesiser for
// every piece (tens of milliseconds), far too slow for fuzzing; the mixer's
// built-in Timidity reader takes its place here, with no instruments, into
// SDL's disk driver writing to /dev/null at full speed.
#include "fuzz_file.h"
#include "platform/audio.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = (FuzzDir() / "x.mid").string();
    static const bool open = [] {
        // A "soundfont" that is no soundfont turns FluidSynth away at once.
        const std::string none = (FuzzDir() / "none.sf2").string(), cfg = (FuzzDir() / "timidity.cfg").string();
        platform::WriteWholeFile(none, "", 0);
        platform::WriteWholeFile(cfg, "", 0);
        setenv("SDL_SOUNDFONTS", none.c_str(), 1);
        setenv("TIMIDITY_CFG", cfg.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        return platform::OpenAudio();
    }();
    if (!open) std::abort();  // no mixer: nothing would be tested
    platform::WriteWholeFile(file, data, size);
    std::string error;
    if (platform::LoadMidi(file, error)) {
        platform::PlayMidi(false, error);
        platform::StopMidi();
    }
    return 0;
}
