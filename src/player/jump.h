#pragma once
// Jumping: the hero moves 2 pixels a step along its heading for 6n steps.
// Over a gap the clip check is off while the landing point ahead is free, so
// the hero sails across.
#include "player/action.h"

#include <array>

class tJump : public tPlayerAction {
public:
    tJump(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tJump() override;
    void setup() override;
    void call() override;

    std::array<TSprite, 48> frames{};
    int32_t n = 0;
};

// Tiles a jump can cross.
bool GapTile(int32_t tile);
