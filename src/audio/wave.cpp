#include "audio/wave.h"

#include "archive/stuff.h"
#include "audio/sound.h"
#include "platform/io_error.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void PutLe(uint8_t* p, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

std::optional<platform::PcmFormat> BuildWaveFormat(uint16_t channels, uint16_t sampleRate, uint32_t bytesPerSec) {
    if (channels == 0 || sampleRate == 0) return std::nullopt;
    uint32_t bytesPerSample = bytesPerSec / sampleRate / channels;
    if (bytesPerSample == 0 || bytesPerSample > 4) return std::nullopt;  // no sound can be made of it
    platform::PcmFormat f;
    f.channels = channels;
    f.samplesPerSec = sampleRate;
    f.bitsPerSample = static_cast<uint16_t>(8 * bytesPerSample);
    f.blockAlign = static_cast<uint16_t>(channels * bytesPerSample);
    return f;
}

bool LoadWave(tStuff& Archive, soundrec& Node, const std::string& Name) {
    Node.Buffer.reset();
    if (!Archive.FindMember(Name)) return false;
    // A member too short for the header is no WAVE; reading its header would
    // run into whatever the archive holds after it.
    int64_t memberSize = Archive.MemberSize();
    if (memberSize < WaveHeaderSize) return true;
    uint8_t header[WaveHeaderSize];
    Archive.SeekMember(0);
    Archive.MemberRead(header, WaveHeaderSize);
    if (std::memcmp(header + 8, "WAVE", 4) != 0) return true;
    // The format tag at 20 is taken as PCM whatever it says; of the sample
    // rate only the low 16 bits count.
    auto format = BuildWaveFormat(static_cast<uint16_t>(Le(header + 22, 2)), static_cast<uint16_t>(Le(header + 24, 2)),
                                  Le(header + 28, 4));
    if (!format) return true;
    uint32_t length = Le(header + 40, 4);
    length = static_cast<uint32_t>(std::min<int64_t>(length, memberSize - WaveHeaderSize));
    Archive.SeekMember(WaveHeaderSize);
    // A member whose size the file cannot hold: the samples could never be
    // read, so no room is made for them.
    if (int64_t(length) > Archive.FileSize() - Archive.FilePosition())
        throw IoError(Archive.MemberPlace(), ioerr::ReadBeyondEnd);
    std::vector<uint8_t> samples(length);
    if (length) Archive.MemberRead(samples.data(), static_cast<int32_t>(length));
    Node.Buffer = platform::SoundBuffer::Create(*format, samples.data(), samples.size());
    return true;
}

std::vector<uint8_t> EncodeWave(const platform::PcmFormat& format, const uint8_t* data, uint32_t size) {
    std::vector<uint8_t> out(WaveHeaderSize + size_t(size));
    uint8_t* h = out.data();
    std::memcpy(h, "RIFF", 4);
    PutLe(h + 4, 36 + size, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLe(h + 16, 16, 4);
    PutLe(h + 20, 1, 2);  // PCM
    PutLe(h + 22, format.channels, 2);
    PutLe(h + 24, format.samplesPerSec, 4);
    PutLe(h + 28, format.samplesPerSec * format.blockAlign, 4);
    PutLe(h + 32, format.blockAlign, 2);
    PutLe(h + 34, format.bitsPerSample, 2);
    std::memcpy(h + 36, "data", 4);
    PutLe(h + 40, size, 4);
    if (size) std::memcpy(h + WaveHeaderSize, data, size);
    return out;
}

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t sampleRate, uint16_t channels) {
    platform::PcmFormat f{channels, sampleRate, 16, static_cast<uint16_t>(2 * channels)};
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) PutLe(bytes.data() + 2 * i, static_cast<uint16_t>(samples[i]), 2);
    return EncodeWave(f, bytes.data(), static_cast<uint32_t>(bytes.size()));
}
