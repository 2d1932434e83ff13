/*
 * Lays a lattice of points over a level and answers two questions about it: which points a body
 * touches a box from, and which points connect by walking. The constructor tests each point once
 * against the level and the obstacles and keeps the result in free_. Both queries read that table,
 * so a level changed later needs a new grid.
 */
#include "support/walk_grid.h"

#include "world/shapes.h"

#include <deque>

namespace {

// Column c and row r stand for pixel (c * 4, r * 4), so place (3, 2) is pixel (12, 8).
constexpr int32_t Pitch = 4;

// The box is centred on (x, y) and edges that just meet count as overlapping. Halves round down: a
// width of 15 reaches 7 pixels to each side.
bool Overlap(int32_t x, int32_t y, int32_t w, int32_t h, const TClipRect& b) {
    return x - w / 2 <= b.right && x + w / 2 >= b.left && y - h / 2 <= b.bottom && y + h / 2 >= b.top;
}

} // namespace

WalkGrid::WalkGrid(const tlevel& level, const TClipRect& feet, int32_t bodyW, int32_t bodyH,
                   const std::vector<TClipRect>& obstacles)
    : cols_(level.pixw / Pitch), rows_(level.pixh / Pitch), bodyW_(bodyW), bodyH_(bodyH) {
    // Places are numbered row by row as c + r * cols_, the index that Touching returns and
    // Components labels.
    free_.assign(static_cast<size_t>(cols_ * rows_), false);
    for (int32_t r = 0; r < rows_; ++r) {
        for (int32_t c = 0; c < cols_; ++c) {
            const int32_t x = c * Pitch, y = r * Pitch;
            bool ok = WalkTest(x, y, feet, level) == WalkFree;
            for (const TClipRect& o : obstacles) ok = ok && !Overlap(x, y, bodyW, bodyH, o);
            free_[static_cast<size_t>(c + r * cols_)] = ok;
        }
    }
}

std::vector<int> WalkGrid::Touching(const TClipRect& box) const {
    std::vector<int> out;
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < cols_; ++c)
            if (free_[static_cast<size_t>(c + r * cols_)] && Overlap(c * Pitch, r * Pitch, bodyW_, bodyH_, box))
                out.push_back(c + r * cols_);
    return out;
}

std::vector<int> WalkGrid::Components(const TClipRect* blocked) const {
    std::vector<int> label(free_.size(), -1);
    // Tells whether the flood may enter a place. A label already set closes it, so labels double
    // as the visited marks.
    auto open = [&](int32_t c, int32_t r) {
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return false;
        const size_t i = static_cast<size_t>(c + r * cols_);
        if (!free_[i] || label[i] >= 0) return false;
        const int32_t x = c * Pitch, y = r * Pitch;
        // Only the centre point counts here, edges included, not the body size that Touching uses.
        return !blocked || x < blocked->left || x > blocked->right || y < blocked->top || y > blocked->bottom;
    };
    int next = 0;
    for (int32_t r0 = 0; r0 < rows_; ++r0) {
        for (int32_t c0 = 0; c0 < cols_; ++c0) {
            if (!open(c0, r0)) continue;
            std::deque<std::pair<int32_t, int32_t>> todo{{c0, r0}};
            label[static_cast<size_t>(c0 + r0 * cols_)] = next;
            while (!todo.empty()) {
                const auto [c, r] = todo.front();
                todo.pop_front();
                for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (!open(c + dc, r + dr)) continue;
                    // Labelled when queued, not when taken out, so two neighbours cannot queue the
                    // same place twice.
                    label[static_cast<size_t>(c + dc + (r + dr) * cols_)] = next;
                    todo.push_back({c + dc, r + dr});
                }
            }
            ++next;
        }
    }
    return label;
}
