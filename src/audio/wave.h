#pragma once
// WAVE members of the sound archive: the canonical 44-byte header followed by
// the samples. The reader takes the fields at their fixed offsets (there is
// no chunk search) and builds the buffer's format from the byte rate; the
// writer makes exactly that layout, for the sound generator and the tests.
#include "platform/audio.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class tStuff;
struct soundrec;

inline constexpr int WaveHeaderSize = 44;

// The format a sound is played in, built from the header rather than copied:
// bytes per sample := byte rate div sample rate div channels, block align :=
// channels x bytes per sample, bits := 8 x bytes per sample. Nothing when the
// sample rate or the channel count is 0.
std::optional<platform::PcmFormat> BuildWaveFormat(uint16_t channels, uint16_t sampleRate, uint32_t bytesPerSec);

// Loads the member into a new buffer in Node.Buffer. The answer only says
// whether the member exists: the buffer stays empty when the member is not a
// WAVE, its header gives no usable format, or the mixer cannot take it. A
// data length beyond the member's end is cut to the member; samples that run
// past the end of the file throw IoError "Read beyond end of file".
bool LoadWave(tStuff& Archive, soundrec& Node, const std::string& Name);

// A canonical WAVE file: "RIFF" header, a 16-byte "fmt " chunk and the data.
std::vector<uint8_t> EncodeWave(const platform::PcmFormat& format, const uint8_t* data, uint32_t size);
// 16-bit samples, interleaved when there is more than one channel.
std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t sampleRate, uint16_t channels);
