#pragma once
// The game's geometry is 32-bit. Sums and differences that can leave the
// 32-bit range (far-out positions from data, absurd sizes) are worked out in
// 64 bits and clamped where they are stored; inside the range nothing changes.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// v += by, kept inside the range.
inline void AddClamped(int32_t& v, int64_t by) { v = ClampToInt32(v + by); }
