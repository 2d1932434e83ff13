#pragma once
// tMonsterAction: one thing a monster does over time, made from one block of
// its definition (frame set, sound, rate, drawing offsets). The monster calls
// `setup` when the action becomes current, `call` once a step while it is,
// and `close` when it stops being current.
#include "graphics/sprite.h"
#include "monsters/monster_file.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tMonster;

// An action's frame set, taken from the shell's graphic item list and given
// back when the action goes. A set holds four equal runs of pictures, one per
// facing (down, right, up, left). The records are the list's own, shared by
// every monster of a kind: a crowd keeps one copy of them, not one each.
class TMonsterFrames {
public:
    TMonsterFrames(std::string name, int32_t lastIndex, bool systemMemory);
    ~TMonsterFrames();
    TMonsterFrames(const TMonsterFrames&) = delete;
    TMonsterFrames& operator=(const TMonsterFrames&) = delete;

    // Pictures per facing: the set's size divided by 4, and 1 for a set of
    // fewer than four pictures (or none), so that the timing still divides.
    int32_t perdir() const { return perdir_; }
    // Picture i. A number past the pictures held shows the last one held
    // (a long leap or recoil runs past its set); a missing set shows nothing.
    const TSprite& at(int64_t i) const;

private:
    std::string name_;
    std::shared_ptr<const std::vector<TSprite>> frames_;
    int32_t held_ = 0;  // pictures of frames_ this action shows
    int32_t perdir_ = 1;
};

class tMonsterAction {
public:
    tMonsterAction(tMonster& owner, const TMonsterBlock& block);
    virtual ~tMonsterAction() = default;
    tMonsterAction(const tMonsterAction&) = delete;
    tMonsterAction& operator=(const tMonsterAction&) = delete;

    virtual void setup() {}
    virtual void call() {}
    virtual void close() {}

    tMonster& owner;
    std::string setname;  // the block's frame set, without its extension
    std::string sound;    // the block's sound, as written ("orc.wav")
    std::array<TMonsterOffset, 4> offsets{};  // drawing offsets by facing

protected:
    void SetFrame(const TMonsterFrames& frames, int64_t i) const;  // the owner shows picture i
    void SetOffset() const;     // the owner takes the offset of its facing
    void PlayOwnSound() const;  // the action's sound, panned to the owner's place on the screen
};

// A block's rate as the actions use it: steps are divided by it, so 0 counts as 1.
inline int32_t CountedRate(int32_t rate) { return rate == 0 ? 1 : rate; }

// The animation phase of the walking actions: it runs 1 .. rate × perdir − 1
// and then starts again from rate.
int32_t NextPhase(int32_t phase, int32_t rate, int32_t perdir);
