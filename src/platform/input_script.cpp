/*
 * Turns script text into events ordered by tick and pass, and plays them against the clock.
 * ParseInputScript checks the lines and makes the events, SetInputScript installs them and gathers
 * the pass counts, and PlayDueScriptEvents moves `next` through the list, handing what is due to
 * the keyboard, the window, the controller or a handler. Events before `next` have played, and
 * QueueInputEvents inserts from there on. ScriptSeed and its like search the whole list instead,
 * so they answer the same before and after their lines have gone by.
 */
#include "platform/input_script.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/gamepad.h"
#include "platform/input_recording.h"
#include "platform/keymap.h"
#include "platform/video.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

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
// The tick the pilot was last called at. The largest number stands for no call yet, so that tick 0
// calls it too.
uint64_t pilotTick = ~uint64_t{0};
// Only counts other than 1 are held; a stored 0 is a real count, while a missing tick means 1.
std::map<uint64_t, uint32_t> passes;  // the ticks "passes" lines name
// Kept apart from the map, which stays empty when the "passes" lines hold nothing but ones.
bool passesGiven = false;

// A pass count is at most this: a window without a frame limit presents a
// few hundred frames a tick at the most.
constexpr uint32_t MaxPasses = 1000000;

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("input script line " + std::to_string(line) + ": " + what);
}

// Gives an empty path for a name that is not plain. The parser refuses such names already, but
// events from QueueInputEvents arrive here unparsed.
std::string OutputPath(const std::string& name) {
    if (!IsPlainFileName(name)) return {};
    return shotDir + "/" + name;
}

// Digits alone count. The standard conversions would also take a sign or leading blanks, and would
// throw their own error on an empty word.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// "120" or "120:2": a tick, and a pass in it.
ScriptPlace ParsePlace(int lineNo, const std::string& word) {
    const size_t colon = word.find(':');
    const std::string tick = word.substr(0, colon);
    const std::string pass = colon == std::string::npos ? "0" : word.substr(colon + 1);
    if (!AllDigits(tick) || !AllDigits(pass)) Fail(lineNo, "expected a tick number, found \"" + word + "\"");
    // The limits on length keep the conversions below in range: twelve digits fit 64 bits, and the
    // six of a pass fit 32.
    if (tick.size() > 12) Fail(lineNo, "tick number too large");
    if (pass.size() > 6) Fail(lineNo, "pass number too large");
    return {std::stoull(tick), static_cast<uint32_t>(std::stoul(pass))};
}

std::vector<uint32_t> ParsePasses(int lineNo, const std::string& rest) {
    std::istringstream words(rest);
    std::vector<uint32_t> counts;
    for (std::string w; words >> w;) {
        // The length is tested before the conversion, so that a long row of digits gives this
        // error and not one from stoul. Seven digits are enough for MaxPasses.
        if (!AllDigits(w) || w.size() > 7 || std::stoul(w) > MaxPasses)
            Fail(lineNo, "passes are counts, not \"" + w + "\"");
        counts.push_back(static_cast<uint32_t>(std::stoul(w)));
    }
    if (counts.empty()) Fail(lineNo, "passes needs the count of at least one tick");
    return counts;
}

// An event whose place was jumped over is still due. At tick 120, pass 1, events at 119:5 and
// 120:1 play, while 120:2 waits.
bool Due(const ScriptEvent& e) {
    const uint64_t now = CurrentTick();
    return e.tick < now || (e.tick == now && e.pass <= PassInTick());
}
} // namespace

std::vector<ScriptEvent> ParseInputScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    ScriptPlace last;
    uint64_t passesEnd = 0;  // the first tick after the last "passes" line
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        // Only a "#" that begins the line makes a comment; further on it belongs to the command's
        // text, as in "95 type #1".
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string tickWord, command;
        words >> tickWord >> command;
        const ScriptPlace place = ParsePlace(lineNo, tickWord);
        // This compares the places as written. A tap's release one tick later does not count, so
        // "40 tap Left" may be followed by "40 down Up".
        if (place < last) Fail(lineNo, "ticks must not decrease");
        last = place;
        ScriptEvent e;
        e.tick = place.tick;
        e.pass = place.pass;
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
                // "40 tap Return" is a press at 40 and a release at 41. The release comes at pass
                // 0 of its tick, also when the press named a later pass.
                e.tick += 1;
                e.pass = 0;
                events.push_back(e);
            }
            continue;
        }
        if (command == "type" || command == "word") {
            // The text as it stands after one blank, blanks at its end too
            // (a recorded press of Space types one).
            e.kind = command == "type" ? ScriptEvent::Kind::Type : ScriptEvent::Kind::Word;
            // The raw line is used because `rest` has lost its outer blanks. The search starts
            // behind the tick word, and just one blank is skipped: with two blanks after the
            // command, the second is part of the text. A bare "95 type" gives an empty text.
            size_t at = raw.find(command, raw.find(tickWord) + tickWord.size()) + command.size();
            if (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t')) ++at;
            e.text = raw.substr(std::min(at, raw.size()));
            // A line ending of CR and LF leaves the CR on the raw line, where it would otherwise
            // be typed.
            if (!e.text.empty() && e.text.back() == '\r') e.text.pop_back();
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
        } else if (command == "focus" || command == "audio") {
            if (rest != "on" && rest != "off") Fail(lineNo, command + " is \"on\" or \"off\"");
            e.kind = command == "focus" ? ScriptEvent::Kind::Focus : ScriptEvent::Kind::Audio;
            e.text = rest;
        } else if (command == "keeping") {
            if (rest != "continue" && rest != "new_game")
                Fail(lineNo, "keeping is \"continue\" or \"new_game\"");
            e.kind = ScriptEvent::Kind::Keeping;
            e.text = rest;
        } else if (command == "keys") {
            std::istringstream w(rest);
            std::string control;
            w >> control;
            std::string keys;
            std::getline(w, keys);
            // Both lookups are tested here because ScriptKeyBindings uses their results later
            // without a test.
            if (!GameControlByName(control)) Fail(lineNo, "no control \"" + control + "\"");
            if (!ParseKeyList(keys)) Fail(lineNo, "keys needs the names of keys");
            e.kind = ScriptEvent::Kind::Keys;
            e.text = rest;
        } else if (command == "kept") {
            e.kind = ScriptEvent::Kind::Kept;
            e.text = rest;
        } else if (command == "pad") {
            // This only checks the form. The event carries the text, which is parsed again when it
            // plays.
            if (!ParseGamepadState(rest))
                Fail(lineNo, "pad is \"none\" or the stick's x and y and the buttons");
            e.kind = ScriptEvent::Kind::Pad;
            e.text = rest;
        } else if (command == "passes") {
            if (e.pass != 0) Fail(lineNo, "passes are given for whole ticks");
            // "0 passes 2 1 2" covers ticks 0 to 2 and sets passesEnd to 3, so the next such line
            // may start at tick 3 but not at 2.
            if (e.tick < passesEnd) Fail(lineNo, "passes of a tick given twice");
            e.kind = ScriptEvent::Kind::Passes;
            e.passes = ParsePasses(lineNo, rest);
            passesEnd = e.tick + e.passes.size();
        } else if (command == "seed") {
            // Ten digits are enough for the largest 32-bit number, 4294967295; ScriptSeed keeps
            // the low 32 bits of what stands here.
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
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        // The sort must be stable, since events at the same place play in the order of their
        // lines. "40 tap Left", "40 down Up", "41 down X" play as Left down, Up down, Left up, X
        // down.
        return ScriptPlace{a.tick, a.pass} < ScriptPlace{b.tick, b.pass};
    });
    return events;
}

// Replaces the script and starts again from its first event. The handlers, the pilot, the shot
// folder and the auto-quit setting stay as they were.
void SetInputScript(std::vector<ScriptEvent> events) {
    script = std::move(events);
    next = 0;
    passes.clear();
    passesGiven = false;
    bool padGiven = false;
    for (const ScriptEvent& e : script) {
        padGiven = padGiven || e.kind == ScriptEvent::Kind::Pad;
        if (e.kind != ScriptEvent::Kind::Passes) continue;
        passesGiven = true;
        // The counts belong to consecutive ticks: "5 passes 1 3 0" stores 3 for tick 6 and 0 for
        // tick 7, and leaves tick 5 out.
        for (size_t i = 0; i < e.passes.size(); ++i)
            if (e.passes[i] != 1) passes[e.tick + i] = e.passes[i];
    }
    // Decided from the whole script, so the choice is made before the first "pad" line falls due.
    // A script without one passes false, which undoes the choice of an earlier script.
    UseScriptedGamepad(padGiven);
}

std::optional<bool> ScriptAudio() {
    for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Audio) return e.text == "on";
    return std::nullopt;
}

std::optional<std::string> ScriptKeeping() {
    for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Keeping) return e.text;
    return std::nullopt;
}

std::string ScriptKeptGame() {
    // Each line gets back the line end that the script's form took from it. Without "kept" lines
    // the text is empty.
    std::string text;
    for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Kept) text += e.text + "\n";
    return text;
}

std::optional<KeyBindings> ScriptKeyBindings() {
    std::optional<KeyBindings> bindings;
    for (const ScriptEvent& e : script) {
        if (e.kind != ScriptEvent::Kind::Keys) continue;
        // The defaults are filled in at the first "keys" line, so a script without any returns
        // nothing. For "jump K Space" the control is "jump" and the rest lists its keys; a later
        // line for the same control replaces the earlier one.
        if (!bindings) bindings = DefaultKeyBindings();
        std::istringstream w(e.text);
        std::string control, keys;
        w >> control;
        std::getline(w, keys);
        (*bindings)[static_cast<size_t>(*GameControlByName(control))] = *ParseKeyList(keys);
    }
    return bindings;
}

std::vector<std::string> ScriptWords() {
    std::vector<std::string> words;
    for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Word) words.push_back(e.text);
    return words;
}

bool ScriptRecordsPasses() { return passesGiven; }

uint32_t ScriptPassesInTick(uint64_t tick) {
    const auto it = passes.find(tick);
    return it == passes.end() ? 1 : it->second;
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
    // Forgetting the tick lets a new pilot be called even in a tick in which the former one
    // already was.
    pilotTick = ~uint64_t{0};
}

void QueueInputEvents(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& e : events) {
        auto later = [](const ScriptPlace& place, const ScriptEvent& x) {
            return place < ScriptPlace{x.tick, x.pass};
        };
        // The search starts at `next`, so an event for a place already gone by is put there and
        // plays first, not lost among the played ones. Behind equal places it goes last, which
        // keeps queued events in the order given.
        auto at = std::upper_bound(script.begin() + static_cast<std::ptrdiff_t>(next), script.end(),
                                   ScriptPlace{e.tick, e.pass}, later);
        script.insert(at, e);
    }
}

void PlayDueScriptEvents() {
    const uint64_t now = CurrentTick();
    if (pilot && now != pilotTick) {
        // Later passes of the same tick come here again; the stored tick keeps the pilot to one
        // call a tick. It runs before the loop, so what it queues for this tick still plays in
        // this call.
        pilotTick = now;
        pilot(now);
    }
    while (next < script.size() && Due(script[next])) {
        // The event is copied and `next` moved on before it plays, because a handler may queue
        // events: that can move the vector's storage, and the new ones must go behind this one.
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
            // Without a presented frame the shot is passed over and no message is printed.
            if (const Surface* frame = LastPresentedFrame()) {
                std::string path = OutputPath(e.text);
                if (path.empty() || !SavePng(*frame, path))
                    std::fprintf(stderr, "zot2: cannot write screenshot %s\n", e.text.c_str());
#ifdef __EMSCRIPTEN__
                browser::ShowShot(*frame, e.text);
#endif
            }
            break;
        case ScriptEvent::Kind::Dump:
            // The handler gets an empty path when the name is not a plain file name.
            if (dumpHandler) dumpHandler(OutputPath(e.text));
            break;
        case ScriptEvent::Kind::Quit:
            RequestQuit();
            RecordQuit();
            break;
        case ScriptEvent::Kind::Focus: SetWindowFocus(e.text == "on"); break;
        case ScriptEvent::Kind::Pad:
            // Queued events have not been through the parser; text that cannot be read counts as
            // an unplugged controller.
            SetScriptedGamepad(ParseGamepadState(e.text).value_or(GamepadState{}));
            break;
        // These tell about the recorded run and are read through the Script functions, so playing
        // them only moves past them.
        case ScriptEvent::Kind::Seed:
        case ScriptEvent::Kind::Passes:
        case ScriptEvent::Kind::Audio:
        case ScriptEvent::Kind::Keeping:
        case ScriptEvent::Kind::Kept:
        case ScriptEvent::Kind::Keys:
        case ScriptEvent::Kind::Word: break;
        case ScriptEvent::Kind::State:
            if (stateHandler) stateHandler(e.text);
            break;
        case ScriptEvent::Kind::Level:
            if (levelHandler) levelHandler(e.text);
            break;
        }
    }
    // With the last event at tick 99 and a grace of 200 the run is told to end from tick 299 on;
    // an empty script counts as ending at tick 0. Events queued meanwhile put the end off. No quit
    // is recorded here, since FinishRecording adds one.
    if (autoQuit && next >= script.size()) {
        const uint64_t lastTick = script.empty() ? 0 : script.back().tick;
        if (now >= lastTick + grace) RequestQuit();
    }
}

std::optional<ScriptPlace> NextScriptedInput() {
    // "passes" lines bring no input and are skipped. Other lines count even if playing them does
    // nothing, and the place returned may already be due.
    for (size_t i = next; i < script.size(); ++i)
        if (script[i].kind != ScriptEvent::Kind::Passes) return ScriptPlace{script[i].tick, script[i].pass};
    return std::nullopt;
}

} // namespace platform
