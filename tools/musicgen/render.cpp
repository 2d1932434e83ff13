/*
 * Plays a MIDI file in a loop through the platform mixer while SDL writes the sound to a raw file
 * beside the target, then cuts out the wanted stretch, measures it and saves it as a WAVE file.
 * The calling thread only watches the raw file grow. The environment variables must be set before
 * the audio opens, and the device is closed before the raw file is read.
 */
#include "render.h"

#include "audio/wave.h"
#include "platform/audio.h"
#include "platform/files.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

RenderReport RenderMidi(const std::string& midiPath, const std::string& wavePath, double seconds) {
    std::string raw = wavePath + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (!platform::OpenAudio()) throw std::runtime_error("cannot open SDL's disk audio driver");
    std::string error;
    if (!platform::LoadMidi(midiPath, error) || !platform::PlayMidi(true, error)) {
        platform::CloseAudio();
        throw std::runtime_error(error);
    }
    // The disk driver was writing silence before the piece began: remember
    // where the piece starts, then wait for enough output after it.
    auto bytesWritten = [&] {
        std::error_code ec;
        auto n = std::filesystem::file_size(raw, ec);
        return ec ? uintmax_t(0) : n;
    };
    uintmax_t start = bytesWritten();
    // A stereo frame is two 16-bit samples, hence 4 bytes: half a second at a rate of 44100 would
    // be 88200 bytes.
    uintmax_t want = start + uintmax_t(seconds * platform::MixRate) * 4;
    // Keeps a stalled mixer from hanging the tool; the size check after closing then throws.
    auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (bytesWritten() < want && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    platform::CloseAudio();

    std::vector<uint8_t> bytes = platform::ReadWholeFile(raw);
    std::filesystem::remove(raw);
    if (bytes.size() < want) throw std::runtime_error("the mixer stopped early");
    std::vector<int16_t> samples((want - start) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(bytes[start + 2 * i] | (bytes[start + 2 * i + 1] << 8));

    RenderReport r;
    r.seconds = double(samples.size()) / 2 / platform::MixRate;
    double sum = 0;
    for (int16_t s : samples) {
        r.peak = std::max(r.peak, std::abs(s) / 32768.0);
        sum += double(s) * s;
    }
    r.rms = std::sqrt(sum / double(samples.size())) / 32768.0;
    // Two seconds of both channels. A shorter tail is not measured, so a render under two seconds
    // leaves quietestWindow at 1.
    size_t window = 2 * 2 * platform::MixRate;
    r.quietestWindow = 1;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double w = 0;
        for (size_t i = at; i < at + window; ++i) w += double(samples[i]) * samples[i];
        r.quietestWindow = std::min(r.quietestWindow, std::sqrt(w / double(window)) / 32768.0);
    }
    std::vector<uint8_t> wave = EncodeWave(samples, platform::MixRate, 2);
    platform::WriteWholeFile(wavePath, wave.data(), wave.size());
    return r;
}
