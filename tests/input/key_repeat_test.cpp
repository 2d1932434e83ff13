// The menus' key repeat: a press up to 200 ms moves the cursor once at any
// frame rate; a key held on moves it again after 300 ms, then every 75 ms.
#include "input/key_repeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen that looks at the key every `frameMs` milliseconds of a 25 ms
// tick clock, while the key is held from `downMs` for `holdMs`. A press
// shorter than a frame is seen at the next look, as the event pump keeps
// it. Gives the times of the moves.
std::vector<uint64_t> Moves(uint64_t frameMs, uint64_t downMs, uint64_t holdMs, uint64_t untilMs = 2000) {
    TKeyRepeat key;
    std::vector<uint64_t> moves;
    uint32_t presses = 0;
    uint64_t last = 0;
    for (uint64_t t = 0; t <= untilMs; t += frameMs) {
        const bool pressedSinceLastLook = downMs > last && downMs <= t;
        const bool held = (t >= downMs && t < downMs + holdMs) || pressedSinceLastLook;
        if (pressedSinceLastLook || (t == 0 && downMs == 0)) ++presses;
        key.Look(held, presses, t / 25);
        if (key.Due()) {
            key.Moved();
            moves.push_back(t);
        }
        last = t;
    }
    return moves;
}

} // namespace

TEST(KeyRepeat, APressOfUpTo200MsMovesOnceAtAnyFrameRate) {
    for (uint64_t frameMs : {4, 16, 17, 25, 33, 100})
        for (uint64_t holdMs : {10, 50, 60, 80, 120, 180, 200})
            EXPECT_EQ(Moves(frameMs, 510, holdMs).size(), 1u)
                << holdMs << " ms at a frame every " << frameMs << " ms";
}

TEST(KeyRepeat, AKeyHeldOnRepeatsAfter300MsThenEvery75Ms) {
    for (uint64_t frameMs : {4, 16, 25, 33}) {
        const std::vector<uint64_t> moves = Moves(frameMs, 500, 1000);
        ASSERT_GE(moves.size(), 3u) << frameMs;
        // The first move comes with the press, the first repeat 300 ms later
        // (to the frame and the tick), then one every 75 ms.
        EXPECT_LT(moves[0] - 500, frameMs) << frameMs;
        EXPECT_GE(moves[1] - 500, 275u) << frameMs;
        EXPECT_LE(moves[1] - 500, 300 + frameMs + 25) << frameMs;
        for (size_t i = 2; i < moves.size(); ++i) {
            EXPECT_GE(moves[i] - moves[i - 1], 50u) << frameMs;
            EXPECT_LE(moves[i] - moves[i - 1], 75 + frameMs + 25) << frameMs;
        }
        EXPECT_LT(moves.back(), 1500u) << "no move after the key came up";
        // 300 ms to the first repeat, then 700 ms of repeats every 75 ms.
        EXPECT_NEAR(double(moves.size()), 1 + 700.0 / 75, 1.5) << frameMs;
    }
}

TEST(KeyRepeat, ASecondPressMovesAgainThoughTheKeyWasHeldAtEveryLook) {
    TKeyRepeat key;
    key.Look(true, 1, 10);
    ASSERT_TRUE(key.Due());
    key.Moved();
    // Let go and pressed again between two looks: held both times, but a
    // second press all the same.
    key.Look(true, 2, 14);
    EXPECT_TRUE(key.Due());
    key.Moved();
    key.Look(true, 2, 18);
    EXPECT_FALSE(key.Due()) << "the same press, not yet repeating";
    key.Look(false, 2, 19);
    EXPECT_FALSE(key.Due());
}
