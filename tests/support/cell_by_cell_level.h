#pragma once
// A level drawn the plain way, for tests that hold the game's drawing up
// against it: both layers cell by cell, each cell's picture copied from the
// tile table, exactly as the design draws them.
#include "world/map.h"

class CellByCellLevel : public tlevel {
public:
    explicit CellByCellLevel(const tlevel& level);  // the same cells, header and name
    void drawmap(int32_t vx, int32_t vy, const TSprite& target) override;
    void overmap(int32_t vx, int32_t vy, const TSprite& target) override;
    void drawview(int32_t vx, int32_t vy, const TSprite& target, const std::function<void()>& between) override;

private:
    void Layer(const std::vector<uint16_t>& layer, bool over, const TSprite& target) const;
    int32_t firstcol_ = 0, lastcol_ = -1, firstrow_ = 0, lastrow_ = -1, offx_ = 0, offy_ = 0;
};
