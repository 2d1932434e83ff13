#pragma once
// A level script read for its references, without running it: every header
// value it can set and every object line, whatever if-block they stand in,
// since any of them may run in some game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ScriptHeader {
    std::string key;    // map, mapp, music, tileset, monsterlist, left, right, up, down
    std::string value;  // empty when the value is not a literal text
    bool literal = true;
    int line = 0;
};

struct ScriptObject {
    std::array<std::string, 11> args;  // 1..10 as the game splits them; [0] unused
    int line = 0;
    int32_t Number(int i) const;       // as the game reads a number argument (else 0)
};

struct ScannedScript {
    std::vector<ScriptHeader> headers;
    std::vector<ScriptObject> objects;

    std::vector<const ScriptHeader*> Values(const std::string& key) const;  // "map" also finds "mapp"
};

ScannedScript ScanScript(const std::vector<uint8_t>& text);

// Splits a cleaned createobj-line into its ten arguments the way the game
// does: up to the first "(" (or blank) is the command, then comma-separated
// arguments, a double-quoted one may hold commas, the last loses its final
// character (the closing parenthesis); each is trimmed and lowered.
std::array<std::string, 11> SplitObjectArgs(const std::string& line);
