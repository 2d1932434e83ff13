#pragma once
// Small sprites for drawing tests: made from a pixel function, read back as
// a vector of rows.
#include "graphics/display.h"

#include <functional>
#include <vector>

inline TSprite MakeSprite(int32_t w, int32_t h, const std::function<uint16_t(int32_t, int32_t)>& pixel) {
    TSprite s;
    CreateSprite(s, w, h, true);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            s.Surface->Row(y)[x] = pixel(x, y);
    return s;
}

inline TSprite Filled(int32_t w, int32_t h, uint16_t colour) {
    return MakeSprite(w, h, [=](int32_t, int32_t) { return colour; });
}

using Picture = std::vector<std::vector<uint16_t>>;

// Read only: reading through the writable rows would count as a change.
inline Picture PixelsOf(const TSprite& s) {
    const platform::Surface& surface = *s.Surface;
    Picture out(s.Height, std::vector<uint16_t>(s.Width));
    for (int32_t y = 0; y < s.Height; ++y)
        for (int32_t x = 0; x < s.Width; ++x)
            out[y][x] = surface.Row(y)[x];
    return out;
}
