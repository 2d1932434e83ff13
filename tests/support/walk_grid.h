#pragma once
// The places a hero can stand on in a level, on a lattice 4 pixels apart
// (a step of walking), each joined to its four neighbours: which places are
// connected, and what blocking a box of the level cuts apart. Boxes are
// given as a field's edges (left, top, right, bottom) in level pixels.
#include "world/map.h"
#include "world/object.h"

#include <vector>

class WalkGrid {
public:
    // `feet` is the hero's walk box, `body` its hit box size; the hero may
    // not stand where its hit box overlaps one of `obstacles` (people).
    WalkGrid(const tlevel& level, const TClipRect& feet, int32_t bodyW, int32_t bodyH,
             const std::vector<TClipRect>& obstacles);

    // The places where the hero's hit box overlaps the box.
    std::vector<int> Touching(const TClipRect& box) const;
    // A label for every place, equal for places connected by walking; the
    // places whose centre lies inside `blocked` (if any) are left out (-1).
    std::vector<int> Components(const TClipRect* blocked) const;
    bool Free(int place) const { return free_[static_cast<size_t>(place)]; }

private:
    int32_t cols_ = 0, rows_ = 0, bodyW_ = 0, bodyH_ = 0;
    std::vector<bool> free_;
};
