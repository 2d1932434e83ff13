#pragma once
// Time. Real mode: a thread calls the tick callback every period. Virtual mode
// (headless runs and replays): time moves only when a frame is presented (one
// 25 ms tick), when the game sleeps (by the time slept) or when a loop waits
// for a key (to the next scripted input), so the same inputs and seed always
// give the same run, at full speed.
#include <cstdint>
#include <ctime>

namespace platform {

inline constexpr uint32_t TickMs = 25;

void UseVirtualClock(bool on);
bool IsVirtualClock();

uint64_t NowMs();        // since the clock was started
uint64_t CurrentTick();  // NowMs() / 25: the time base of input scripts

using TickCallback = void (*)();
void StartTimer(TickCallback callback, uint32_t periodMs);
void StopTimer();

// Virtual: one tick passes. Real: nothing.
void AdvanceClockForFrame();
// Sleeps (real) or lets the time pass (virtual).
void Sleep(uint32_t ms);
// Every loop that polls keys until something changes calls this once per
// pass: it lets time pass (virtual: up to the next scripted input), begins a
// new input pass (events.h), and throws ShutdownRequest once the run is asked
// to end.
void WaitForInput();

// The calendar time `when` in the local time zone (names of screenshots).
std::tm LocalTime(std::time_t when);

} // namespace platform
