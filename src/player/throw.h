#pragma once
// Throwing what the hero carries: at the fifth step the thing leaves in the
// direction of the last move, 4 pixels a step.
#include "player/action.h"

#include <array>

class tThrow : public tPlayerAction {
public:
    tThrow(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tThrow() override;
    void setup() override;
    void call() override;

    int32_t n = 0;
    std::array<TSprite, 35> frames{};
};
