#include "monsters/path_grid.h"

#include "world/shapes.h"
#include "world/tiles.h"

#include <algorithm>
#include <array>
#include <limits>

// The flood is a depth-first relaxation from the goal's cell: a cell is
// entered again whenever a shorter distance reaches it, so the distances end
// up the shortest ones over the passable cells. Which cells are passable
// depends on the order of the flood, because a cell is tested once, on its
// first visit, with a walk box cut to fit the neighbours reached by then.
// This follows that order exactly, visit for visit, with a work list in
// place of recursion, and a padded copy of the grid whose border reads as
// outside.
//
// Most of the flood's visits lower distances that are already known. Once no
// unvisited cell borders a cell that spreads, no further cell can ever be
// tested, and what is left of the flood can only lower the distances to the
// shortest ones over the cells reached: a breadth-first pass gives those at
// once, and the flood stops there. On open ground (every cell of the grid,
// with every cut of its box, on open tiles inside the map) no test can fail
// and the order of the visits does not matter at all: the breadth-first pass
// alone gives each cell its shortest distance from the goal (the monster's
// cell passing none on), entering the cells within 251 of it.

namespace {

// The monster's walk box at (x, y), where each side whose neighbour is
// reached begins instead where that neighbour's box ends on this side: the monster
// comes from there, so only what it sweeps beyond that box needs to be free.
// A box cut to nothing stands anywhere.
bool Passable(int64_t x, int64_t y, int64_t cellsize, const TClipRect& clip, bool right, bool left, bool below,
              bool above, const TMapp& level) {
    const int64_t bl = left ? clip.right - cellsize : clip.left;
    const int64_t br = right ? clip.left + cellsize : clip.right;
    const int64_t bt = above ? clip.bottom - cellsize : clip.top;
    const int64_t bb = below ? clip.top + cellsize : clip.bottom;
    if (!(bt < bb && bl < br)) return true;
    // The walk test only adds the box to the position: it is given the box in
    // level pixels. A box reaching this far lies partly outside any map.
    constexpr int64_t Far = int64_t(1) << 30;
    const int64_t edges[4] = {x + bl, y + bt, x + br, y + bb};
    for (int64_t e : edges)
        if (e < -Far || e > Far) return false;
    const TClipRect box{static_cast<int32_t>(edges[0]), static_cast<int32_t>(edges[1]), static_cast<int32_t>(edges[2]),
                        static_cast<int32_t>(edges[3])};
    return WalkTest(0, 0, box, level) == WalkFree;
}

struct Frame {
    int32_t cell;  // the cell spreading
    int32_t d;     // the distance it hands on
    int32_t next;  // the neighbour it visits next: 0 left, 1 right, 2 above, 3 below
};

} // namespace

void tgrid::SetSize(int32_t n) {
    side = std::clamp(n, 1, GridMaxSide);
    cells.assign(static_cast<size_t>(side) * side, GridUnseen);
}

uint8_t tgrid::Cell(int32_t c, int32_t r) const {
    if (c < 0 || r < 0 || c >= side || r >= side) return GridOutside;
    return cells[static_cast<size_t>(c + r * side)];
}

void tgrid::SetCell(int32_t c, int32_t r, uint8_t v) {
    if (c < 0 || r < 0 || c >= side || r >= side) return;
    cells[static_cast<size_t>(c + r * side)] = v;
}

bool tgrid::FindPath(TGridPoint start, TGridPoint goal, TPath& path, const TMapp& level, int32_t speed,
                     const TClipRect& clip) {
    if (speed == 0) return false;  // cells of no size
    const int64_t cellsize = 4 * int64_t(speed);
    const int32_t e = (side + 5) / 6;
    const int64_t dcol = (int64_t(goal.x) - start.x) / cellsize;
    const int64_t drow = (int64_t(goal.y) - start.y) / cellsize;
    startcol = dcol > 0 ? e : side - e - 1;
    startrow = drow > 0 ? e : side - e - 1;
    const int64_t goalcol = startcol + dcol, goalrow = startrow + drow;
    const bool sameCell = dcol == 0 && drow == 0;
    if (!sameCell && (goalcol < 0 || goalrow < 0 || goalcol >= side || goalrow >= side)) return false;

    std::fill(cells.begin(), cells.end(), GridUnseen);
    SetCell(static_cast<int32_t>(goalcol), static_cast<int32_t>(goalrow), 0);
    SetCell(startcol, startrow, GridStart);
    Flood(static_cast<int32_t>(goalcol), static_cast<int32_t>(goalrow), goal, cellsize, level, clip);
    if (Cell(startcol, startrow) >= GridStart) return false;
    path.fill(0);
    WalkBack(path);
    return true;
}

namespace {

// Is the tile number open everywhere (no shape test can fail on it)?
bool OpenTile(int32_t t) { return t >= 1023 || (t >= 0 && TileTable[size_t(t)].shape == 1); }

// Whether every cell of a grid of `side` cells, the first centred on (x, y),
// passes with every cut of its box: the box that holds them all lies inside
// the map, on open tiles only.
bool OpenGround(int64_t x, int64_t y, int32_t side, int64_t cellsize, const TClipRect& clip, const TMapp& level) {
    const int64_t left = x + std::min<int64_t>(clip.left, clip.right - cellsize);
    const int64_t right = x + (side - 1) * cellsize + std::max<int64_t>(clip.right, clip.left + cellsize);
    const int64_t top = y + std::min<int64_t>(clip.top, clip.bottom - cellsize);
    const int64_t bottom = y + (side - 1) * cellsize + std::max<int64_t>(clip.bottom, clip.top + cellsize);
    if (left < 0 || top < 0 || right >= int64_t(level.cols) * 32 || bottom >= int64_t(level.rows) * 32) return false;
    for (int64_t r = top >> 5; r <= bottom >> 5; ++r)
        for (int64_t c = left >> 5; c <= right >> 5; ++c)
            if (!OpenTile(level.base[size_t(c + r * level.cols)])) return false;
    return true;
}

} // namespace

void tgrid::Flood(int32_t goalcol, int32_t goalrow, TGridPoint goal, int64_t cellsize, const TMapp& level,
                  const TClipRect& clip) {
    // Only a grid of one cell puts the monster (and a goal in its cell)
    // outside: nothing is reached then.
    if (goalcol < 0 || goalrow < 0 || goalcol >= side || goalrow >= side) return;

    const int32_t W = side + 2;
    std::vector<uint8_t> v(static_cast<size_t>(W) * W, GridOutside);
    for (int32_t r = 0; r < side; ++r)
        std::copy_n(cells.begin() + r * side, side, v.begin() + (r + 1) * W + 1);
    auto at = [W](int32_t c, int32_t r) { return (c + 1) + (r + 1) * W; };
    const int32_t step[4] = {-1, 1, -W, W};  // left, right, above, below: the flood's order
    const int32_t goalCell = at(goalcol, goalrow), startCell = at(startcol, startrow);

    // On open ground every cell passes whichever neighbours are reached, and
    // none needs its walk test; elsewhere every cell has its test.
    const bool open = OpenGround(goal.x - goalcol * cellsize, goal.y - goalrow * cellsize, side, cellsize, clip, level);

    // For each unvisited cell, how many spreading cells border it; `frontier`
    // counts the unvisited cells that some spreading cell borders.
    std::vector<uint8_t> borders(v.size(), 0);
    int32_t frontier = 0;
    auto spreads = [&](int32_t i) {
        for (int32_t k = 0; k < 4; ++k)
            if (v[i + step[k]] == GridUnseen && borders[i + step[k]]++ == 0) ++frontier;
    };
    auto firstVisit = [&](int32_t i, int32_t d) {
        if (borders[i]) --frontier;
        const int32_t c = i % W - 1, r = i / W - 1;
        const int64_t x = goal.x + (c - int64_t(goalcol)) * cellsize;
        const int64_t y = goal.y + (r - int64_t(goalrow)) * cellsize;
        const bool ok = Passable(x, y, cellsize, clip, v[i + 1] < GridUnseen, v[i - 1] < GridUnseen,
                                 v[i + W] < GridUnseen, v[i - W] < GridUnseen, level);
        v[i] = ok ? static_cast<uint8_t>(d) : GridBlocked;
        return ok;
    };

    // The flood: Spread(goal, 1) with the visits of every cell in the order
    // left, right, above, below, and a cell that takes a distance spreading on
    // at once (unless it is the monster's cell). Distances never pass 251: a
    // spread of d + 1 comes only from a cell holding d, and an unvisited cell
    // is entered only with 251 or less, so the work list never holds more
    // than 252 frames.
    std::array<Frame, GridFarthest + 2> stack;
    size_t depth = 0;
    int32_t cell = goalCell, d = 1, next = 0;  // the frame spreading now
    uint8_t* const cells_ = v.data();
    spreads(goalCell);
    bool cutShort = open;
    while (!cutShort) {
        if (next == 4) {
            if (depth == 0) break;
            const Frame& up = stack[--depth];
            cell = up.cell, d = up.d, next = up.next;
            continue;
        }
        const int32_t n = cell + step[next++];
        const uint8_t value = cells_[n];
        if (d >= value) continue;  // not shorter (and every marker is above any distance)
        if (value < GridUnseen) {  // a shorter way to a reached cell, or to the monster's
            cells_[n] = static_cast<uint8_t>(d);
        } else if (value == GridUnseen && d <= GridFarthest) {
            const bool entered = firstVisit(n, d);
            if (entered && n != startCell) spreads(n);
            if (frontier == 0) {
                cutShort = true;
                break;
            }
            if (!entered) continue;
        } else {
            continue;  // blocked or outside, or too far to enter yet
        }
        if (n != startCell) {
            stack[depth++] = Frame{cell, d, next};
            cell = n, d = d + 1, next = 0;
        }
    }

    if (cutShort) {
        // Which cells are passable is settled: the rest of the flood, at once.
        // Cells are taken in order of distance; the monster's cell passes
        // none on, and an unvisited cell is entered only within 251.
        constexpr int32_t None = std::numeric_limits<int32_t>::max();
        std::vector<int32_t> dist(v.size(), None);
        std::vector<int32_t> queue;
        queue.reserve(static_cast<size_t>(side) * side);
        dist[goalCell] = 0;
        queue.push_back(goalCell);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t i = queue[head];
            if (i == startCell && i != goalCell) continue;
            const int32_t e = dist[i] + 1;
            if (e > GridFarthest) break;  // the rest are as far or further
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t n = i + step[k];
                if (dist[n] != None || v[n] >= GridBlocked) continue;  // seen, blocked or outside
                // Unvisited cells are entered only on open ground; elsewhere
                // they are those that no spreading cell will ever look at.
                if (v[n] == GridUnseen && !open) continue;
                dist[n] = e;
                queue.push_back(n);
            }
        }
        for (int32_t i : queue)
            if (i != goalCell) v[i] = static_cast<uint8_t>(std::min<int32_t>(v[i], dist[i]));
        if (goalCell == startCell) {
            // The monster stands in the goal's cell: the start marker took the
            // goal's 0, and the cell gets its distance through a neighbour.
            int32_t best = GridStart;
            for (int32_t k = 0; k < 4; ++k)
                if (v[goalCell + step[k]] < GridStart) best = std::min<int32_t>(best, v[goalCell + step[k]] + 1);
            v[goalCell] = static_cast<uint8_t>(best);
        }
    }

    for (int32_t r = 0; r < side; ++r)
        std::copy_n(v.begin() + (r + 1) * W + 1, side, cells.begin() + r * side);
}

void tgrid::WalkBack(TPath& path) const {
    int32_t c = startcol, r = startrow;
    int32_t i = Cell(c, r);
    // Each entry one cell downhill, looking right, left, down, up; where no
    // neighbour holds the next distance the entry stays 0 and the walk waits.
    for (int32_t k = 1; i != 0 && k <= PathLength; ++k) {
        --i;
        uint8_t code = 0;
        if (Cell(c + 1, r) == i) code = PathRight, ++c;
        else if (Cell(c - 1, r) == i) code = PathLeft, --c;
        else if (Cell(c, r + 1) == i) code = PathDown, ++r;
        else if (Cell(c, r - 1) == i) code = PathUp, --r;
        path[static_cast<size_t>(k - 1)] = code;
    }
}
