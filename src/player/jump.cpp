/*
 * Carries the hero through a jump as a count of steps, with the height rising for the first half
 * and falling for the second. The clip flag set here takes effect in the player's calc, which
 * checks walls after the action has run.
 */
#include "player/jump.h"

#include "audio/sound.h"
#include "player/player.h"
#include "world/shapes.h"
#include "world/world.h"
#include "shell/globals.h"

bool GapTile(int32_t t) { return (t >= 91 && t <= 97) || (t >= 34 && t <= 40) || (t >= 26 && t <= 29); }

tJump::tJump(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    n = PicturesPerFacing(LoadFrames(frames, 47, name, true), 47);
}

tJump::~tJump() { FreeFrames(frames, 47, name); }

void tJump::setup() {
    frame = 0;
    owner.jumpHeight = 0;
    owner.actionsOn = false;
    owner.jumping = true;
    PlaySound("sword1.wav", PanAtHero(owner));
}

void tJump::call() {
    tPlayer& p = owner;
    if (frame < 6 * n) {
        // With n = 12 the jump has 72 steps: the height climbs to 36, returns to 0, and the hero
        // covers 144 pixels along its heading.
        p.jumpHeight += frame < 3 * n ? 1 : -1;
        AddClamped(p.x, 2 * p.headingX);
        AddClamped(p.y, 2 * p.headingY);
        const TPair& o = offsets[static_cast<size_t>(p.facing & 3)];
        const tlevel* level = World ? World->level.get() : nullptr;
        if (level) {
            const int32_t col = CellOf(int64_t(p.x) + o.x), row = CellOf(int64_t(p.y) + o.y);
            // Away from gap tiles clipOn keeps its last value, so the landing branch below must
            // switch it on again.
            if (GapTile(level->GetTile(col, row))) {
                const int64_t reach = 18 * n;
                p.clipOn = WalkTest(ClampToInt32(p.x + reach * p.headingX), ClampToInt32(p.y + reach * p.headingY),
                                    p.clip, *level) != WalkFree;
            }
        }
        p.body = Picture(frames, n, p.facing, frame / 6);
        ApplyOffsets();
    } else {
        p.actionsOn = true;
        p.jumping = false;
        p.clipOn = true;
        p.jumpHeight = 0;
        p.changeaction(p.DefaultAction.get());
    }
    ++frame;
}
