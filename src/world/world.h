#pragma once
// The world: what one game consists of. The current and the waiting level
// map, the object list, the script variables and the loaded tile set.
#include "world/map.h"
#include "world/object.h"

#include <cstdint>
#include <memory>
#include <string>

class tworld {
public:
    tworld();  // creates the lists, runs "init.lvl" and adds the command-line words
    ~tworld();

    void ActivateLevel();  // makes a waiting level current (start of every world step)

    int32_t shiftx = 0, shifty = 0;
    uint8_t transition = 0;
    std::unique_ptr<tlevel> level;
    std::unique_ptr<tlevel> nextlevel;
    tobj* player = nullptr;
    std::string music;
    tobjlist objects;
    std::string tileset;
};

// Loads a level as the world's next level (run its script, read its map).
bool LoadLevel(tworld& world, const std::string& name, int32_t shiftx, int32_t shifty, uint8_t transition,
               tobj* player);
