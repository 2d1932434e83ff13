#pragma once
// Input scripts: timed key presses, typed text, screenshots, state dumps and
// the end of the run. One command per line, "<tick> <command> [args]", ticks
// of 25 ms counted from the start and never decreasing, "#" starts a comment:
//
//   40 tap Return       (down now, up one tick later)
//   60 down Left
//   90 up Left
//   95 type xyzzy       (typed characters)
//   96 shot menu.png    (the frame presented last, into the shot folder)
//   97 dump state.json  (the game's state as JSON, into the shot folder)
//   98 level east 2     (load a level with an effect, as if the hero left for it)
//   99 state EndingStart (go to a game state, as its usual way in would)
//   99 quit
//   0 seed 1234         (the seed of a recorded run; --seed overrides it)
//
// A run recorded in a window also says where between its ticks things came,
// since its menus and texts move once a presented frame:
//
//   120:2 down Down     (at the third pass of tick 120: passes are the
//                       frames presented, sleeps and waits for a key)
//   0 passes 2 1 2 0 1  (how many passes ticks 0, 1, 2, ... had; a tick not
//                       named had one, 0 is a tick passed over at once)
//   300 focus off       (the window lost the keyboard; "focus on": back)
//   0 audio on          (the run had an audio device, "audio off": none;
//                       the replay keeps to it, silently)
//   130 pad 0 32767 1   (the controller: stick x and y, button bits; "pad
//                       none": unplugged; a script with these stands in for it)
//   0 keeping continue  (the run kept its game, and a death went on from the
//                       last level entry; "keeping new_game": it did not)
//   0 kept level inn    (the kept game the run found, a line of it a line)
//   0 keys jump K Space (the keys the run's settings put on a control)
//   0 word hello        (a word of the run's command line, in order)
//
// A script with "passes" lines moves its clock by them alone, so that the
// replay makes the recorded run's passes at the same ticks.
//
// A recorded run is written in the same form (input_recording.h), so
// replays, demos and end-to-end tests are one mechanism.
#include "platform/key_bindings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind {
        Down, Up, Type, Shot, Dump, Quit, Seed, Level, State,
        Focus, Passes, Audio, Pad, Keeping, Kept, Keys, Word  // what recordings add
    };
    uint64_t tick = 0;
    Kind kind = Kind::Quit;
    int key = -1;        // Down, Up
    std::string text = {};  // Type, Shot, Dump, Level, State; the seed's digits; Focus, Audio "on" or "off"
    uint32_t pass = 0;   // the pass in its tick it comes at
    std::vector<uint32_t> passes = {};  // Passes: of this tick and the ones after it
};

// Where an event comes: a tick and a pass in it.
struct ScriptPlace {
    uint64_t tick = 0;
    uint32_t pass = 0;
    friend auto operator<=>(const ScriptPlace&, const ScriptPlace&) = default;
};

// Parses a script; throws std::runtime_error naming the line on bad input.
std::vector<ScriptEvent> ParseInputScript(std::string_view text);

// Installs the events to play; the run ends a grace period after the last one
// when auto-quit is on (headless runs never hang).
void SetInputScript(std::vector<ScriptEvent> events);
std::optional<uint32_t> ScriptSeed();
// Whether the recorded run had an audio device ("audio" lines).
std::optional<bool> ScriptAudio();
// Whether the recorded run kept its game ("keeping": "continue" or
// "new_game"), and the kept game it found ("kept" lines, joined).
std::optional<std::string> ScriptKeeping();
std::string ScriptKeptGame();
// The recorded run's keys: the controls' own, but for those "keys" lines
// name; none without such lines.
std::optional<KeyBindings> ScriptKeyBindings();
// The recorded run's command-line words ("word" lines).
std::vector<std::string> ScriptWords();
// The script says how many passes its ticks had ("passes" lines).
bool ScriptRecordsPasses();
// The passes the script gives a tick: 1 unless a "passes" line names it.
uint32_t ScriptPassesInTick(uint64_t tick);
void SetAutoQuit(bool on, uint64_t graceTicks = 200);
void SetShotDir(const std::string& dir);
using DumpHandler = void (*)(const std::string& path);
void SetDumpHandler(DumpHandler handler);
// "level" commands go to this handler with their words after the command.
using LevelHandler = void (*)(const std::string& args);
void SetLevelHandler(LevelHandler handler);
// "state" commands go to this handler with the state's name.
using StateHandler = void (*)(const std::string& name);
void SetStateHandler(StateHandler handler);

// A pilot plays the game as it goes: it is called once at every tick, before
// that tick's events play, and may queue events for that tick or later,
// which play and are recorded as if a script had held them. Tools use it to
// steer a real run (and record it as a script that replays the same run).
using Pilot = void (*)(uint64_t tick);
void SetPilot(Pilot pilot);
void QueueInputEvents(const std::vector<ScriptEvent>& events);

// Plays every event that is due at the clock's tick and pass (called by the pump).
void PlayDueScriptEvents();
// Where the next scripted input falls due.
std::optional<ScriptPlace> NextScriptedInput();

} // namespace platform
