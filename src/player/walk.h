#pragma once
// Walking, the hero's default action: every held direction moves the hero by
// its speed; the pictures cycle three steps each, picture 0 standing still.
// While carrying, the raised arms stand on a lower body of their own.
#include "player/action.h"

#include <array>

class tWalk : public tPlayerAction {
public:
    tWalk(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tWalk() override;
    void setup() override;
    void call() override;

    int32_t n = 0;                          // walking pictures per facing
    std::array<TSprite, 48> frames{};
    int32_t m = 0;                          // carrying pictures per facing
    std::array<TSprite, 31> carryingFrames{};  // "tavwd"

private:
    void SetPictures() const;
};
