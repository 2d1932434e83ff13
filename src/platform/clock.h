#pragma once
// Time, and the passes that move it. The game moves its clock, and takes in
// input, only at a pass: each presented frame, each sleep and each round of a
// loop waiting for a key is one. Between two passes the time and the keys
// stand still, so that a run is told by what happened at each pass, and a
// recording can be played again exactly.
//
// Real (a window): at a pass the clock moves to the time that has passed
// since it started, and calls the tick callback for every 25 ms it crossed.
// Virtual (headless runs, and a script played in a window): a frame moves
// the clock one tick, a sleep by the time slept, a wait for a key to the next
// scripted input, so the same inputs and seed always give the same run, at
// full speed. Recorded (a script recorded in a window): every pass stays in
// its tick for as many passes as the recording says the tick had.
// A virtual or recorded clock in a window is paced: a pass that gets ahead
// of the real time waits for it.
#include <cstdint>
#include <ctime>

namespace platform {

inline constexpr uint32_t TickMs = 25;

enum class ClockMode { Real, Virtual, Recorded };
void SetClockMode(ClockMode mode, bool paced = false);
ClockMode GetClockMode();
void UseVirtualClock(bool on);  // Virtual (unpaced) or Real
bool IsVirtualClock();          // not Real

uint64_t NowMs();        // the game's time since the clock was started
uint64_t CurrentTick();  // NowMs() / 25: the time base of input scripts
// The passes made in the current tick before the last one (0 for the pass
// that reached the tick): input scripts place an event at a pass with it.
uint32_t PassInTick();

using TickCallback = void (*)();
void StartTimer(TickCallback callback, uint32_t periodMs);
void StopTimer();
void ResetClock();  // back to time 0, no timer (for tests)

// The clock moves for a presented frame (virtual: one tick), without taking
// in input (FrameDone does both).
void AdvanceClockForFrame();
// A pass of sleeping: sleeps (real) or lets the time pass (virtual).
void Sleep(uint32_t ms);
// Every loop that polls keys until something changes calls this once per
// round: a pass that lets time go by (virtual: up to the next scripted
// input), begins a new input pass (events.h), and throws ShutdownRequest once
// the run is asked to end.
void WaitForInput();

// The calendar time `when` in the local time zone (names of screenshots).
std::tm LocalTime(std::time_t when);

} // namespace platform
