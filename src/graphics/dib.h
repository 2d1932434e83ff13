#pragma once
// The converted picture path: a 24-bit top-down bitmap (blue, green, red per
// pixel, rows rounded up to 8 pixels so that each row is whole 32-bit words)
// that is drawn into a surface and turned into 5-6-5 on the way, keeping the
// top bits of each channel as the display's converter does. A raw 16-bit
// frame goes through it unchanged, so both loading paths give the same pixels.
#include "archive/memfile.h"
#include "archive/stuff.h"
#include "platform/surface.h"

#include <cstdint>
#include <vector>

struct TDib {
    int32_t RowPixels = 0; // the picture width rounded up to a multiple of 8
    int32_t Rows = 0;      // the picture height
    int32_t BitsPerPixel = 24;
    std::vector<uint8_t> Bits; // Rows x RowPixels x 3 bytes: blue, green, red

    uint8_t* Row(int32_t y) { return Bits.data() + size_t(y) * size_t(RowPixels) * 3; }
    const uint8_t* Row(int32_t y) const { return Bits.data() + size_t(y) * size_t(RowPixels) * 3; }
};

// A zero-filled bitmap of Width x Height (nothing for a size of 0 or less).
void CreateDib(int32_t Width, int32_t Height, TDib& Dib);
// Reads one raw frame (int32 width, int32 height, the 5-6-5 pixels) at the
// reader's position into a new bitmap; the reader is left after the frame.
// A frame larger than the data left throws "Read beyond end of file" before
// anything is allocated.
void DibFromRaw16(tmemfile& MemFile, TDib& Dib);
void DibFromRaw16File(tStuff& F, TDib& Dib);
// Copies the whole bitmap (RowPixels x Rows) to (X, Y) of the surface; what
// falls outside the surface is cut off.
void DrawDib(platform::Surface& DC, int32_t X, int32_t Y, const TDib& Dib);
void FreeDib(TDib& Dib);

// The 5-6-5 pixels of a raw frame spread into bitmap rows.
void Raw16ToDib(const uint8_t* Pixels, int32_t Width, int32_t Height, TDib& Dib);
