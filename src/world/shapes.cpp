#include "world/shapes.h"

#include "world/map.h"
#include "world/tiles.h"

// The inequalities are exact: shapes 2 and 3 both include column 16, and 6
// and 9 both leave the band a + b = 31 closed.
const std::array<TShapeTest, ShapeCount> ShapeTests = {
    [](int32_t, int32_t) { return false; },                                    // 0 solid
    [](int32_t, int32_t) { return true; },                                     // 1 open
    [](int32_t a, int32_t) { return a <= 16; },                                // 2 left half
    [](int32_t a, int32_t) { return a >= 16; },                                // 3 right half
    [](int32_t, int32_t b) { return b <= 16; },                                // 4 top half
    [](int32_t, int32_t b) { return b >= 16; },                                // 5 bottom half
    [](int32_t a, int32_t b) { return a + b <= 30; },                          // 6 upper-left triangle
    [](int32_t a, int32_t b) { return b > a; },                                // 7 lower-left triangle
    [](int32_t a, int32_t b) { return a > b + 1; },                            // 8 upper-right triangle
    [](int32_t a, int32_t b) { return a + b >= 32; },                          // 9 lower-right triangle
    [](int32_t a, int32_t b) { return a + b >= 16; },                          // 10 all but upper-left corner
    [](int32_t a, int32_t b) { return b - a < 16; },                           // 11 all but lower-left corner
    [](int32_t a, int32_t b) { return a - b < 16; },                           // 12 all but upper-right corner
    [](int32_t a, int32_t b) { return a + b < 48; },                           // 13 all but lower-right corner
    [](int32_t a, int32_t b) { return a + b <= 15; },                          // 14 upper-left corner only
    [](int32_t a, int32_t b) { return b - a >= 16; },                          // 15 lower-left corner only
    [](int32_t a, int32_t b) { return a - b >= 16; },                          // 16 upper-right corner only
    [](int32_t a, int32_t b) { return a + b >= 48; },                          // 17 lower-right corner only
    [](int32_t a, int32_t b) { return a + b <= 15 || a + b >= 48; },           // 18
    [](int32_t a, int32_t b) { return a - b >= 16 || b - a >= 16; },           // 19
    [](int32_t a, int32_t b) { return a + b <= 30 || a + b >= 48; },           // 20
    [](int32_t a, int32_t b) { return a - b >= 2 || b - a >= 16; },            // 21
    [](int32_t a, int32_t b) { return a + b <= 15 || a + b >= 32; },           // 22
    [](int32_t a, int32_t b) { return a - b >= 16 || b > a; },                 // 23
    [](int32_t a, int32_t b) { return a - b >= 16 || a + b >= 48; },           // 24
    [](int32_t a, int32_t b) { return a + b <= 15 || b - a >= 16; },           // 25
    [](int32_t a, int32_t b) { return b - a >= 16 || a + b >= 48; },           // 26
    [](int32_t a, int32_t b) { return a + b <= 15 || a - b >= 16; },           // 27
    [](int32_t a, int32_t b) {                                                 // 28 the four corners
        return a + b <= 15 || a + b >= 48 || a - b >= 16 || b - a >= 16;
    },
};

bool ShapePasses(uint8_t shape, int32_t a, int32_t b) { return shape < ShapeCount && ShapeTests[shape](a, b); }

namespace {

// WalkFree when the point may be walked on, else the result of the walk test.
// A box far out reaches past the 32-bit range: such a point lies outside
// every map.
uint8_t TestPoint(int64_t px, int64_t py, const TMapp& map) {
    const int32_t t = map.GetTile(CellOf(px), CellOf(py));
    if (t == -1) return WalkOutside;
    if (t < 1023) {
        const uint8_t shape = TileTable[t].shape;
        if (!ShapePasses(shape, px & 31, py & 31)) return shape < ShapeCount ? shape : 0;
    }
    return WalkFree;
}

} // namespace

uint8_t WalkTest(int32_t x, int32_t y, const TClipRect& clip, const TMapp& map) {
    constexpr int64_t step = 8;
    const int64_t left = int64_t(x) + clip.left, top = int64_t(y) + clip.top;
    const int64_t right = int64_t(x) + clip.right, bottom = int64_t(y) + clip.bottom;
    uint8_t r;
    for (int64_t px = left; px < right; px += step)
        if ((r = TestPoint(px, top, map)) != WalkFree) return r;
    for (int64_t py = top; py < bottom; py += step)
        if ((r = TestPoint(right, py, map)) != WalkFree) return r;
    for (int64_t px = right; px > left; px -= step)
        if ((r = TestPoint(px, bottom, map)) != WalkFree) return r;
    for (int64_t py = bottom; py > top; py -= step)
        if ((r = TestPoint(left, py, map)) != WalkFree) return r;
    return WalkFree;
}
