#pragma once
// A level change asked for from outside the game: the "level" command of
// input scripts, for tests and demos. "NAME EFFECT" loads the level NAME as
// if the hero had left for it: effect 1 to 4 (left, right, up, down) shifts
// by the current level's size as the edge exits do, 6 (warp) and 0 do not.
// The hero arrives just inside the opposite edge, as after an edge exit.
// The level becomes current at the next world step, with its effect.
#include <string>

// Problems (no game running, a bad effect, a missing level) are written to
// stderr and change nothing.
void RequestLevelChange(const std::string& args);
