#pragma once
// The pilot: plays a real run of the game by the quest's route, one decision
// per tick, by queuing key presses that the run records like a player's. It
// sees the game as a player does (sight.h) and presses keys with a player's
// hands (presses.h); with a kept game a death is a continue from the last
// level entry, and the route is taken up again from there.
#include "route.h"

#include <cstdint>
#include <string>
#include <vector>

struct PilotPlan {
    std::vector<Step> route;
    bool arrivals = false;   // a screenshot on entering every level, as the player first sees it
    bool pictures = true;    // take the screenshots (else they are only listed, for --shots)
    int reaction = 0;        // ticks between a screen and the decisions taken on it
    int jitter = 0;          // the most ticks a press or a letting go comes late
    uint32_t seed = 0;       // of the jitter (the run's seed)
    bool continues = false;  // a kept game: a death goes on from the last level entry
};

void StartPilot(PilotPlan plan);
void Fly(uint64_t tick);     // the platform's pilot hook
bool PilotFinished();        // the ending's last page was reached
std::string PilotFailure();  // why the pilot gave up, empty if it did not
int PilotDeaths();           // the deaths on the way (each a continue)
int PilotLowestLife();       // the hero's lowest life on the way (0 after a death)
// The screenshots the run took: "TICK shot NAME" lines, in the order taken.
std::vector<std::string> PilotShots();
