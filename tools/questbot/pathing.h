#pragma once
// Finding the hero's way across a level: points 8 pixels apart, anchored at
// the goal, where the hero's feet box stands free of walls and its body free
// of people and warps; steps to the eight neighbours, a diagonal only where both of
// its sides are free too, so the way never cuts a corner.
#include "world/map.h"
#include "world/object.h"

#include <vector>

struct Spot {
    int32_t x = 0, y = 0;
};

struct Box {
    int32_t x = 0, y = 0, w = 0, h = 0;  // centre and size, as objects keep them
};

// The points to walk through from `from` to `to`, the goal last; empty when
// no way leads there.
std::vector<Spot> FindWay(const tlevel& level, const TClipRect& feet, const std::vector<Box>& people, Spot from, Spot to);
