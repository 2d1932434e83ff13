#include "player/action.h"

#include "audio/sound.h"
#include "player/player.h"
#include "shell/globals.h"

tPlayerAction::tPlayerAction(tPlayer& owner, const TFacingPairs& offsets, std::string name)
    : owner(owner), name(std::move(name)), offsets(offsets) {}

void tPlayerAction::ApplyOffsets() const {
    const TPair& o = offsets[static_cast<size_t>(owner.facing & 3)];
    owner.bodyX = o.x;
    owner.bodyY = o.y;
}

void tPlayerAction::MakeEven() const {
    if (owner.x & 1) ++owner.x;
    if (owner.y & 1) ++owner.y;
}

int32_t PanAtHero(const tPlayer& p) { return PanFromX(p.x - ViewX); }
