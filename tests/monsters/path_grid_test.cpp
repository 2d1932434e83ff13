// The path grid: worked examples, and the search checked against a
// plain transcription of the flood (recursive, visit for visit) on random
// levels.
#include "monsters/path_grid.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/shapes.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Tile 1 is open ground, tile 2 a wall, tiles 3 to 10 open on one part of the
// cell only (shapes 2 to 9), so that the shortened boxes of the flood matter.
class PathGrid : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTiles();
        TileTable[1].shape = 1;
        for (int t = 3; t <= 10; ++t) TileTable[t].shape = uint8_t(t - 1);
    }
    void TearDown() override { ClearTiles(); }

    static std::unique_ptr<tlevel> Level(uint16_t cols, uint16_t rows, const std::vector<uint16_t>& base = {}) {
        MapLayers m;
        m.cols = cols;
        m.rows = rows;
        m.base = base.empty() ? std::vector<uint16_t>(size_t(cols) * rows, 1) : base;
        m.overlay.assign(size_t(cols) * rows, 0);
        return std::make_unique<tlevel>(32, 32, EncodeMap(m));
    }
    static std::vector<uint8_t> Codes(const TPath& p, size_t n) { return {p.begin(), p.begin() + long(n)}; }
};

constexpr TClipRect SmallClip{-6, -6, 6, 6};

// ----- the flood written plainly, recursion and all -----

struct PlainGrid {
    int32_t side = 0, startcol = 0, startrow = 0;
    std::vector<uint8_t> cells;
    const tlevel* level = nullptr;
    TClipRect clip;
    int32_t cellsize = 0;

    uint8_t Cell(int32_t c, int32_t r) const {
        return c < 0 || r < 0 || c >= side || r >= side ? 255 : cells[size_t(c + r * side)];
    }
    void SetCell(int32_t c, int32_t r, uint8_t v) {
        if (c >= 0 && r >= 0 && c < side && r < side) cells[size_t(c + r * side)] = v;
    }
    bool Passable(int32_t x, int32_t y, int32_t c, int32_t r) const {
        TClipRect box = clip;
        if (Cell(c + 1, r) < 253) box.right = clip.left + cellsize;
        if (Cell(c - 1, r) < 253) box.left = clip.right - cellsize;
        if (Cell(c, r + 1) < 253) box.bottom = clip.top + cellsize;
        if (Cell(c, r - 1) < 253) box.top = clip.bottom - cellsize;
        if (box.top < box.bottom && box.left < box.right) return WalkTest(x, y, box, *level) == 1;
        return true;
    }
    void Spread(int32_t x, int32_t y, int32_t c, int32_t r, int32_t d) {
        Visit(x - cellsize, y, c - 1, r, d);
        Visit(x + cellsize, y, c + 1, r, d);
        Visit(x, y - cellsize, c, r - 1, d);
        Visit(x, y + cellsize, c, r + 1, d);
    }
    void Visit(int32_t x, int32_t y, int32_t c, int32_t r, int32_t d) {
        const int32_t v = Cell(c, r);
        const bool start = c == startcol && r == startrow;
        if (v >= 254) return;
        if (v == 253) {
            if (d > 251) return;  // distances stop below the markers
            if (Passable(x, y, c, r)) {
                SetCell(c, r, uint8_t(d));
                if (!start) Spread(x, y, c, r, d + 1);
            } else {
                SetCell(c, r, 254);
            }
            return;
        }
        if (d < v) {
            SetCell(c, r, uint8_t(d));
            if (!start) Spread(x, y, c, r, d + 1);
        }
    }
    bool FindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, TPath& path, int32_t speed) {
        cellsize = 4 * speed;
        const int32_t e = (side + 5) / 6;
        const int32_t dcol = (gx - sx) / cellsize, drow = (gy - sy) / cellsize;
        startcol = dcol > 0 ? e : side - e - 1;
        startrow = drow > 0 ? e : side - e - 1;
        const int32_t gc = startcol + dcol, gr = startrow + drow;
        if ((gc != startcol || gr != startrow) && (gc < 0 || gr < 0 || gc >= side || gr >= side)) return false;
        cells.assign(size_t(side) * side, 253);
        SetCell(gc, gr, 0);
        SetCell(startcol, startrow, 252);
        Spread(gx, gy, gc, gr, 1);
        if (Cell(startcol, startrow) >= 252) return false;
        path.fill(0);
        int32_t c = startcol, r = startrow, i = Cell(c, r), k = 0;
        while (i != 0) {
            --i;
            ++k;
            uint8_t code = 0;
            if (Cell(c + 1, r) == i) code = 6, ++c;
            else if (Cell(c - 1, r) == i) code = 4, --c;
            else if (Cell(c, r + 1) == i) code = 2, ++r;
            else if (Cell(c, r - 1) == i) code = 8, --r;
            if (k <= 64) path[size_t(k - 1)] = code;
        }
        return true;
    }
};

} // namespace

TEST_F(PathGrid, SizeIsHeldToOneToFortyFiveAndOutsideReads255) {
    tgrid g;
    g.SetSize(100);
    EXPECT_EQ(g.side, 45);
    EXPECT_EQ(g.cells.size(), 45u * 45u);
    g.SetSize(0);
    EXPECT_EQ(g.side, 1);
    g.SetSize(20);
    g.SetCell(3, 4, 17);
    g.SetCell(20, 0, 9);  // outside: nothing
    EXPECT_EQ(g.Cell(3, 4), 17);
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {20, 0}, {0, 20}}) EXPECT_EQ(g.Cell(c, r), 255);
}

TEST_F(PathGrid, OpenGroundExamples) {
    auto level = Level(40, 40);
    tgrid g;
    g.SetSize(20);
    TPath path;
    // Speed 2 makes cells of 8 pixels: 40 pixels right is five cells right.
    ASSERT_TRUE(g.FindPath({400, 400}, {440, 400}, path, *level, 2, SmallClip));
    EXPECT_EQ(Codes(path, 6), (std::vector<uint8_t>{6, 6, 6, 6, 6, 0}));
    EXPECT_EQ(g.startcol, 4);  // e = 25 div 6 = 4 in from the left, the goal lying right
    EXPECT_EQ(g.startrow, 15); // and 20 - 4 - 1 from the top, the goal in the same row
    // 16 right and 16 down: right before down.
    ASSERT_TRUE(g.FindPath({400, 400}, {416, 416}, path, *level, 2, SmallClip));
    EXPECT_EQ(Codes(path, 5), (std::vector<uint8_t>{6, 6, 2, 2, 0}));
    // In the same cell: the start marker took the goal's 0, the cell gets 2
    // through a neighbour, and the path is one step there and a 0.
    ASSERT_TRUE(g.FindPath({400, 400}, {403, 405}, path, *level, 2, SmallClip));
    EXPECT_EQ(g.Cell(g.startcol, g.startrow), 2);
    EXPECT_EQ(Codes(path, 3), (std::vector<uint8_t>{6, 0, 0}));
    // Speed 0 has cells of no size: no path.
    EXPECT_FALSE(g.FindPath({400, 400}, {440, 400}, path, *level, 0, SmallClip));
    // Side 45 puts the start 8 cells in: a goal 37 cells right is off the grid.
    g.SetSize(45);
    EXPECT_TRUE(g.FindPath({100, 100}, {100 + 36 * 8, 100}, path, *level, 2, SmallClip));
    EXPECT_EQ(g.startcol, 8);
    EXPECT_FALSE(g.FindPath({100, 100}, {100 + 37 * 8, 100}, path, *level, 2, SmallClip));
    EXPECT_TRUE(g.FindPath({1000, 100}, {1000 - 36 * 8, 100}, path, *level, 2, SmallClip));
    EXPECT_EQ(g.startcol, 36);
    // A grid of one cell puts the monster outside it: never a path.
    g.SetSize(1);
    EXPECT_FALSE(g.FindPath({400, 400}, {403, 403}, path, *level, 2, SmallClip));
}

TEST_F(PathGrid, AWallIsWalkedAroundAndAWalledOffGoalHasNoPath) {
    // A wall of tile 2 across column 12, rows 5 to 14; the monster west of it.
    std::vector<uint16_t> base(size_t(30) * 30, 1);
    for (int r = 5; r <= 14; ++r) base[size_t(12 + r * 30)] = 2;
    auto level = Level(30, 30, base);
    tgrid g;
    g.SetSize(30);
    TPath path;
    ASSERT_TRUE(g.FindPath({10 * 32 + 16, 10 * 32 + 16}, {15 * 32 + 16, 10 * 32 + 16}, path, *level, 4, SmallClip));
    int32_t x = 10 * 32 + 16, y = 10 * 32 + 16;
    for (uint8_t code : path) {
        x += code == 6 ? 16 : code == 4 ? -16 : 0;
        y += code == 2 ? 16 : code == 8 ? -16 : 0;
        EXPECT_EQ(WalkTest(x, y, SmallClip, *level), WalkFree) << "the path goes through the wall at " << x << ", " << y;
    }
    EXPECT_EQ(x, 15 * 32 + 16);
    EXPECT_EQ(y, 10 * 32 + 16);

    // The goal in a closed room.
    for (int c = 14; c <= 18; ++c) base[size_t(c + 8 * 30)] = base[size_t(c + 12 * 30)] = 2;
    for (int r = 8; r <= 12; ++r) base[size_t(14 + r * 30)] = base[size_t(18 + r * 30)] = 2;
    auto closed = Level(30, 30, base);
    EXPECT_FALSE(g.FindPath({5 * 32, 10 * 32}, {16 * 32 + 16, 10 * 32 + 16}, path, *closed, 4, SmallClip));
    EXPECT_EQ(g.Cell(g.startcol, g.startrow), 252);
}

TEST_F(PathGrid, ALongWindingPathKeepsItsFirst64Steps) {
    // Corridors along the even rows; the walls between them open at column
    // 43 and column 10 in turn.
    const uint16_t n = 45;
    std::vector<uint16_t> base(size_t(n) * n, 1);
    for (int r = 1; r < n; r += 2)
        for (int c = 0; c < n; ++c)
            if (c != ((r / 2) % 2 ? 10 : 43)) base[size_t(c + r * n)] = 2;
    auto level = Level(n, n, base);
    tgrid g;
    g.SetSize(45);
    TPath path;
    // Speed 8 makes cells of one tile. The monster in the top corridor, the
    // goal four corridors down: 140 cells of way.
    ASSERT_TRUE(g.FindPath({40 * 32 + 16, 16}, {40 * 32 + 16, 8 * 32 + 16}, path, *level, 8, SmallClip));
    EXPECT_EQ(g.Cell(g.startcol, g.startrow), 140);
    EXPECT_EQ(Codes(path, 6), (std::vector<uint8_t>{6, 6, 6, 2, 2, 4}));
    for (uint8_t code : path) EXPECT_NE(code, 0);
}

TEST_F(PathGrid, SearchGivesTheFloodsOwnCellsDistancesAndPathOnRandomLevels) {
    std::mt19937 rng(2024);
    const uint16_t cols = 60, rows = 60;
    int found = 0;
    for (int trial = 0; trial < 600; ++trial) {
        // Open ground with walls and part-open cells, denser in some trials;
        // in every third one only a few, so that the cells left to test run
        // out half way through the flood.
        const bool few = trial % 3 == 1;
        const int walls = int(rng() % (few ? 3 : 40)), parts = int(rng() % (few ? 3 : 30));
        std::vector<uint16_t> base(size_t(cols) * rows);
        for (uint16_t& t : base) {
            const int roll = int(rng() % 100);
            t = roll < walls ? 2 : roll < walls + parts ? uint16_t(3 + rng() % 8) : 1;
        }
        auto level = Level(cols, rows, base);
        const int32_t side = trial % 7 == 0 ? 45 : 1 + int32_t(rng() % 45);
        const int32_t speed = 1 + int32_t(rng() % 6);
        const int32_t cw = 2 + int32_t(rng() % 14), ch = 2 + int32_t(rng() % 14);
        const TClipRect clip{-cw, -ch, cw + int32_t(rng() % 5), ch + int32_t(rng() % 5)};
        const int32_t sx = 100 + int32_t(rng() % 1700), sy = 100 + int32_t(rng() % 1700);
        const int32_t reach = 4 * speed * side;
        const int32_t gx = sx + int32_t(rng() % uint32_t(2 * reach + 1)) - reach;
        const int32_t gy = sy + int32_t(rng() % uint32_t(2 * reach + 1)) - reach;

        tgrid g;
        g.SetSize(side);
        PlainGrid plain;
        plain.side = side;
        plain.level = level.get();
        plain.clip = clip;
        TPath fast{}, slow{};
        const bool a = g.FindPath({sx, sy}, {gx, gy}, fast, *level, speed, clip);
        const bool b = plain.FindPath(sx, sy, gx, gy, slow, speed);
        ASSERT_EQ(a, b) << "trial " << trial;
        found += a;
        if (!plain.cells.empty()) {
            ASSERT_EQ(g.cells, plain.cells) << "trial " << trial;
        }
        ASSERT_EQ(g.startcol, plain.startcol);
        ASSERT_EQ(g.startrow, plain.startrow);
        if (a) {
            ASSERT_EQ(fast, slow) << "trial " << trial;
        }
    }
    EXPECT_GT(found, 100) << "enough of the searches find a path to compare";
}
