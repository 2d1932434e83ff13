/*
 * Converts raw 5-6-5 frames into 24-bit bitmaps and draws those into 16-bit surfaces. Both readers
 * take the 8-byte size header, check the pixel bytes against the data left, and hand over to
 * Raw16ToDib, which has CreateDib size the bitmap before it fills the rows. DrawDib packs the
 * pixels back on the way to the surface.
 */
#include "graphics/dib.h"

#include "graphics/display.h"
#include "platform/io_error.h"

#include <algorithm>

static int32_t Int32At(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// The pixel bytes of a frame of that size, or -1 when the size is negative.
static int64_t FrameBytes(int32_t w, int32_t h) {
    // The 64-bit product cannot overflow: even two sizes of 2^31 - 1 give less than 2^63.
    return (w < 0 || h < 0) ? -1 : int64_t(w) * h * 2;
}

void CreateDib(int32_t Width, int32_t Height, TDib& Dib) {
    Dib = TDib{};
    if (Width <= 0 || Height <= 0) return;
    // Rounds up to a multiple of 8: 13 + 7 = 20, and clearing the low three bits gives 16.
    Dib.RowPixels = (Width + 7) & ~7;
    Dib.Rows = Height;
    Dib.Bits.assign(size_t(Dib.RowPixels) * 3 * size_t(Height), 0);
}

void Raw16ToDib(const uint8_t* Pixels, int32_t Width, int32_t Height, TDib& Dib) {
    CreateDib(Width, Height, Dib);
    // Runs to Dib.Rows, which CreateDib leaves at 0 for an empty size, so Pixels is not read then.
    for (int32_t y = 0; y < Dib.Rows; ++y) {
        const uint8_t* src = Pixels + size_t(y) * size_t(Width) * 2;
        uint8_t* dst = Dib.Row(y);
        for (int32_t x = 0; x < Width; ++x) {
            const uint16_t p = static_cast<uint16_t>(src[2 * x] | src[2 * x + 1] << 8);
            // The low bits stay 0: full intensity is 248, 252, 248.
            dst[3 * x] = static_cast<uint8_t>((p & 31) << 3);
            dst[3 * x + 1] = static_cast<uint8_t>(((p >> 5) & 63) << 2);
            dst[3 * x + 2] = static_cast<uint8_t>((p >> 11) << 3);
        }
    }
}

void DibFromRaw16(tmemfile& MemFile, TDib& Dib) {
    uint8_t header[8];
    const int32_t start = MemFile.Position;
    MemFile.MemRead(header, 8);
    const int32_t w = Int32At(header), h = Int32At(header + 4);
    const int64_t bytes = FrameBytes(w, h);
    if (bytes < 0 || bytes > int64_t(MemFile.Size) - MemFile.Position) {
        // Goes back to before the header, so a failed read leaves the reader where the frame
        // began.
        MemFile.Position = start;
        throw IoError(ioerr::ReadBeyondEnd);
    }
    Raw16ToDib(MemFile.Data + MemFile.Position, w, h, Dib);
    // The cast is exact, since bytes was checked against what is left of the 32-bit Size.
    MemFile.Position += static_cast<int32_t>(bytes);
}

void DibFromRaw16File(tStuff& F, TDib& Dib) {
    uint8_t header[8];
    F.MemberRead(header, 8);
    const int32_t w = Int32At(header), h = Int32At(header + 4);
    const int64_t bytes = FrameBytes(w, h);
    if (bytes < 0 || bytes > F.FileSize() - F.FilePosition())
        throw IoError(F.MemberPlace(), ioerr::ReadBeyondEnd);
    std::vector<uint8_t> pixels(static_cast<size_t>(bytes));
    F.MemberRead(pixels.data(), static_cast<int32_t>(bytes));
    Raw16ToDib(pixels.data(), w, h, Dib);
}

void DrawDib(platform::Surface& DC, int32_t X, int32_t Y, const TDib& Dib) {
    if (!DC.Lock()) return;
    const int32_t x0 = std::max(X, 0), y0 = std::max(Y, 0);
    // RowPixels includes the padding, so a picture 13 wide covers 16 columns, the last three black
    // from the zero fill.
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t(X) + Dib.RowPixels, DC.Width()));
    const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t(Y) + Dib.Rows, DC.Height()));
    for (int32_t y = y0; y < y1; ++y) {
        const uint8_t* src = Dib.Row(y - Y);
        uint16_t* dst = DC.Row(y);
        for (int32_t x = x0; x < x1; ++x) {
            // X is taken off again to find the source pixel: with X = -5 drawing starts at column
            // 0 with source pixel 5.
            const uint8_t* bgr = src + 3 * size_t(x - X);
            dst[x] = RGBTo16(bgr[2], bgr[1], bgr[0]);
        }
    }
}

void FreeDib(TDib& Dib) {
    Dib = TDib{};
}
