#pragma once
// Lifting (or using) what lies ahead of the hero: bushes, pots and rocks go
// over its head at the 24th step; the tiles 307 and 308 switch to each other.
// A tile that cannot be lifted ends the action at once.
#include "player/action.h"

#include <array>

class tPickUp : public tPlayerAction {
public:
    tPickUp(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tPickUp() override;
    void setup() override;
    void call() override;

    int32_t n = 0;
    std::array<TSprite, 35> frames{};
};

// The step of the lift at which the thing goes over the head.
inline constexpr int32_t LiftFrame = 23;

// Can the tile ahead be lifted or used?
bool Liftable(int32_t tile);
// What lifting does to the tile t ahead and the tile u above it in the tile
// set named: the new tiles, and the picture lifted (none for a lever).
struct TLiftResult {
    int32_t t = 0, u = 0;
    const TSprite* lifted = nullptr;
};
TLiftResult Lift(const tPlayer& p, int32_t t, int32_t u, const std::string& tileset);

// A gem worth 5 at (x, y), one time in three, with its sound (a cut bush or a
// lifted thing may hide one).
void MaybeDropGem(int32_t x, int32_t y);
