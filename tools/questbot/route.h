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
        Until,  // stand still until the script variable `var` reads `value`
        Fight,  // fight every monster within `x` pixels until none is left
        Shot,   // a screenshot named `key` (into the run's shot folder)
        Pick,   // pick up the nearest thing of kind `x`, hunting monsters until one drops it
        Type,   // type the text `key` on the keyboard
    };
    Kind kind = Kind::Go;
    std::string level;  // where the step happens
    int32_t x = 0, y = 0;
    std::string key, var, value;
    int ticks = 0, after = 0;
};

// Tav's way from his bed to the ending.
std::vector<Step> QuestRoute();
