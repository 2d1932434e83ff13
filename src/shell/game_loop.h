#pragma once
// The spine: the tick clock, the idle handler that runs the current game
// state, the world step and the in-game frame, and the game states that
// start, continue and resume a game.
#include <cstdint>

// The 25 ms clock: raises PendingTicks, at most to 4.
void TickProc();
void StartTickTimer(void (*callback)(), uint32_t periodMs, uint32_t resolutionMs);
void StopTickTimer();

// Runs the current game state when the game window is active. Done is the
// platform's "idle handler finished" flag; it is always left false, so the
// loop calls again at once.
void AppIdle(bool& Done);

void WorldStep();

// The in-game frame: the map, the objects, the map's over layer, the hero's
// status and the hidden character, presented. The current level must exist.
void DrawGameFrame();

// What a new game and a kept game taken up begin with: the last game's world
// gone, a fresh world (init.lvl and the command line's words), the joystick
// and the item list.
void StartWorld();

// Errors a game state raised that were dropped, each message reported once.
void ReportDroppedError(const char* message);
