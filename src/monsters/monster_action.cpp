/*
 * Supplies what the actions have in common: frame sets borrowed from ItemList, the owner's picture
 * and offset, the sound and the walking phase. A TMonsterFrames takes its set when constructed and
 * gives it back when destroyed, and at() answers for any index in between, even without a set.
 */
#include "monsters/monster_action.h"

#include "audio/sound.h"
#include "graphics/itemlist.h"
#include "monsters/monster.h"
#include "shell/globals.h"

#include <algorithm>

TMonsterFrames::TMonsterFrames(std::string name, int32_t lastIndex, bool systemMemory) : name_(std::move(name)) {
    if (!ItemList) return;
    // Records of our own only while the set is read for the first time.
    std::vector<TSprite> first;
    if (!ItemList->FindItem(name_)) first.resize(static_cast<size_t>(std::max(0, lastIndex + 1)));
    const int32_t count = ItemList->LoadItem(first, lastIndex, name_, systemMemory);
    frames_ = ItemList->SharedFrames(name_);
    held_ = frames_ ? std::min({count, lastIndex + 1, static_cast<int32_t>(frames_->size())}) : 0;
    // A count of 16 gives 4; a count of 3 gives 0, raised to 1 because the actions use perdir as a
    // divisor.
    perdir_ = std::max(1, count / 4);
}

TMonsterFrames::~TMonsterFrames() {
    if (ItemList && frames_) ItemList->FreeItem({}, -1, name_);
}

const TSprite& TMonsterFrames::at(int64_t i) const {
    static const TSprite none;
    if (held_ <= 0) return none;
    // With 16 pictures held, index 20 shows picture 15 and a negative index shows picture 0.
    return (*frames_)[static_cast<size_t>(std::clamp<int64_t>(i, 0, held_ - 1))];
}

tMonsterAction::tMonsterAction(tMonster& owner_, const TMonsterBlock& block)
    : owner(owner_), setname(FrameSetWithoutExtension(block.frameSet)), sound(block.sound), offsets(block.offsets) {}

void tMonsterAction::SetFrame(const TMonsterFrames& frames, int64_t i) const { owner.frame = frames.at(i); }

void tMonsterAction::SetOffset() const {
    // The mask keeps the index within the four offsets whatever dir holds.
    const TMonsterOffset& o = offsets[static_cast<size_t>(owner.dir & 3)];
    owner.offx = o.x;
    owner.offy = o.y;
}

void tMonsterAction::PlayOwnSound() const { PlaySound(sound, PanFromX(ScreenX(owner.x))); }

// With rate 3 and perdir 4, phase 11 is followed by 3, not 0, so after the first pass phase / rate
// repeats 1, 2, 3. Neither factor may be 0, which CountedRate and TMonsterFrames::perdir ensure
// for the values they return.
int32_t NextPhase(int32_t phase, int32_t rate, int32_t perdir) {
    const int64_t cycle = int64_t(rate) * perdir;
    const int64_t next = (int64_t(phase) + 1) % cycle;
    return static_cast<int32_t>(next == 0 ? rate : next);
}
