#include "platform/clock.h"

#include "platform/events.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"

#include <SDL.h>

#include <chrono>

namespace platform {

namespace {
ClockMode mode = ClockMode::Real;
bool paced = false;

uint64_t now = 0;        // the game's time, in ms
uint64_t passTick = 0;   // the tick of the last pass
uint32_t passIndex = 0;  // passes in that tick before the last

TickCallback callback = nullptr;
uint32_t period = TickMs;
uint64_t nextTick = 0;   // when the callback is next due, in the game's time

// The real time the game's time 0 stands for: the timer's start (real
// mode), or where a paced clock is held to the real one.
std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
bool timerStarted = false;

uint64_t RealMs() {
    const auto since = std::chrono::steady_clock::now() - origin;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The game's time moves on to `target`, calling the tick callback for every
// period it crosses.
void AdvanceTo(uint64_t target) {
    while (callback && nextTick <= target) {
        now = nextTick;
        nextTick += period;
        callback();
    }
    if (target > now) now = target;
}

// A recorded clock stays in its tick until the tick's passes are used up,
// then goes on to the next tick that had a pass, crossing those that had
// none (a long sleep, a slow frame).
void AdvanceRecorded() {
    const uint64_t tick = CurrentTick();
    if (passIndex + 1 < ScriptPassesInTick(tick)) return;
    uint64_t next = tick + 1;
    while (ScriptPassesInTick(next) == 0) ++next;
    AdvanceTo(next * TickMs);
}

// A paced clock does not run ahead of the real time: a pass that is ahead
// waits. One that fell far behind (a slow machine, a stalled window) is not
// raced back: the real time it stands for moves instead. A wait is cut short
// when the window has something to say (a key, its close button), which the
// pass then takes in; the time the game sees is the same either way.
void Pace() {
    if (!paced) return;
    const uint64_t real = RealMs();
    if (real > now + 100) origin += std::chrono::milliseconds(real - now);
    while (RealMs() < now) {
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT) || SDL_HasEvent(SDL_WINDOWEVENT) || SDL_HasEvent(SDL_KEYDOWN)) {
            origin = std::chrono::steady_clock::now() - std::chrono::milliseconds(now);
            return;
        }
        const uint64_t left = now - RealMs();
        SDL_Delay(static_cast<uint32_t>(left < 10 ? left : 10));
    }
}

// A pass: the clock moves, by `virtualMs` on a virtual clock, and the pass
// is placed in its tick.
void Pass(uint64_t virtualMs) {
    const uint64_t before = CurrentTick();
    switch (mode) {
    case ClockMode::Real:
        if (timerStarted) AdvanceTo(RealMs());
        break;
    case ClockMode::Virtual: AdvanceTo(now + virtualMs); break;
    case ClockMode::Recorded: AdvanceRecorded(); break;
    }
    Pace();
    const uint64_t tick = CurrentTick();
    if (tick != before) passIndex = 0;
    else ++passIndex;
    passTick = tick;
    if (mode == ClockMode::Real) RecordPass(tick);
}

// Virtual: how far a wait for a key moves the clock. To the next scripted
// input, unless a press is still to be seen (its pass comes first, before
// newer events can hide it) or the next input falls in a later pass of this
// tick; one tick when nothing is scripted.
uint64_t VirtualWait() {
    const std::optional<ScriptPlace> next = NextScriptedInput();
    if (!next || KeysAwaitingAPass()) return TickMs;
    const uint64_t at = next->tick * TickMs;
    if (at > now) return at - now;
    if (next->tick == CurrentTick() && next->pass > passIndex) return 0;
    return TickMs;
}
} // namespace

void SetClockMode(ClockMode m, bool pace) {
    mode = m;
    paced = pace && m != ClockMode::Real;
    origin = std::chrono::steady_clock::now() - std::chrono::milliseconds(now);
}
ClockMode GetClockMode() { return mode; }
void UseVirtualClock(bool on) { SetClockMode(on ? ClockMode::Virtual : ClockMode::Real); }
bool IsVirtualClock() { return mode != ClockMode::Real; }

uint64_t NowMs() { return now; }
uint64_t CurrentTick() { return now / TickMs; }
uint32_t PassInTick() { return CurrentTick() == passTick ? passIndex : 0; }

void StartTimer(TickCallback cb, uint32_t periodMs) {
    StopTimer();
    period = periodMs ? periodMs : TickMs;
    callback = cb;
    nextTick = now + period;
    if (mode == ClockMode::Real) {
        // The game's time goes on from where it stands.
        origin = std::chrono::steady_clock::now() - std::chrono::milliseconds(now);
        timerStarted = true;
    }
}

void StopTimer() {
    callback = nullptr;
    timerStarted = false;
}

void ResetClock() {
    StopTimer();
    now = passTick = 0;
    passIndex = 0;
    nextTick = 0;
    origin = std::chrono::steady_clock::now();
}

void AdvanceClockForFrame() { Pass(TickMs); }

void Sleep(uint32_t ms) {
    if (mode == ClockMode::Real) SDL_Delay(ms);
    Pass(ms);
    PumpAtPass();
}

void WaitForInput() {
    if (mode == ClockMode::Real) SDL_Delay(1);
    Pass(mode == ClockMode::Virtual ? VirtualWait() : 0);
    PumpAtPass();
    BeginInputPass();
    ThrowIfQuitting();
}

std::tm LocalTime(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

} // namespace platform
