#pragma once
// The pilot: plays a real run of the game by the quest's route, one decision
// per tick, by queuing key presses that the run records like a player's.
#include "route.h"

#include <cstdint>
#include <string>
#include <vector>

struct PilotPlan {
    std::vector<Step> route;
    bool arrivals = false;   // a screenshot on entering every level, as the player first sees it
    bool pictures = true;    // take the screenshots (else they are only listed, for --shots)
};

void StartPilot(PilotPlan plan);
void Fly(uint64_t tick);     // the platform's pilot hook
bool PilotFinished();        // the ending's last page was reached
std::string PilotFailure();  // why the pilot gave up, empty if it did not
// The screenshots the run took: "TICK shot NAME" lines, in the order taken.
std::vector<std::string> PilotShots();
