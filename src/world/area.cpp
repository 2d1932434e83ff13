#include "world/area.h"

#include <cstdint>
#include <cstdlib>

void SetBoxFromArea(tobj& o, const TClipRect& area) {
    // Worked in 64 bits and wrapped back, so that no area a script can write
    // overflows.
    o.w = static_cast<int32_t>(std::llabs(int64_t{area.right} - area.left));
    o.h = static_cast<int32_t>(std::llabs(int64_t{area.bottom} - area.top));
    o.x = static_cast<int32_t>(int64_t{area.left} + (o.w >> 1));
    o.y = static_cast<int32_t>(int64_t{area.top} + (o.h >> 1));
}
