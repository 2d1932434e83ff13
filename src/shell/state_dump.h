#pragma once
// The game's state as JSON, for the harness: the state's name, the frame
// counts, the level, the view, the objects.
#include "shell/globals.h"

#include <string>

const char* GameStateName(TGameState state);
TGameState GameStateByName(const std::string& name);  // none for an unknown name
std::string DumpState();
