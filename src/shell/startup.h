#pragma once
// The start of a game session: the archives, game.cfg, the display, the
// shared pictures, sound, the colour table, the font and the tick clock.
#include "shell/globals.h"

#include <cstdint>
#include <string>
#include <vector>

void StartUp(TMainForm& form);
void ReadGameConfig();
// game.cfg's four lines, read from text.
void ParseGameConfig(const std::string& text);

// The seed of this run (--seed, a recorded script's seed, or the clock).
extern uint32_t RunSeed;
