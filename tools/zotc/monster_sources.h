#pragma once
// The Monsters folder: "<kind>.mon" sources compiled to "<kind>.monster", and
// the "*.mst" lists copied after checking that every kind they name is there.
// Files of those two kinds that no source produces any more are removed.
#include <string>

void BuildMonsters(const std::string& monstersDir, const std::string& outDir);
