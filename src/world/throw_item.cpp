#include "world/throw_item.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "shell/globals.h"
#include "world/field.h"
#include "world/world.h"

tThrowItem::tThrowItem(int32_t x_, int32_t y_, int32_t dx_, int32_t dy_, const TSprite& picture)
    : image(picture), dx(dx_), dy(dy_) {
    x = x_;
    y = y_;
}

void tThrowItem::calc() {
    AddClamped(x, dx);
    AddClamped(y, dy);
    // Added at the tail, the field gets its first step in this same pass.
    if (World)
        World->objects.Add(new tField(objkind::HitField, x, y, image.Width, image.Height, 2, 5, this));
}

void tThrowItem::draw() { DrawSprite(BackBuffer, ScreenX(x), ScreenY(y), image, true, KeySource); }
