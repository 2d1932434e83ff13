/*
 * Plays one attack from its first step to its last. setup clears actionsOn, each call pairs a body
 * picture with its weapon picture, and the last call returns the hero to the default action and
 * sets actionsOn again. The projectile or Strike comes on the first call only. Timing, offsets,
 * sound and damage are read from the item through a plain pointer, so the item must outlive the
 * attack.
 */
#include "player/weapon_attack.h"

#include "audio/sound.h"
#include "player/item.h"
#include "player/pick_up.h"
#include "player/player.h"
#include "shell/globals.h"
#include "world/field.h"
#include "world/projectile.h"
#include "world/shapes.h"
#include "world/world.h"

#include <algorithm>

const std::array<int8_t, 24> ShootingPictures{15, 2, 3, 3, 4, 3, 15, 5, 6, 6, 7, 6,
                                              8, 9, 15, 15, 15, 15, 15, 11, 12, 12, 13, 12};
const std::array<int8_t, 24> SwingingPictures{5, 3, 1, 16, 15, 14, 8, 7, 5, 4, 3, 2,
                                              13, 11, 9, 8, 7, 6, 10, 11, 13, 14, 15, 16};

tWeaponAttack::tWeaponAttack(tPlayer& owner, tBItem& item)
    : tPlayerAction(owner, item.info.attackOffsets, item.info.attackSet), info(&item) {
    n = PicturesPerFacing(LoadFrames(frames, 47, name, true), 24);
}

tWeaponAttack::~tWeaponAttack() { FreeFrames(frames, 47, name); }

void tWeaponAttack::setup() {
    frame = 0;
    owner.carrying = false;  // an attack drops what is carried
    owner.face = FrameAt(owner.faceFrames, FaceAttack);
    owner.actionsOn = false;
}

void tWeaponAttack::call() {
    tPlayer& p = owner;
    const tbitemInfo& rec = info->info;
    // At least 1, because frame is divided by it below.
    const int32_t rate = std::max(1, rec.rate);

    ++frame;
    // Each facing owns a run of n pictures. With rate 2 and n = 6, facing 1 at frame 3 gives 3 / 2
    // + 6 = 7; SwingingPictures[7] is 7, which selects effect picture index 6.
    const int32_t c = frame / rate + p.facing * n;
    p.body = FrameAt(frames, c);
    // The picture tables end at 24 entries. Beyond them the weapon gets a zero offset and an empty
    // picture, while the body goes on.
    const bool inTable = c >= 0 && c < 24;
    const TPair heldOffset = inTable ? rec.heldOffsets[static_cast<size_t>(c)] : TPair{};
    p.heldX = heldOffset.x;
    p.heldY = heldOffset.y;
    const auto& pictures = rec.projectile ? ShootingPictures : SwingingPictures;
    p.held = inTable ? FrameAt(rec.effectFrames, pictures[static_cast<size_t>(c)] - 1) : TSprite{};
    const TPair& cut = CutOffsets[static_cast<size_t>(p.facing & 3)];
    p.bushX = cut.x;
    p.bushY = cut.y;

    if (frame == 1) {
        PlaySound(rec.sound, PanAtHero(p));
        if (rec.projectile) {
            World->objects.Add(rec.projectile(p.x, p.y, 16 * p.headingX, 16 * p.headingY, "bullets"));
        } else if (rec.strikes == 1) {
            Strike();
        }
    }

    // Second count in the same call, so pictures are chosen at odd frames. With rate 2 and n = 6
    // the attack takes six calls, at frames 1, 3, 5, 7, 9 and 11, and ends as frame reaches 12.
    ++frame;
    if (frame >= rate * n) {
        p.changeaction(p.DefaultAction.get());
        p.actionsOn = true;
        p.bushCut = false;
    }
}

void tWeaponAttack::Strike() {
    tPlayer& p = owner;
    const tbitemInfo& rec = info->info;
    const size_t f = static_cast<size_t>(p.facing & 3);
    // Added in 64 bits so that a position near the int32_t limits cannot overflow; the cell comes
    // from the full sum, the field's position from the clamped one.
    const int64_t x64 = int64_t(p.x) + rec.strikePoints[f].x, y64 = int64_t(p.y) + rec.strikePoints[f].y;
    const int32_t sx = ClampToInt32(x64), sy = ClampToInt32(y64);
    const int32_t col = CellOf(x64), row = CellOf(y64);
    if (tlevel* level = World->level.get()) {
        int32_t t = level->GetTile(col, row);
        if (World->tileset == "bland") {
            const TPair& probe = ProbeOffsets[f];
            // Two kinds of bush are cut (either may hide a gem), the tiles
            // 185 to 193 become their broken forms 222 to 230, and only the
            // sword gets through 330 and 331.
            if (t == 127) {
                p.bushCut = true;
                t = 231;
                MaybeDropGem(ClampToInt32(int64_t(p.x) + probe.x), ClampToInt32(int64_t(p.y) + probe.y));
            }
            if (t == 338) {
                p.bushCut = true;
                t = 287;
                MaybeDropGem(ClampToInt32(int64_t(p.x) + probe.x), ClampToInt32(int64_t(p.y) + probe.y));
            }
            if (t >= 185 && t <= 193) t += 37;
            if ((t == 330 || t == 331) && info->name == "sword") t = 365;
        }
        level->SetTile(col, row, t);
    }
    // The field is added whatever the tile was, and even when there is no level.
    World->objects.AddFirst(new tField(objkind::HitField, sx, sy, rec.fieldSizes[f].x, rec.fieldSizes[f].y,
                                       rec.fieldLife, rec.damage, &p));
}
