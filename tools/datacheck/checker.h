#pragma once
// Reads a data folder through the game's own readers and reports every
// broken reference:
//   - the four archives, game.cfg (its start level and start position), init.lvl;
//   - each level's map, tile set, music, monster list and neighbours (which
//     must exist and have the same size as the level);
//   - warps (target level, a destination inside the map where the hero can
//     stand and that is not itself a warp), talk files and their lines,
//     people's frame sets, monster kinds and item objects;
//   - map cells whose tiles the level's tile set does not describe;
//   - monster definitions, their frame sets and sounds;
//   - the frame sets, pictures, sounds and music the code asks for by name.
#include "report.h"

#include <string>

void CheckDataFolder(const std::string& dataDir, Report& report);
