#include "world/field.h"

#include "shell/globals.h"
#include "world/world.h"

tField::tField(int32_t kind_, int32_t x_, int32_t y_, int32_t w_, int32_t h_, int32_t life_, int32_t damage_,
               tobj* owner_)
    : life(life_), damage(damage_), owner(owner_) {
    kind = kind_;
    x = x_;
    y = y_;
    w = w_;
    h = h_;
}

void tField::calc() {
    // A field made with life n sees n + 1 steps.
    --life;
    if (life < 0 && World) World->objects.Kill(this);
}
