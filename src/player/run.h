#pragma once
// Running: twice the walking pace (speed + 4) while a direction is held, with
// X held along (the action check asks for the run again every step).
#include "player/action.h"

#include <array>

class tRun : public tPlayerAction {
public:
    tRun(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tRun() override;
    void setup() override;
    void call() override;

    int32_t n = 0;
    std::array<TSprite, 48> frames{};
};
