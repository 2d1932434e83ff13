/*
 * Direction, distance and clamping on int32 values, worked out in 64 bits so that extreme
 * coordinates do not overflow.
 */
#include "monsters/geometry.h"

#include <cmath>
#include <cstdlib>
#include <limits>

int32_t DirOf(int32_t dx, int32_t dy) {
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    // A tie goes to the horizontal: (5, 5) and (0, 0) both face right.
    if (ay > ax) return dy >= 0 ? FacingDown : FacingUp;
    return dx >= 0 ? FacingRight : FacingLeft;
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const uint64_t dx = static_cast<uint64_t>(std::llabs(int64_t(x2) - x1));
    const uint64_t dy = static_cast<uint64_t>(std::llabs(int64_t(y2) - y1));
    // Far beyond any level the sum would not fit: it stops at the largest value.
    const uint64_t xx = dx * dx, yy = dy * dy;
    const uint64_t sum = xx > std::numeric_limits<uint64_t>::max() - yy ? std::numeric_limits<uint64_t>::max() : xx + yy;
    // The floating-point root may be slightly off, so the loops settle on the rounded-down root:
    // for a sum of 8 it is 2, since 3 * 3 is 9.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(sum)));
    while (r > 0 && (r > 0xFFFFFFFFull || r * r > sum)) --r;
    while (r < 0xFFFFFFFFull && (r + 1) * (r + 1) <= sum) ++r;
    return r > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                              : static_cast<int32_t>(r);
}

int32_t ClampTo(int32_t v, int32_t limit) {
    // Negated in 64 bits because the smallest int32 has no positive counterpart.
    const int64_t lo = -int64_t(limit), hi = limit;
    int64_t r = v;
    if (r < lo) r = lo;
    if (r > hi) r = hi;
    return static_cast<int32_t>(r);
}
