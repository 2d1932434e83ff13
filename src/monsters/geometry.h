#pragma once
// Directions and distances of the monsters' rules.
#include "world/object.h"

#include <cstdint>

// Facings: 0 down, 1 right, 2 up, 3 left.
inline constexpr int32_t FacingDown = 0, FacingRight = 1, FacingUp = 2, FacingLeft = 3;

// The facing of a movement (dx, dy): vertical only when |dy| > |dx|, so ties
// and the still vector (0, 0) face sideways, right when dx >= 0.
int32_t DirOf(int32_t dx, int32_t dy);

// The distance of two points, the integer square root (rounded down) of
// dx² + dy².
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The distance of two objects' centres.
inline int32_t Distance(const tobj& a, const tobj& b) { return Distance(a.x, a.y, b.x, b.y); }

// -1, 0 or 1.
inline int32_t Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// v moved by d, kept inside the 32-bit range like every position (only a
// monster whose numbers lie far beyond any level ever gets there).
inline int32_t Moved(int32_t v, int64_t d) { return ClampToInt32(v + d); }

// v held to -limit ... limit, the lower bound applied first.
int32_t ClampTo(int32_t v, int32_t limit);
