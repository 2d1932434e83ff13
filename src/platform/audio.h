#pragma once
// The audio device: one shared output through SDL_mixer into which short PCM
// sounds are played once, each on its own channel with its own pan, and one
// MIDI piece at a time: through FluidSynth with a General MIDI soundfont on
// Linux, through the system's own MIDI synthesizer on Windows.
//
// Headless runs open no device, unless SDL_AUDIODRIVER asks for SDL's disk
// driver (tests and recordings that want to hear what the game plays).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

// --- the device -------------------------------------------------------------

// Output format of the mixer: 44100 Hz, signed 16-bit, stereo.
inline constexpr int MixRate = 44100;
inline constexpr int MixChannels = 2;

// Opens the mixer on the default output (the soundfont is chosen first).
// False when there is no output device or the run is headless. Opening an
// open mixer answers true.
bool OpenAudio();
// Stops every sound and the music and closes the device.
void CloseAudio();
bool AudioIsOpen();

// What the start-up dialog asks before anything is open.
int AudioOutputDeviceCount();  // 0 when the system has no way to play sound
bool MidiPlayable();           // the mixer can play MIDI (Linux: and a GM soundfont is installed)

// The General MIDI soundfont: SDL_SOUNDFONTS when it names a file that exists,
// else the one of the system's soundfont packages; empty when none is found.
std::string FindSoundFont();

// --- sound effects ----------------------------------------------------------

// How the samples of a buffer are laid out (little-endian PCM; 8-bit samples
// are unsigned, wider ones signed).
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint16_t bitsPerSample = 0;
    uint16_t blockAlign = 0;
};

// The left and right volumes (0..255) for a pan in hundredths of a decibel,
// −10000 (left only) to 10000 (right only): the far side is turned down by the
// pan's size in decibels, the near side stays at full volume.
void PanToVolumes(int32_t pan, uint8_t& left, uint8_t& right);

// One sound held by the mixer, converted to the device's format.
class SoundBuffer {
public:
    // None when the mixer is closed, the format is one the mixer cannot
    // convert, or there is not a single whole sample frame.
    static std::unique_ptr<SoundBuffer> Create(const PcmFormat& format, const uint8_t* samples, size_t size);
    ~SoundBuffer();  // stops it first when it still plays
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    void Play(int32_t pan);  // once from its start, on a free channel
    bool Playing() const;    // is this buffer still sounding on its channel
    void Stop();
    const PcmFormat& Format() const { return format_; }

private:
    SoundBuffer(Mix_Chunk* chunk, const PcmFormat& format) : chunk_(chunk), format_(format) {}
    Mix_Chunk* chunk_;
    PcmFormat format_;
    int channel_ = -1;
};

// --- music --------------------------------------------------------------------

// Loads a MIDI file as the one piece (a loaded piece is stopped and dropped
// first). False with a reason when the device is closed or the file cannot be
// read as MIDI.
bool LoadMidi(const std::string& path, std::string& error);
// Plays the loaded piece from its start; with loop it starts again each time
// it ends, until stopped.
bool PlayMidi(bool loop, std::string& error);
bool MidiLoaded();
bool MidiPlaying();
// Stops the piece and drops it.
void StopMidi();

} // namespace platform
