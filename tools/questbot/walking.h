#pragma once
// Walking the hero across the level as a player does: along a way found
// round walls and people, wide of the warps it is not going for, making for
// the farthest point ahead that it walks to straight on; and a step aside
// when a corner holds it.
#include "pathing.h"
#include "sight.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class tPlayer;

// The arrow keys that walk the hero from where it stands towards `to`
// (straight on, or slantwise until level with it).
std::set<std::string> Towards(const SeenHero& hero, Spot to);
// Where the hero stands to touch a thing lying about: on it, or as near as
// its feet can stand.
Spot Touching(const SeenThing& thing);

class Walker {
public:
    // `near`: how near a point the hero must come to have reached it
    // (hands that let go late do not stop it to the pixel).
    explicit Walker(int32_t near = 3) : near_(near) {}
    int32_t Near() const { return near_; }
    // The keys that walk towards `goal`, along a way found again every 16
    // ticks; empty, and *lost set, when no way leads there.
    std::set<std::string> To(const SeenHero& hero, Spot goal, uint64_t tick, bool* lost = nullptr);
    // The way found is no longer the way (another goal, or the hero pushed).
    void Forget() { way_.clear(); }

private:
    int32_t near_;
    std::vector<Spot> way_;
    uint64_t found_ = 0;
};

// Walking keys held for a second without the hero moving (a corner of a
// wall the way finder does not see): a step aside for a moment.
class Unsticker {
public:
    // The keys to hold instead of `want` this tick; true in *stuck when the
    // way walked so far should be found again.
    std::set<std::string> Keys(const tPlayer& hero, const std::set<std::string>& want, uint64_t tick, bool* stuck);

private:
    int32_t x_ = 0, y_ = 0;
    uint64_t still_ = 0, aside_ = 0;
    std::string side_;
};
