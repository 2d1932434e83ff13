#pragma once
// tThrowItem: a bush, rock or pot the hero has thrown. It flies on in a
// straight line, leaving a hit field (kind 2, damage 5) where it is every
// step, and is only removed by the next level change.
#include "graphics/sprite.h"
#include "world/object.h"

#include <cstdint>

class tThrowItem : public tobj {
public:
    // The picture is a copy of the record; the thrower keeps the frame set.
    tThrowItem(int32_t x, int32_t y, int32_t dx, int32_t dy, const TSprite& picture);
    void calc() override;  // moves, then adds a hit field of its picture's size at the tail of the list
    void draw() override;  // the picture, centred

    TSprite image;
    int32_t dx = 0, dy = 0;
};
