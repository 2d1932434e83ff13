/*
 * Moves one sprite leftward across the screen in calc and paints it through drawme, which the
 * object list's DrawAll does not call.
 */
#include "world/pokalu.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/itemlist.h"
#include "shell/globals.h"
#include "world/world.h"

#include <span>

tpokalu::tpokalu(std::string setname_) : setname(std::move(setname_)) {
    x = BackBuffer.Width;
    y = BackBuffer.Height / 2;
    kind = objkind::Pokalu;
    if (ItemList) ItemList->LoadItem(std::span<TSprite>(&image, 1), 0, setname, true);
}

tpokalu::~tpokalu() {
    if (ItemList) ItemList->FreeItem(std::span<TSprite>(&image, 1), 0, setname);
}

void tpokalu::calc() {
    x -= 8;
    // Kill only marks the object, which lives on until the list's Purge deletes it.
    if (x < -image.Width && World) World->objects.Kill(this);
}

void tpokalu::drawme() { DrawSprite(BackBuffer, x, y, image, true, KeySource); }
