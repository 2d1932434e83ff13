#pragma once
// Things lying in the level for the hero to pick up: hearts (health), gems
// (money) and the shotgun. The hero's hit rules do the picking up; these
// objects only count their animation and draw themselves while they are near
// the view. A heart shows a new frame every step; gems and the shotgun show
// their first frame.
#include "graphics/sprite.h"
#include "world/object.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t PickupFrames = 16;  // frames kept of a pick-up's set

// What the three have in common.
class tPickup : public tobj {
public:
    ~tPickup() override;  // gives the frame set back
    void calc() override;  // counts count up, back to 0 after delay x piccount
    void draw() override;

    std::array<TSprite, PickupFrames> pics;
    std::string setname;
    int32_t delay = 0;
    int32_t value = 0;     // health or money it gives
    int32_t count = 0;
    int32_t piccount = 0;  // frames in the set (0 when it is missing)

protected:
    // Loads the frame set; the box is the first frame's size divided by `shrink`.
    tPickup(int32_t kind, int32_t x, int32_t y, int32_t delay, int32_t value, std::string setname, int32_t shrink);
    virtual int32_t frame() const { return 0; }  // the frame draw shows
};

class tHeart : public tPickup {
public:
    // Box: the first frame's size.
    tHeart(int32_t kind, int32_t x, int32_t y, int32_t delay, int32_t value, std::string setname);

protected:
    int32_t frame() const override;  // count mod piccount
};

class tGem : public tPickup {
public:
    // Box: half the first frame's size.
    tGem(int32_t kind, int32_t x, int32_t y, int32_t delay, int32_t value, std::string setname);
};

class tShotGun : public tPickup {
public:
    // Box: half the first frame's size.
    tShotGun(int32_t kind, int32_t x, int32_t y, int32_t delay, int32_t value, std::string setname);
};

// The view test of things drawn in the level: the centre lies within the
// screen widened by the box on every side, edges included.
bool NearView(const tobj& o);
