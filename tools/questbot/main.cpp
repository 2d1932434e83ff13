// questbot: plays the whole quest, from "New Game" to the last page of the
// ending, by the route in route.cpp, in a real headless run of the game, and
// records the run as an input script. Replayed with the same seed, the
// script plays the same game; the play-through test replays it.
//
//   questbot [--arrivals] [--shots FILE] [--reaction MS] [--jitter MS] [--save FILE]
//            --data DIR --seed N --record FILE [--shot-dir DIR] [--dump-state FILE]
//
// The route's screenshots go to the shot folder, and are taken only when one
// is given; --arrivals adds one of the first frame in every level entered.
// --shots writes the recording again with the screenshots in it, for
// `zot2 --headless --input FILE --shot-dir DIR`.
//
// With --reaction the bot plays as a person would: it decides on what the
// screen showed MS milliseconds before (and never on what the player bar
// hides); --jitter lets each press come up to MS milliseconds later still, at
// random (seeded by the run's seed). With --save the game is kept there, and
// a death goes on from the last level entry (a continue) instead of ending
// the run. At the end it prints the deaths and the lowest life on the way.
#include "pilot.h"

#include "platform/clock.h"
#include "platform/input_script.h"
#include "shell/application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

uint64_t TickOf(const std::string& line) { return std::strtoull(line.c_str(), nullptr, 10); }

// The recording with each screenshot line before the first event of a later
// or the same tick.
bool WriteWithShots(const std::string& recording, const std::string& out) {
    std::ifstream in(recording);
    std::ofstream file(out);
    const std::vector<std::string> shots = PilotShots();
    size_t s = 0;
    std::string line;
    while (std::getline(in, line)) {
        const bool event = !line.empty() && line[0] >= '0' && line[0] <= '9' && line.find(" seed ") == std::string::npos;
        while (event && s < shots.size() && TickOf(shots[s]) <= TickOf(line)) file << shots[s++] << "\n";
        file << line << "\n";
    }
    return in.eof() && static_cast<bool>(file);
}

} // namespace

// Milliseconds as ticks of the game, to the nearest.
int Ticks(const char* ms) { return (std::atoi(ms) + int(platform::TickMs) / 2) / int(platform::TickMs); }

int main(int argc, char** argv) {
    std::vector<std::string> args{"--headless"};
    PilotPlan plan{QuestRoute(), false, false};
    std::string record, shotsOut;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--arrivals") {
            plan.arrivals = true;
        } else if (a == "--shots" && i + 1 < argc) {
            shotsOut = std::filesystem::absolute(argv[++i]).string();  // the game changes folder
        } else if (a == "--reaction" && i + 1 < argc) {
            plan.reaction = Ticks(argv[++i]);
        } else if (a == "--jitter" && i + 1 < argc) {
            plan.jitter = Ticks(argv[++i]);
        } else {
            if (a == "--record" && i + 1 < argc) record = std::filesystem::absolute(argv[i + 1]).string();
            if (a == "--shot-dir") plan.pictures = true;
            if (a == "--seed" && i + 1 < argc)
                plan.seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
            if (a == "--save") plan.continues = true;
            args.push_back(a);
        }
    }
    StartPilot(plan);
    platform::SetPilot(Fly);
    const int code = RunApplication(args);
    std::fprintf(stderr, "questbot: deaths %d, lowest life %d\n", PilotDeaths(), PilotLowestLife());
    if (!PilotFailure().empty()) return 1;
    if (!PilotFinished()) {
        std::fprintf(stderr, "questbot: the run ended before the ending\n");
        return 1;
    }
    if (!shotsOut.empty() && (record.empty() || !WriteWithShots(record, shotsOut))) {
        std::fprintf(stderr, "questbot: cannot write %s (it needs --record)\n", shotsOut.c_str());
        return 1;
    }
    return code;
}
