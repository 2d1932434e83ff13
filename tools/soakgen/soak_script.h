#pragma once
// Random play for a soak run: an input script of the given length from a
// seed, the same script for the same seed everywhere. It plays like a
// restless player: walks and runs, attacks, lifts and throws, jumps, opens
// the inventory, reads what the talk boxes say, changes levels, goes to the
// menu (the help page, resuming, new games), now and then types the two
// codes and sees the ending. It never chooses "Quit"; the script ends with a
// state dump and a quit of its own at the last tick.
#include <cstdint>
#include <string>
#include <vector>

struct SoakOptions {
    uint32_t seed = 1;
    uint64_t ticks = 100000;
    std::vector<std::string> levels;  // names for level changes (without ".lvl")
    std::string dumpName = "soak.json";
    uint64_t dumpEvery = 0;           // also dump "soak-<tick>.json" this often (0: never)
};

std::string SoakScript(const SoakOptions& options);
