#pragma once
// The quest as a list of things to do, each in the level where it is done.
// The pilot works through them in order; a step is done when its aim is met.
#include <string>
#include <vector>

struct Step {
    enum class Kind {
        Go,     // walk to (x, y), round walls and people
        Leave,  // hold `key` until another level is current (an edge, a warp)
        Hold,   // hold `key` for `ticks`, then let go and wait `after` ticks
        Face,   // turn to face the way of the arrow `key`
        Until,  // stand still until the script variable `var` reads `value`, hunting the monsters in sight
        Fight,  // fight every monster within `x` pixels until none is left
        Shot,   // a screenshot named `key` (into the run's shot folder)
        Pick,   // pick up the shotgun (kind `x`), hunting monsters until one drops it
        Type,   // type the text `key` on the keyboard
    };
    Kind kind = Kind::Go;
    std::string level;  // where the step happens
    int32_t x = 0, y = 0;
    std::string key, var, value;
    int ticks = 0, after = 0;
    // Until and Pick: where to look for monsters while none is in sight
    std::vector<std::pair<int32_t, int32_t>> search;
};

// A Go that finds no way after the things done at its goal (turning, and
// striking or lifting there) goes back to that goal and does them again: the
// rock may not have broken, the gate not opened, the jump not got up.

// Tav's way from his bed to the ending.
std::vector<Step> QuestRoute();
