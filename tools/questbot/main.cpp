// questbot: plays the whole quest, from "New Game" to the last page of the
// ending, by the route in route.cpp, in a real headless run of the game, and
// records the run as an input script. Replayed with the same seed, the
// script plays the same game; the play-through test replays it.
//
//   questbot [--arrivals] --data DIR --seed N --record FILE [--shot-dir DIR] [--dump-state FILE]
//
// The route's screenshots go to the shot folder; --arrivals adds one of the
// first frame in every level entered.
#include "pilot.h"

#include "platform/input_script.h"
#include "shell/application.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args{"--headless"};
    PilotPlan plan{QuestRoute(), false};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--arrivals") plan.arrivals = true;
        else args.push_back(argv[i]);
    }
    StartPilot(plan);
    platform::SetPilot(Fly);
    const int code = RunApplication(args);
    if (!PilotFailure().empty()) return 1;
    if (!PilotFinished()) {
        std::fprintf(stderr, "questbot: the run ended before the ending\n");
        return 1;
    }
    return code;
}
