#pragma once
// The header values of a level, as its script's header keys set them.
#include <string>

struct TLevelInfo {
    std::string map;          // the map member is this name + ".map"
    std::string music;        // "music\" + this + ".mid"
    std::string tileset;      // this + ".Tiles" in the data folder
    std::string monsterlist;  // "Monsters\" + this + ".mst"
    std::string left, right, up, down;  // neighbour levels, empty for none
};
