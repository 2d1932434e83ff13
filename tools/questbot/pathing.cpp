/*
 * Searches breadth-first over a lattice of points laid out from the goal, so the way ends exactly
 * on it. Each point is tested against walls and people only when the search first asks, and the
 * answer is kept for that call. Links back from the goal then give the way, which has the fewest
 * steps, a diagonal counting as one.
 */
#include "pathing.h"

#include "world/shapes.h"

#include <cstdlib>
#include <queue>

namespace {

constexpr int32_t Pitch = 8;
constexpr int32_t HeroW = 16, HeroH = 30;  // the hero's hit box, which people stop

struct Grid {
    const tlevel& level;
    const TClipRect& feet;
    const std::vector<Box>& people;
    Spot origin;  // the goal: every point is origin + Pitch * (i, j)
    int32_t i0, j0, cols, rows;

    bool Inside(int32_t i, int32_t j) const { return i >= 0 && j >= 0 && i < cols && j < rows; }
    Spot At(int32_t i, int32_t j) const { return {origin.x + (i + i0) * Pitch, origin.y + (j + j0) * Pitch}; }
    bool Free(int32_t i, int32_t j) const {
        const Spot s = At(i, j);
        if (WalkTest(s.x, s.y, feet, level) != WalkFree) return false;
        // Distances are doubled to avoid halving odd sizes; boxes that just touch block too: for
        // one 16 wide, 16 pixels between centres.
        for (const Box& p : people)
            if (std::abs(s.x - p.x) * 2 <= HeroW + p.w && std::abs(s.y - p.y) * 2 <= HeroH + p.h) return false;
        return true;
    }
};

} // namespace

std::vector<Spot> FindWay(const tlevel& level, const TClipRect& feet, const std::vector<Box>& people, Spot from, Spot to) {
    // the lattice covers the map: i0, j0 are the (negative) steps from the
    // goal to the map's top-left corner
    const int32_t i0 = -(to.x / Pitch), j0 = -(to.y / Pitch);
    // With to.x 100 and pixw 640, i0 is -12 and cols 67 + 12 + 1 = 80, so x runs from 4 to 636.
    Grid g{level, feet, people, to, i0, j0, (level.pixw - to.x) / Pitch - i0 + 1, (level.pixh - to.y) / Pitch - j0 + 1};
    const int32_t n = g.cols * g.rows;
    std::vector<int8_t> known(size_t(n), -1);  // -1 unknown, 0 blocked, 1 free
    auto free = [&](int32_t i, int32_t j) {
        int8_t& k = known[size_t(i + j * g.cols)];
        if (k < 0) k = g.Free(i, j) ? 1 : 0;
        return k == 1;
    };
    // start from the free points around the hero, nearest first
    std::vector<int32_t> came(size_t(n), -2);
    std::queue<int32_t> open;
    const int32_t hi = (from.x - to.x) / Pitch - i0, hj = (from.y - to.y) / Pitch - j0;
    for (int32_t dj = -1; dj <= 1; ++dj)
        for (int32_t di = -1; di <= 1; ++di) {
            const int32_t i = hi + di, j = hj + dj;
            if (!g.Inside(i, j) || !free(i, j)) continue;
            // In came, -2 is unreached, -1 a start, anything else the index of the point before.
            came[size_t(i + j * g.cols)] = -1;
            open.push(i + j * g.cols);
        }
    const int32_t goal = -i0 + -j0 * g.cols;
    while (!open.empty()) {
        const int32_t c = open.front();
        open.pop();
        if (c == goal) break;
        const int32_t ci = c % g.cols, cj = c / g.cols;
        for (int32_t dj = -1; dj <= 1; ++dj)
            for (int32_t di = -1; di <= 1; ++di) {
                if (!di && !dj) continue;
                const int32_t i = ci + di, j = cj + dj;
                if (!g.Inside(i, j) || came[size_t(i + j * g.cols)] != -2 || !free(i, j)) continue;
                // Both side points lie inside, since i and j were checked above.
                if (di && dj && !(free(ci + di, cj) && free(ci, cj + dj))) continue;
                came[size_t(i + j * g.cols)] = c;
                open.push(i + j * g.cols);
            }
    }
    std::vector<Spot> way;
    // Inside must come first: a goal off the map has no valid index into came.
    if (!g.Inside(-i0, -j0) || came[size_t(goal)] == -2) return way;
    // Stops at the -1 of a start point.
    for (int32_t c = goal; c >= 0; c = came[size_t(c)]) way.insert(way.begin(), g.At(c % g.cols, c / g.cols));
    return way;
}
