#pragma once
// Being hurt (the hero's own hit action): the hero is knocked away from what
// hurt it, 3 pixels a step on each axis, and cannot be hurt again until 100
// steps after the end. It then resumes what it was doing, or dies.
#include "player/action.h"

#include <array>

class tPlayerHit : public tPlayerAction {
public:
    tPlayerHit(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tPlayerHit() override;
    void setup() override;
    void call() override;

    int32_t n = 0;
    int32_t vx = 0, vy = 0;  // knock-back per step
    std::array<TSprite, 48> frames{};
};

// Steps after a hurt during which the hero cannot be hurt again.
inline constexpr int32_t HurtGrace = 100;
