#pragma once
// Dying (the hero's own death action): the hurt pictures play once in order
// and the last one stays; the game is over and the status display says so.
#include "player/action.h"

#include <array>

class tPlayerDie : public tPlayerAction {
public:
    tPlayerDie(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tPlayerDie() override;
    void setup() override;
    void call() override;

    std::array<TSprite, 32> frames{};
    int32_t count = 0;
};
