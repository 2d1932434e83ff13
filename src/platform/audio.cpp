#include "platform/audio.h"

#include "platform/audio_midi.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/video.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

// Nine sounds can play at once (the sound list keeps at most nine buffers);
// more channels than that cost nothing and leave room to spare.
constexpr int EffectChannels = 16;
// Effects are mixed at a little over half volume: the sounds themselves peak
// near full scale, and several of them together must not run into the
// mixer's clamp and crackle.
constexpr int EffectVolume = MIX_MAX_VOLUME * 5 / 8;
#ifdef __EMSCRIPTEN__
// The browser has no MIDI synthesiser: each piece plays from its rendering
// beside it, NAME.ogg, which the build makes with FluidSynth from the same
// soundfont and at the gain the desktop's mixer sets for FluidSynth at its
// music volume; so the rendering plays at full volume.
constexpr int MusicFormat = MIX_INIT_OGG;
constexpr int MusicVolume = MIX_MAX_VOLUME;
#else
constexpr int MusicFormat = MIX_INIT_MID;
// FluidSynth at full volume is loud enough to clip on a full arrangement;
// at this level a piece sits well under the effects and never reaches the clamp.
// (Windows' own synthesizer takes the same level as its MIDI volume.)
constexpr int MusicVolume = MIX_MAX_VOLUME / 2;
#endif
// Frames per mixer callback: about 23 ms at 44100 Hz, short enough that an
// effect starts with the frame that asked for it.
constexpr int MixBufferFrames = 1024;

bool audioOpen = false;
std::string soundFontInUse;
Mix_Music* music = nullptr;

bool DiskDriverRequested() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && SDL_strcasecmp(driver, "disk") == 0;
}

// Headless runs are silent unless a test asked to hear them on disk.
bool OutputAllowed() { return !IsHeadless() || DiskDriverRequested(); }

// The soundfonts of the system's packages, the small one first.
const char* const SystemSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

} // namespace

std::string FindSoundFont() {
    if (const char* env = SDL_getenv("SDL_SOUNDFONTS"); env && *env) {
        std::string list = env;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(';', start);
            std::string one = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!one.empty() && FileExists(one)) return one;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    for (const char* path : SystemSoundFonts)
        if (FileExists(path)) return path;
    return {};
}

bool OpenAudio() {
    if (audioOpen) return true;
    if (!OutputAllowed()) return false;
    // FluidSynth reads the soundfont when a piece is loaded, but SDL_mixer
    // must know it before the device opens.
    soundFontInUse = FindSoundFont();
    if (!soundFontInUse.empty()) Mix_SetSoundFonts(soundFontInUse.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MusicFormat);
    // The device format is fixed (no changes allowed): SDL converts to the
    // hardware behind our back, and everything we hand the mixer is
    // converted once, when it is loaded.
    if (Mix_OpenAudioDevice(MixRate, AUDIO_S16SYS, MixChannels, MixBufferFrames, nullptr, 0) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(EffectChannels);
    Mix_Volume(-1, EffectVolume);
    Mix_VolumeMusic(MusicVolume);
    audioOpen = true;
    return true;
}

void CloseAudio() {
    if (!audioOpen) return;
    StopMidi();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

bool AudioIsOpen() { return audioOpen; }

int AudioOutputDeviceCount() {
    if (!OutputAllowed()) return 0;
    bool wasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;  // no driver works at all
    int count = SDL_GetNumAudioDevices(0);
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // -1: the driver cannot list its devices, but it has a default one.
    return count < 0 ? 1 : count;
}

bool MidiPlayable() {
    const bool decoder = (Mix_Init(MusicFormat) & MusicFormat) != 0;
#if defined(__EMSCRIPTEN__)
    return decoder;  // the renderings need no soundfont
#elif defined(_WIN32)
    // Windows plays the pieces on its own General MIDI synthesizer, as the
    // game always did there: no soundfont to find, but a MIDI output to play on.
    return decoder && midiOutGetNumDevs() > 0;
#else
    return decoder && !FindSoundFont().empty();
#endif
}

// --- sound effects ----------------------------------------------------------

void PanToVolumes(int32_t pan, uint8_t& left, uint8_t& right) {
    pan = std::clamp<int32_t>(pan, -10000, 10000);
    // The pan is the far side's attenuation in hundredths of a decibel.
    double gain = std::pow(10.0, -std::abs(pan) / 2000.0);
    auto farSide = static_cast<uint8_t>(std::lround(255.0 * gain));
    left = pan > 0 ? farSide : 255;
    right = pan < 0 ? farSide : 255;
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(const PcmFormat& format, const uint8_t* samples, size_t size) {
    if (!audioOpen || format.channels == 0 || format.channels > 8 || format.samplesPerSec == 0) return nullptr;
    int bytesPerSample = format.bitsPerSample / 8;
    if (format.bitsPerSample % 8 != 0 || bytesPerSample < 1 || bytesPerSample > 4) return nullptr;
    size_t frameBytes = size_t(format.channels) * bytesPerSample;
    size_t frames = size / frameBytes;
    if (frames == 0) return nullptr;

    // 24-bit samples are widened to 32 bits, which SDL converts from.
    SDL_AudioFormat source = bytesPerSample == 1 ? AUDIO_U8 : bytesPerSample == 2 ? AUDIO_S16LSB : AUDIO_S32LSB;
    size_t wideBytes = bytesPerSample == 3 ? 4 : bytesPerSample;
    size_t length = frames * format.channels * wideBytes;

    int rate = 0, channels = 0;
    Uint16 deviceFormat = 0;
    if (!Mix_QuerySpec(&rate, &deviceFormat, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels), static_cast<int>(format.samplesPerSec),
                          deviceFormat, static_cast<Uint8>(channels), rate) < 0)
        return nullptr;
    if (length > size_t(INT32_MAX) / size_t(cvt.len_mult)) return nullptr;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(length * cvt.len_mult));
    if (!buffer) return nullptr;
    if (bytesPerSample == 3) {
        for (size_t i = 0; i < frames * format.channels; ++i) {
            const uint8_t* s = samples + i * 3;
            uint8_t* d = buffer + i * 4;
            d[0] = 0, d[1] = s[0], d[2] = s[1], d[3] = s[2];
        }
    } else {
        std::memcpy(buffer, samples, length);
    }
    cvt.buf = buffer;
    cvt.len = static_cast<int>(length);
    int converted = cvt.len;
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(buffer);
            return nullptr;
        }
        converted = cvt.len_cvt;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(converted));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(chunk, format));
}

SoundBuffer::~SoundBuffer() {
    Stop();
    Mix_FreeChunk(chunk_);
}

void SoundBuffer::Play(int32_t pan) {
    if (!audioOpen) return;
    int channel = Playing() ? channel_ : -1;
    int count = Mix_AllocateChannels(-1);
    for (int i = 0; channel < 0 && i < count; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {
        // Every channel busy: add some, at the effects' volume like the rest.
        Mix_AllocateChannels(count + 8);
        for (int i = count; i < count + 8; ++i) Mix_Volume(i, EffectVolume);
        channel = count;
    }
    uint8_t left, right;
    PanToVolumes(pan, left, right);
    Mix_SetPanning(channel, left, right);
    channel_ = Mix_PlayChannel(channel, chunk_, 0);
}

bool SoundBuffer::Playing() const {
    return audioOpen && channel_ >= 0 && channel_ < Mix_AllocateChannels(-1) && Mix_Playing(channel_) &&
           Mix_GetChunk(channel_) == chunk_;
}

void SoundBuffer::Stop() {
    if (Playing()) Mix_HaltChannel(channel_);
    channel_ = -1;
}

// --- music --------------------------------------------------------------------

bool LoadMidi(const std::string& path, std::string& error) {
    StopMidi();
    if (!audioOpen) {
        error = "no audio output device is open";
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, MaxMidiFileSize);
    } catch (const IoError& e) {
        error = e.what();  // names the file
        return false;
    }
    // FluidSynth would take a damaged file and play silence; such a file is
    // refused here instead.
    if (!CheckMidiFile(bytes, error)) {
        error = path + ": " + error;
        return false;
    }
#ifdef __EMSCRIPTEN__
    const std::string rendering = std::filesystem::path(path).replace_extension(".ogg").string();
    music = Mix_LoadMUS(FindFileIgnoringCase(rendering).c_str());
#else
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    music = rw ? Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;  // the mixer copies the bytes
#endif
    if (!music) {
        error = path + ": " + Mix_GetError();
        return false;
    }
    return true;
}

bool PlayMidi(bool loop, std::string& error) {
    if (!music) {
        error = "no music is loaded";
        return false;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

bool MidiLoaded() { return music != nullptr; }

bool MidiPlaying() { return music && Mix_PlayingMusic(); }

void StopMidi() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
}

} // namespace platform
