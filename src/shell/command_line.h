#pragma once
// The command line: options begin with "--"; every other word becomes a
// script variable param1, param2, ... in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
    std::string dataDir;  // empty: "data" beside the program
    bool play = false;
    bool headless = false;
    bool window = false;
    int windowScale = 0;
    bool displayChosen = false;  // --window or --fullscreen given (else the settings choose)
    bool noMusic = false;
    bool noSound = false;
    bool help = false;
    std::optional<uint32_t> seed;
    std::string input, record, dumpState, shotDir;
    std::string config;  // --config: the settings file
    std::string save;  // the kept game; empty: the default (none headless)
    uint64_t frames = 0;
    std::vector<std::string> params;
};

// Nothing (and a message in error) when the line cannot be understood.
std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
