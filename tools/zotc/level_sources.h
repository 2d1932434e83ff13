#pragma once
// The level archive from the levels folder: scripts, talk files and game.cfg
// as they stand, maps compiled from their text. Before writing, every level
// script's literal "map" is looked up among the maps, and a map drawn with
// another tile set than the script names is refused.
#include <string>

void BuildLevelArchive(const std::string& levelsDir, const std::string& tilesDir, const std::string& outDir);
