#pragma once
// The world: what one game consists of. The current level map and the one
// waiting to become current, the object list, the script variables, the
// header of the level loaded last and the tile set in the tile table.
//
// A level change has two phases: LoadLevel (during a step) runs the level's
// script, reads its map into nextlevel and records the shift and the effect;
// ActivateLevel (at the start of the next step) makes it current, moves the
// objects, plays the effect and swaps the old level's objects for the new.
#include "script/variables.h"
#include "world/level_info.h"
#include "world/map.h"
#include "world/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Effects of a level change.
inline constexpr uint8_t TransitionNone = 0, TransitionLeft = 1, TransitionRight = 2, TransitionUp = 3,
                         TransitionDown = 4, TransitionWarp = 6;

class tworld {
public:
    tworld();  // creates the lists, runs "init.lvl" and adds the command-line words
    ~tworld();
    tworld(const tworld&) = delete;
    tworld& operator=(const tworld&) = delete;

    // Runs the level's script and reads its map as nextlevel; false when the
    // name is empty or no script named a map. Missing members throw IoError.
    bool LoadLevel(const std::string& name, int32_t shiftX, int32_t shiftY, uint8_t trans, tobj* newPlayer);
    void ActivateLevel();  // makes a waiting level current (start of every world step)

    int32_t shiftx = 0, shifty = 0;
    uint8_t transition = TransitionNone;
    std::unique_ptr<tlevel> level;
    std::unique_ptr<tlevel> nextlevel;
    tobj* player = nullptr;  // the player of the last LoadLevel, drawn during the slides
    std::string music;       // the level music now playing
    TLevelInfo info;         // header of the level loaded last
    tvarlist vars;
    tobjlist objects;
    std::string tileset;     // the tile set now in the tile table
    bool activating = false; // ActivateLevel is running (its effect may take many frames)
};

inline bool LoadLevel(tworld& world, const std::string& name, int32_t shiftX, int32_t shiftY, uint8_t trans,
                      tobj* player) {
    return world.LoadLevel(name, shiftX, shiftY, trans, player);
}

// Switches the player's clip checks on when a new level becomes current; set
// by the player's module (it knows whether the object is a player).
extern std::function<void(tobj& player)> PlayerClipOnHook;
