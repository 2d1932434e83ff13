/*
 * Compares a level's two tile layers with the copies its map came with and lists the cells that
 * differ, with both tile numbers.
 */
#include "shell/changed_cells.h"

#include "world/map.h"

std::vector<TChangedCell> ChangedCells(const TMapp& level) {
    std::vector<TChangedCell> cells;
    for (bool over : {false, true}) {
        const std::vector<uint16_t>& now = over ? level.overlay : level.base;
        const std::vector<uint16_t>& then = over ? level.mapOverlay : level.mapBase;
        for (size_t i = 0; i < now.size() && i < then.size(); ++i) {
            if (now[i] == then[i]) continue;
            // Cells are stored row by row: with 10 columns, index 23 is column 3, row 2.
            cells.push_back({over, static_cast<int32_t>(i % size_t(level.cols)),
                             static_cast<int32_t>(i / size_t(level.cols)), then[i], now[i]});
        }
    }
    return cells;
}
