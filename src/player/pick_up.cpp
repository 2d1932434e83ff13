/*
 * Looks at the tile in front of the hero on each step and, at one fixed step, swaps it for what is
 * left after lifting. The swap rule is kept apart in a function that changes nothing itself; the
 * action writes the tiles back, puts the picture over the hero's head and may drop a gem.
 */
#include "player/pick_up.h"

#include "audio/sound.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/globals.h"
#include "world/pickups.h"
#include "world/shapes.h"
#include "world/world.h"

bool Liftable(int32_t tile) {
    switch (tile) {
    case 41: case 42: case 127: case 194: case 204: case 307: case 308: return true;
    default: return false;
    }
}

TLiftResult Lift(const tPlayer& p, int32_t t, int32_t u, const std::string& tileset) {
    // Starts from the tiles as they are, so a case that sets nothing leaves the level unchanged.
    // The picture pointer refers to the player's own frames and is good only as long as the player
    // lives.
    TLiftResult r{t, u, nullptr};
    switch (t) {
    // A lever changes both cells: 307 becomes 308 with 309 above it, and back to 307 with 306
    // above.
    case 307: r.t = 308, r.u = 309; break;
    case 308: r.t = 307, r.u = 306; break;
    case 127: r.lifted = &p.bushFrames[0], r.t = 231; break;
    case 41: r.lifted = &p.potFrames[0], r.t = 2; break;
    case 42: r.lifted = &p.potFrames[0], r.t = 1; break;
    case 204: r.lifted = &p.potFrames[0], r.t = 5; break;
    case 194:
        if (tileset == "bhouse") r.lifted = &p.potFrames[0], r.t = 5;
        else if (tileset == "bland") r.lifted = &p.rockFrames[0], r.t = 2;
        break;
    default: break;
    }
    return r;
}

void MaybeDropGem(int32_t x, int32_t y) {
    if (Random(3) != 0) return;
    World->objects.Add(new tGem(objkind::Gem, x, y, 1, 5, "gem"));
    PlaySound("money.wav", 0);
}

tPickUp::tPickUp(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    // A missing set counts as (34 + 1) / 4 = 8 pictures per facing, so the action can last 32
    // steps and still reaches the lift step.
    n = PicturesPerFacing(LoadFrames(frames, 34, name, true), 34);
}

tPickUp::~tPickUp() { FreeFrames(frames, 34, name); }

void tPickUp::setup() {
    frame = 0;
    owner.actionsOn = false;
}

void tPickUp::call() {
    tPlayer& p = owner;
    p.body = Picture(frames, n, p.facing, frame / 5);
    ApplyOffsets();

    // The cell ahead, by unsigned shift: a point left of or above the map
    // is far outside it.
    const TPair& probe = ProbeOffsets[static_cast<size_t>(p.facing & 3)];
    const int32_t px = ClampToInt32(int64_t(p.x) + probe.x), py = ClampToInt32(int64_t(p.y) + probe.y);
    const int32_t col = CellOf(int64_t(p.x) + probe.x), row = CellOf(int64_t(p.y) + probe.y);
    tlevel* level = World ? World->level.get() : nullptr;
    // Without a level the tile is -1, which is not liftable, so the action ends.
    int32_t t = level ? level->GetTile(col, row) : -1;
    int32_t u = level ? level->GetTile(col, row - 1) : -1;

    // Also ends a successful lift early: a bush leaves tile 231, which fails this test on the next
    // step. A lever leaves another liftable tile and runs the full 4n steps.
    if (!Liftable(t)) {
        p.actionsOn = true;
        p.changeaction(p.DefaultAction.get());
    }
    if (frame == LiftFrame && level && (World->tileset == "bland" || World->tileset == "bhouse")) {
        const TLiftResult r = Lift(p, t, u, World->tileset);
        t = r.t;
        u = r.u;
        if (r.lifted) {
            p.carrying = true;
            p.heldX = -16;
            p.heldY = 35;
            p.held = *r.lifted;
        }
        // The player starts this action only with empty hands, so carrying here means something
        // was just lifted; a lever drops no gem.
        if (p.carrying) MaybeDropGem(px, py);
        level->SetTile(col, row, t);
        level->SetTile(col, row - 1, u);
    }
    if (++frame >= 4 * n) {
        p.changeaction(p.DefaultAction.get());
        p.actionsOn = true;
    }
}
