/*
 * Helpers the hero's actions share to set its body offset, even out its position and pan its
 * sounds.
 */
#include "player/action.h"

#include "audio/sound.h"
#include "player/player.h"
#include "shell/globals.h"

tPlayerAction::tPlayerAction(tPlayer& owner, const TFacingPairs& offsets, std::string name)
    : owner(owner), name(std::move(name)), offsets(offsets) {}

void tPlayerAction::ApplyOffsets() const {
    // The mask keeps the index within 0 to 3: a facing of 5 reads entry 1.
    const TPair& o = offsets[static_cast<size_t>(owner.facing & 3)];
    owner.bodyX = o.x;
    owner.bodyY = o.y;
}

void tPlayerAction::MakeEven() const {
    if (owner.x & 1) AddClamped(owner.x, 1);  // the largest position is odd: it stays
    if (owner.y & 1) AddClamped(owner.y, 1);
}

int32_t PanAtHero(const tPlayer& p) { return PanFromX(ScreenX(p.x)); }
