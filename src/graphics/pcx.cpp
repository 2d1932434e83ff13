#include "graphics/pcx.h"

#include "graphics/dib.h"
#include "graphics/display.h"
#include "platform/io_error.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

int32_t UnpackPcx(const uint8_t* Source, int32_t SourceSize, uint8_t* Dest, int32_t Count) {
    int32_t in = 0, out = 0;
    while (out < Count && in < SourceSize) {
        const uint8_t b = Source[in];
        if (b <= PcxRunFlag) {
            Dest[out++] = b;
            in += 1;
            continue;
        }
        if (in + 1 >= SourceSize) break; // a run without its value
        const int32_t n = std::min<int32_t>(b - PcxRunFlag, Count - out);
        std::memset(Dest + out, Source[in + 1], static_cast<size_t>(n));
        out += n;
        in += 2;
    }
    return in;
}

namespace {

struct PcxSize {
    int32_t width = 0, height = 0;
};

// The picture's size from the header of the current member.
PcxSize ReadSize(tStuff& Archive) {
    uint8_t b[8];
    Archive.SeekMember(4);
    Archive.MemberRead(b, 8);
    auto i16 = [&](int at) { return int32_t(int16_t(uint16_t(b[at] | b[at + 1] << 8))); };
    return {i16(4) - i16(0) + 1, i16(6) - i16(2) + 1};
}

struct PcxPixels {
    std::vector<uint8_t> indices; // width x height
    std::array<uint8_t, PcxPaletteSize> palette{};
};

// Reads and unpacks the picture of the current member. A member too short
// for its header and palette, or whose data could not fill the picture even
// with the longest runs, is a damaged file.
PcxPixels ReadPixels(tStuff& Archive, PcxSize size) {
    const int64_t packedSize = int64_t(Archive.MemberSize()) - PcxHeaderSize - PcxPaletteSize;
    const int64_t count = int64_t(size.width) * size.height;
    if (!Archive.MemberFits() || packedSize < 0 || count > packedSize * PcxMaxRun)
        throw IoError(Archive.MemberPlace(), ioerr::ReadBeyondEnd);
    std::vector<uint8_t> packed(static_cast<size_t>(packedSize));
    PcxPixels out;
    Archive.SeekMember(PcxHeaderSize);
    Archive.MemberRead(packed.data(), static_cast<int32_t>(packedSize));
    Archive.MemberRead(out.palette.data(), PcxPaletteSize);
    out.indices.assign(static_cast<size_t>(count), 0);
    UnpackPcx(packed.data(), static_cast<int32_t>(packedSize), out.indices.data(),
              static_cast<int32_t>(count));
    return out;
}

// The picture through a 24-bit bitmap into the surface, cut at its edges.
void DrawPicture(platform::Surface& surface, PcxSize size, const PcxPixels& pic) {
    TDib dib;
    CreateDib(size.width, size.height, dib);
    for (int32_t y = 0; y < size.height; ++y) {
        const uint8_t* src = pic.indices.data() + size_t(y) * size_t(size.width);
        uint8_t* dst = dib.Row(y);
        for (int32_t x = 0; x < size.width; ++x) {
            const uint8_t* rgb = pic.palette.data() + 3 * src[x];
            dst[3 * x] = rgb[2];
            dst[3 * x + 1] = rgb[1];
            dst[3 * x + 2] = rgb[0];
        }
    }
    DrawDib(surface, 0, 0, dib);
}

} // namespace

void LoadPcxSprite(tStuff& Archive, TSprite& Sprite, const std::string& Name, bool SystemMemory) {
    if (!Archive.FindMember(Name)) return;
    const PcxSize size = ReadSize(Archive);
    if (size.width <= 0 || size.height <= 0) {
        CreateSprite(Sprite, size.width, size.height, SystemMemory); // no surface: an empty sprite
        return;
    }
    const PcxPixels pic = ReadPixels(Archive, size);
    CreateSprite(Sprite, size.width, size.height, SystemMemory);
    if (Sprite.Surface && Sprite.Surface->Lock()) DrawPicture(*Sprite.Surface, size, pic);
}

void LoadPcxInto(tStuff& Archive, const TSprite& Sprite, const std::string& Name) {
    if (!Sprite.Surface || !Archive.FindMember(Name)) return;
    const PcxSize size = ReadSize(Archive);
    if (size.width < Sprite.Width || size.height < Sprite.Height || size.width <= 0 || size.height <= 0)
        return;
    const PcxPixels pic = ReadPixels(Archive, size);
    if (Sprite.Surface->Lock()) DrawPicture(*Sprite.Surface, size, pic);
}
