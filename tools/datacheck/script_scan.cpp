/*
 * Collects the header values and object lines of a level script without running it. ScanScript
 * cleans each line, passes createobj lines to SplitObjectArgs and keeps assignments to the known
 * header keys. Both kinds of result carry their line number, so a broken reference can be traced
 * to its place.
 */
#include "script_scan.h"

#include "script/level_script.h"
#include "script/variables.h"

static const char* const HeaderKeys[] = {"map", "mapp", "music", "tileset", "monsterlist", "left", "right", "up", "down"};

int32_t ScriptObject::Number(int i) const {
    int32_t v = 0;
    return ParseScriptInt(args[i], v) ? v : 0;
}

std::vector<const ScriptHeader*> ScannedScript::Values(const std::string& key) const {
    std::vector<const ScriptHeader*> out;
    // Works one way only: asking for "map" also gives "mapp" entries, asking for "mapp" gives just
    // those. The pointers refer into headers and last only while that list is unchanged.
    for (const ScriptHeader& h : headers)
        if (h.key == key || (key == "map" && h.key == "mapp")) out.push_back(&h);
    return out;
}

std::array<std::string, 11> SplitObjectArgs(const std::string& line) {
    std::array<std::string, 11> args;
    std::string s(TrimControl(line));
    if (size_t open = s.find('('); open != std::string::npos) s.erase(0, open + 1);
    else if (size_t blank = s.find(' '); blank != std::string::npos) s.erase(0, blank + 1);
    else s.clear();
    // For createobj(5,"a,b",7) the arguments become 5, then a,b with its comma kept, then 7 once
    // the parenthesis is cut off. Arguments that the line does not reach stay empty.
    for (int i = 1; i <= 10; ++i) {
        const size_t c = s.find(','), q = s.find('"');
        // A quote counts only when it comes before the next comma; otherwise it belongs to a later
        // argument.
        if (q != std::string::npos && (c == std::string::npos || q < c)) {
            s.erase(0, q + 1);
            if (size_t close = s.find('"'); close != std::string::npos) {
                args[i] = s.substr(0, close);
                s.erase(0, close + 1);
            }
            // Whatever stands between the closing quote and the next comma is dropped.
            if (size_t comma = s.find(','); comma != std::string::npos) s.erase(0, comma + 1);
            else break;
        } else if (c != std::string::npos) {
            args[i] = s.substr(0, c);
            s.erase(0, c + 1);
        } else {
            args[i] = s.empty() ? s : s.substr(0, s.size() - 1);
            break;
        }
    }
    for (std::string& a : args) {
        a = std::string(TrimControl(a));
        for (char& ch : a)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    }
    return args;
}

ScannedScript ScanScript(const std::vector<uint8_t>& text) {
    ScannedScript out;
    tvarlist none;
    int number = 0;
    for (std::string line : ScriptLines(text)) {
        // Counted before any line is skipped, so the number is the line's place in the script.
        ++number;
        CleanLine(line);
        if (line.starts_with("if ") || line.starts_with("if(")) continue;
        if (line.starts_with("createobj ") || line.starts_with("createobj(")) {
            out.objects.push_back({SplitObjectArgs(line), number});
            continue;
        }
        if (line.find('=') == std::string::npos) continue;
        const size_t eq = line.find('=');
        const std::string key(TrimControl(std::string_view(line).substr(0, eq)));
        bool isHeader = false;
        for (const char* k : HeaderKeys) isHeader = isHeader || key == k;
        if (!isHeader) continue;
        tvariable v;
        if (ParseAssignment(line, v, none) && v.vtype == VarString) {
            out.headers.push_back({key, v.svalue, true, number});
        } else {
            // A value taken from another variable (or no valid value at all):
            // what it names is only known while the game runs.
            out.headers.push_back({key, "", false, number});
        }
    }
    return out;
}
