// questbot: plays the whole quest, from "New Game" to the last page of the
// ending, by the route in route.cpp, in a real headless run of the game, and
// records the run as an input script. Replayed with the same seed, the
// script plays the same game; the play-through test replays it.
//
//   questbot --data DIR --seed N --record FILE [--shot-dir DIR] [--dump-state FILE]
#include "pilot.h"

#include "platform/input_script.h"
#include "shell/application.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args{"--headless"};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    StartPilot({QuestRoute(), ""});
    platform::SetPilot(Fly);
    const int code = RunApplication(args);
    if (!PilotFailure().empty()) return 1;
    if (!PilotFinished()) {
        std::fprintf(stderr, "questbot: the run ended before the ending\n");
        return 1;
    }
    return code;
}
