#pragma once
// Collision: the 29 cell shapes and the walk test of a box against the base
// layer of a map.
#include "world/object.h"

#include <array>
#include <cstdint>

class TMapp;

// (a, b) is a point inside a cell, 0..31 from its top-left corner; a shape's
// test is true where the point is passable.
using TShapeTest = bool (*)(int32_t a, int32_t b);
inline constexpr int32_t ShapeCount = 29;
extern const std::array<TShapeTest, ShapeCount> ShapeTests;

// Is (a, b) passable in a cell of this shape? A shape byte with no test
// (above 28) blocks everywhere, like shape 0.
bool ShapePasses(uint8_t shape, int32_t a, int32_t b);

// The cell of a pixel coordinate: an unsigned shift by 5, so that a negative
// coordinate is a cell far outside every map; so is one beyond the 32-bit
// range (a point worked out for a hero far out).
inline int32_t CellOf(int64_t pixel) {
    if (pixel < INT32_MIN || pixel > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(pixel)) >> 5);
}

inline constexpr uint8_t WalkFree = 1;     // the box touches nothing solid
inline constexpr uint8_t WalkOutside = 29; // part of the box is outside the map

// Tests points every 8 pixels along the box's outline (top edge left to
// right, right edge down, bottom edge right to left, left edge up). Returns
// WalkFree, WalkOutside, or the shape of the first blocking cell met (0 for
// shape bytes above 28).
uint8_t WalkTest(int32_t x, int32_t y, const TClipRect& clip, const TMapp& map);
