#pragma once
// A picture being drawn: one palette index per pixel, or Clear. Drawing
// outside the canvas is silently cut off.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

inline constexpr int16_t Clear = -1;

struct Canvas {
    int w = 0, h = 0;
    std::vector<int16_t> px;

    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, Clear) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    int16_t At(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * w + x] : Clear; }
    void Set(int x, int y, int16_t c) {
        if (Inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
    }
    bool Opaque(int x, int y) const { return At(x, y) != Clear; }
};

// Copies every opaque pixel of src onto dst with src's corner at (x, y).
void Composite(Canvas& dst, const Canvas& src, int x = 0, int y = 0);

// The 4x4 ordered-dither threshold of a pixel, 0 to 15.
int Bayer(int x, int y);

} // namespace artgen
