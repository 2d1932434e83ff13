#pragma once
// The path grid of a chasing monster (tgrid): a square of side × side cells
// laid over the level around the monster and its goal. A search fills the
// grid with distances from the goal's cell by a flood that tests, cell by
// cell, whether the monster's walk box would stand free there, and reads a
// path back from the monster's cell downhill to the goal, one direction code
// a cell.
//
// The cell size is 4 × the monster's speed; the grid is anchored at the goal,
// and the monster's cell lies e = (side + 5) div 6 cells in from the edge away
// from the goal.
#include "world/map.h"
#include "world/object.h"

#include <array>
#include <cstdint>
#include <vector>

// Cell values: a distance 0 .. 251 from the goal, or one of these.
inline constexpr uint8_t GridStart = 252;    // the monster's cell, not yet reached
inline constexpr uint8_t GridUnseen = 253;   // not visited
inline constexpr uint8_t GridBlocked = 254;  // visited and blocked
inline constexpr uint8_t GridOutside = 255;  // what Cell answers outside the grid
inline constexpr uint8_t GridFarthest = 251; // the greatest distance the flood gives

// Direction codes of a path (as on a numeric keypad).
inline constexpr uint8_t PathDown = 2, PathLeft = 4, PathRight = 6, PathUp = 8;
inline constexpr int32_t PathLength = 64;
using TPath = std::array<uint8_t, PathLength>;  // path step k (from 1) is element k - 1

inline constexpr int32_t GridMaxSide = 45;

struct TGridPoint {
    int32_t x = 0, y = 0;
};

class tgrid {
public:
    // side := n held to 1 .. 45; the cells are made anew.
    void SetSize(int32_t n);
    uint8_t Cell(int32_t c, int32_t r) const;           // 255 outside
    void SetCell(int32_t c, int32_t r, uint8_t v);      // nothing outside
    // Searches from the monster at `start` to `goal` (level pixels) over the
    // walk tests of `clip` on `level`. True when a path was found; then path
    // holds its first 64 codes, 0 past its end. A speed of 0 finds nothing.
    bool FindPath(TGridPoint start, TGridPoint goal, TPath& path, const TMapp& level, int32_t speed,
                  const TClipRect& clip);

    std::vector<uint8_t> cells;  // cell (c, r) at c + r × side
    int32_t side = 0;
    int32_t startcol = 0, startrow = 0;

private:
    void Flood(int32_t goalcol, int32_t goalrow, TGridPoint goal, int64_t cellsize, const TMapp& level,
               const TClipRect& clip);
    void WalkBack(TPath& path) const;
};
