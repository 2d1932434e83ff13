#include "platform/input_script.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/keymap.h"
#include "platform/video.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace platform {

namespace {
std::vector<ScriptEvent> script;
size_t next = 0;
bool autoQuit = false;
uint64_t grace = 200;
std::string shotDir = ".";
DumpHandler dumpHandler = nullptr;
LevelHandler levelHandler = nullptr;
StateHandler stateHandler = nullptr;
Pilot pilot = nullptr;
uint64_t pilotTick = ~uint64_t{0};

std::string recordPath;
std::ostringstream recorded;
bool recording = false;

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("input script line " + std::to_string(line) + ": " + what);
}

std::string OutputPath(const std::string& name) {
    if (!IsPlainFileName(name)) return {};
    return shotDir + "/" + name;
}
} // namespace

std::vector<ScriptEvent> ParseInputScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    uint64_t last = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string tickWord, command;
        words >> tickWord >> command;
        if (tickWord.empty() || tickWord.find_first_not_of("0123456789") != std::string::npos)
            Fail(lineNo, "expected a tick number, found \"" + tickWord + "\"");
        if (tickWord.size() > 12) Fail(lineNo, "tick number too large");
        ScriptEvent e;
        e.tick = std::stoull(tickWord);
        if (e.tick < last) Fail(lineNo, "ticks must not decrease");
        last = e.tick;
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        if (command == "down" || command == "up" || command == "tap") {
            auto key = KeyByName(rest);
            if (!key) Fail(lineNo, "unknown key \"" + rest + "\"");
            e.key = *key;
            e.kind = command == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Down;
            events.push_back(e);
            if (command == "tap") {
                e.kind = ScriptEvent::Kind::Up;
                e.tick += 1;
                events.push_back(e);
            }
            continue;
        }
        if (command == "type") {
            e.kind = ScriptEvent::Kind::Type;
            e.text = rest;
        } else if (command == "shot" || command == "dump") {
            if (!IsPlainFileName(rest)) Fail(lineNo, "\"" + rest + "\" is not a plain file name");
            e.kind = command == "shot" ? ScriptEvent::Kind::Shot : ScriptEvent::Kind::Dump;
            e.text = rest;
        } else if (command == "state") {
            if (rest.empty()) Fail(lineNo, "state needs the name of a game state");
            e.kind = ScriptEvent::Kind::State;
            e.text = rest;
        } else if (command == "level") {
            if (rest.empty()) Fail(lineNo, "level needs a level name");
            e.kind = ScriptEvent::Kind::Level;
            e.text = rest;
        } else if (command == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else if (command == "seed") {
            if (rest.empty() || rest.size() > 10 || rest.find_first_not_of("0123456789") != std::string::npos)
                Fail(lineNo, "seed needs a number");
            e.kind = ScriptEvent::Kind::Seed;
            e.text = rest;
        } else {
            Fail(lineNo, "unknown command \"" + command + "\"");
        }
        events.push_back(e);
    }
    // A tap's release may have to move behind later commands of the same tick.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.tick < b.tick; });
    return events;
}

void SetInputScript(std::vector<ScriptEvent> events) {
    script = std::move(events);
    next = 0;
}

std::optional<uint32_t> ScriptSeed() {
    for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Seed) return static_cast<uint32_t>(std::stoull(e.text));
    return std::nullopt;
}

void SetAutoQuit(bool on, uint64_t graceTicks) {
    autoQuit = on;
    grace = graceTicks;
}

void SetShotDir(const std::string& dir) { shotDir = dir; }
void SetDumpHandler(DumpHandler handler) { dumpHandler = handler; }
void SetLevelHandler(LevelHandler handler) { levelHandler = handler; }
void SetStateHandler(StateHandler handler) { stateHandler = handler; }

void SetPilot(Pilot p) {
    pilot = p;
    pilotTick = ~uint64_t{0};
}

void QueueInputEvents(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& e : events) {
        auto at = std::upper_bound(script.begin() + static_cast<std::ptrdiff_t>(next), script.end(), e.tick,
                                   [](uint64_t tick, const ScriptEvent& x) { return tick < x.tick; });
        script.insert(at, e);
    }
}

void PlayDueScriptEvents() {
    const uint64_t now = CurrentTick();
    if (pilot && now != pilotTick) {
        pilotTick = now;
        pilot(now);
    }
    while (next < script.size() && script[next].tick <= now) {
        const ScriptEvent e = script[next++];
        switch (e.kind) {
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Up:
            SetKey(e.key, e.kind == ScriptEvent::Kind::Down);
            RecordKey(e.key, e.kind == ScriptEvent::Kind::Down);
            if (e.kind == ScriptEvent::Kind::Down) TypeKeyPress(e.key);
            break;
        case ScriptEvent::Kind::Type:
            TypeText(e.text);
            RecordText(e.text);
            break;
        case ScriptEvent::Kind::Shot:
            if (const Surface* frame = LastPresentedFrame()) {
                std::string path = OutputPath(e.text);
                if (path.empty() || !SavePng(*frame, path))
                    std::fprintf(stderr, "zot2: cannot write screenshot %s\n", e.text.c_str());
            }
            break;
        case ScriptEvent::Kind::Dump:
            if (dumpHandler) dumpHandler(OutputPath(e.text));
            break;
        case ScriptEvent::Kind::Quit: RequestQuit(); break;
        case ScriptEvent::Kind::Seed: break;
        case ScriptEvent::Kind::State:
            if (stateHandler) stateHandler(e.text);
            break;
        case ScriptEvent::Kind::Level:
            if (levelHandler) levelHandler(e.text);
            break;
        }
    }
    if (autoQuit && next >= script.size()) {
        const uint64_t lastTick = script.empty() ? 0 : script.back().tick;
        if (now >= lastTick + grace) RequestQuit();
    }
}

std::optional<uint64_t> NextScriptedInputMs() {
    if (next >= script.size()) return std::nullopt;
    return script[next].tick * TickMs;
}

void StartRecording(const std::string& path, uint32_t seed) {
    recordPath = path;
    recorded.str("");
    recorded << "# recorded run\n0 seed " << seed << "\n";
    recording = true;
}

void RecordKey(int keyIndex, bool down) {
    if (!recording) return;
    recorded << CurrentTick() << (down ? " down " : " up ") << KeyAt(keyIndex).name << "\n";
}

void RecordText(std::string_view text) {
    if (!recording) return;
    std::string printable;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) printable.push_back(c);
    if (!printable.empty()) recorded << CurrentTick() << " type " << printable << "\n";
}

void FinishRecording() {
    if (!recording) return;
    recorded << CurrentTick() << " quit\n";
    const std::string text = recorded.str();
    try {
        WriteWholeFile(recordPath, text.data(), text.size());
    } catch (const IoError&) {
        std::fprintf(stderr, "zot2: cannot write the recording %s\n", recordPath.c_str());
    }
    recording = false;
}

} // namespace platform
