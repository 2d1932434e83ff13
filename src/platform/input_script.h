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
// A recorded run is written in the same form, so replays, demos and
// end-to-end tests are one mechanism.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind { Down, Up, Type, Shot, Dump, Quit, Seed, Level, State };
    uint64_t tick = 0;
    Kind kind = Kind::Quit;
    int key = -1;      // Down, Up
    std::string text;  // Type, Shot, Dump, Level, State; the seed's digits
};

// Parses a script; throws std::runtime_error naming the line on bad input.
std::vector<ScriptEvent> ParseInputScript(std::string_view text);

// Installs the events to play; the run ends a grace period after the last one
// when auto-quit is on (headless runs never hang).
void SetInputScript(std::vector<ScriptEvent> events);
std::optional<uint32_t> ScriptSeed();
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

// Plays every event that is due at the current tick (called by the pump).
void PlayDueScriptEvents();
// When the next scripted input falls due, in clock milliseconds.
std::optional<uint64_t> NextScriptedInputMs();

// Recording of this run's inputs.
void StartRecording(const std::string& path, uint32_t seed);
void RecordKey(int keyIndex, bool down);
void RecordText(std::string_view text);
void FinishRecording();

} // namespace platform
