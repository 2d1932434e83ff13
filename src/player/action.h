#pragma once
// tPlayerAction: one thing the hero does over time. The hero owns one object
// per activity, keeps the current one in `action` and calls it once per world
// step; an action ends by asking the hero for another (changeaction), and the
// switch happens at the end of the step with the new action's setup.
#include "player/frames.h"

#include <cstdint>
#include <string>

class tPlayer;

class tPlayerAction {
public:
    tPlayerAction(tPlayer& owner, const TFacingPairs& offsets, std::string name);
    virtual ~tPlayerAction() = default;
    tPlayerAction(const tPlayerAction&) = delete;
    tPlayerAction& operator=(const tPlayerAction&) = delete;

    virtual void setup() = 0;  // the action becomes current
    virtual void call() = 0;   // one world step while current

    tPlayer& owner;
    int32_t frame = 0;      // step counter, restarted by setup
    std::string name;       // the action's frame set
    TFacingPairs offsets{}; // body offset per facing, copied into bodyX, bodyY

protected:
    void ApplyOffsets() const;  // bodyX, bodyY := offsets[facing]
    void MakeEven() const;      // raises the hero's x and y by one each when odd
};

// Where the hero looks ahead of itself per facing: the tile it lifts, and
// where a gem from a bush appears.
inline constexpr TFacingPairs ProbeOffsets{{{-3, 50}, {24, 16}, {-3, -20}, {-24, 16}}};
// Where the cut-bush picture shows, from the hero's centre.
inline constexpr TFacingPairs CutOffsets{{{0, 60}, {32, 0}, {0, -30}, {-32, 0}}};

// Faces of the player bar that the actions put up.
inline constexpr int32_t FaceWalk = 0, FaceIdle = 1, FaceAttack = 3, FaceHurt = 6;

// The pan of a sound made at the hero's place on the screen.
int32_t PanAtHero(const tPlayer& p);
