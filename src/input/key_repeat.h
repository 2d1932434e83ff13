#pragma once
// A cursor key of a menu, as a desktop's key repeat works it: a press moves
// the cursor once, however long it is held up to the repeat delay; held on,
// it moves again after the delay and then at a steady pace. Time is the
// clock's ticks, which a window and the replay of its recording share, so
// the rule holds at any frame rate and replays exactly.
#include <cstdint>

class TKeyRepeat {
public:
    static constexpr uint64_t DelayTicks = 12;    // 300 ms held before the first repeat
    static constexpr uint64_t IntervalTicks = 3;  // then a move every 75 ms

    // Once a pass: whether the key is held, how often it has gone down so far
    // (a new press shows there even when the key was held at the last look),
    // and the tick.
    void Look(bool held, uint32_t presses, uint64_t tick);
    // A move is due: the key is held, and this press has not moved yet, or
    // the delay and the interval since the last move are over.
    bool Due() const;
    // The cursor moved on the key.
    void Moved();

private:
    bool held_ = false;
    uint32_t presses_ = 0;
    uint64_t tick_ = 0;
    uint64_t pressedAt_ = 0;
    uint64_t movedAt_ = 0;
    bool movedThisPress_ = false;
};
