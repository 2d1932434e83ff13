/*
 * Loads a pick-up's frame set, steps its animation counter and draws the picture that the virtual
 * frame() picks, with the object list driving calc and draw. The set is taken in the constructor
 * and given back in the destructor under setname, so that name must stay unchanged in between.
 */
#include "world/pickups.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/itemlist.h"
#include "shell/globals.h"

bool NearView(const tobj& o) {
    const int32_t sx = ScreenX(o.x), sy = ScreenY(o.y);
    return sx >= -o.w && sx <= BackBuffer.Width + o.w && sy >= -o.h && sy <= BackBuffer.Height + o.h;
}

tPickup::tPickup(int32_t kind_, int32_t x_, int32_t y_, int32_t delay_, int32_t value_, std::string setname_,
                 int32_t shrink)
    : setname(std::move(setname_)), delay(delay_), value(value_) {
    kind = kind_;
    x = x_;
    y = y_;
    if (ItemList) piccount = ItemList->LoadItem(pics, PickupFrames - 1, setname, true);
    w = pics[0].Width / shrink;
    h = pics[0].Height / shrink;
}

tPickup::~tPickup() {
    if (ItemList) ItemList->FreeItem(pics, PickupFrames - 1, setname);
}

void tPickup::calc() {
    ++count;
    // The count reaches delay x piccount before it wraps: with delay 2 and 4 frames it runs from 0
    // to 8, so a heart shows frame 0 at 8 and again at 0.
    if (delay * piccount < count) count = 0;
}

void tPickup::draw() {
    // The piccount test must come before frame(), as a heart's divides by it.
    if (piccount <= 0 || !NearView(*this)) return;
    // A set longer than the frames kept shows nothing for its later frames.
    const int32_t f = frame();
    if (f < 0 || f >= PickupFrames) return;
    DrawSprite(BackBuffer, ScreenX(x), ScreenY(y), pics[static_cast<size_t>(f)], true, KeySource);
}

tHeart::tHeart(int32_t kind_, int32_t x_, int32_t y_, int32_t delay_, int32_t value_, std::string setname_)
    : tPickup(kind_, x_, y_, delay_, value_, std::move(setname_), 1) {}

int32_t tHeart::frame() const { return count % piccount; }

tGem::tGem(int32_t kind_, int32_t x_, int32_t y_, int32_t delay_, int32_t value_, std::string setname_)
    : tPickup(kind_, x_, y_, delay_, value_, std::move(setname_), 2) {}

tShotGun::tShotGun(int32_t kind_, int32_t x_, int32_t y_, int32_t delay_, int32_t value_, std::string setname_)
    : tPickup(kind_, x_, y_, delay_, value_, std::move(setname_), 2) {}
