/*
 * Look stores one sample, Due answers from it, and Moved must follow each move, or Due stays true
 * while the key is held.
 */
#include "input/key_repeat.h"

void TKeyRepeat::Look(bool held, uint32_t presses, uint64_t tick) {
    const bool newPress = held && (!held_ || presses != presses_);
    held_ = held;
    presses_ = presses;
    tick_ = tick;
    if (newPress) {
        pressedAt_ = tick;
        movedThisPress_ = false;
    }
}

bool TKeyRepeat::Due() const {
    if (!held_) return false;
    if (!movedThisPress_) return true;
    return tick_ >= pressedAt_ + DelayTicks && tick_ >= movedAt_ + IntervalTicks;
}

void TKeyRepeat::Moved() {
    movedThisPress_ = true;
    movedAt_ = tick_;
}
