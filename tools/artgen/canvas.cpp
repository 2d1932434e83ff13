/*
 * Lays one canvas over another and repeats a 4 x 4 dither table across the plane.
 */
#include "canvas.h"

namespace artgen {

void Composite(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            int16_t c = src.px[static_cast<size_t>(sy) * src.w + sx];
            if (c != Clear) dst.Set(x + sx, y + sy, c);
        }
}

int Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The mask keeps negative coordinates in the table too: -1 & 3 is 3.
    return m[y & 3][x & 3];
}

} // namespace artgen
