#include "platform/clock.h"

#include "platform/events.h"
#include "platform/input_script.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {
bool virtualClock = false;
uint64_t virtualNow = 0;
const auto realStart = std::chrono::steady_clock::now();

TickCallback callback = nullptr;
uint32_t period = TickMs;
uint64_t nextVirtualTick = 0;

std::thread timerThread;
std::mutex timerMutex;
std::condition_variable timerWake;
bool timerStop = false;

void TimerLoop(TickCallback cb, uint32_t periodMs) {
    auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(periodMs);
    std::unique_lock lock(timerMutex);
    while (!timerStop) {
        if (timerWake.wait_until(lock, next, [] { return timerStop; })) break;
        cb();
        next += std::chrono::milliseconds(periodMs);
        auto now = std::chrono::steady_clock::now();
        if (next < now) next = now;  // after a stall, do not fire a burst
    }
}

void AdvanceVirtual(uint64_t ms) {
    const uint64_t target = virtualNow + ms;
    while (callback && nextVirtualTick <= target) {
        virtualNow = nextVirtualTick;
        nextVirtualTick += period;
        callback();
    }
    virtualNow = target;
}
} // namespace

void UseVirtualClock(bool on) { virtualClock = on; }
bool IsVirtualClock() { return virtualClock; }

uint64_t NowMs() {
    if (virtualClock) return virtualNow;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart).count());
}

uint64_t CurrentTick() { return NowMs() / TickMs; }

void StartTimer(TickCallback cb, uint32_t periodMs) {
    StopTimer();
    period = periodMs ? periodMs : TickMs;
    if (virtualClock) {
        callback = cb;
        nextVirtualTick = virtualNow + period;
        return;
    }
    timerStop = false;
    timerThread = std::thread(TimerLoop, cb, period);
}

void StopTimer() {
    callback = nullptr;
    if (timerThread.joinable()) {
        {
            std::lock_guard lock(timerMutex);
            timerStop = true;
        }
        timerWake.notify_all();
        timerThread.join();
    }
}

void AdvanceClockForFrame() {
    if (virtualClock) AdvanceVirtual(TickMs);
}

void Sleep(uint32_t ms) {
    if (virtualClock) {
        AdvanceVirtual(ms);
        PumpEvents();
    } else {
        SDL_Delay(ms);
    }
}

void WaitForInput() {
    if (virtualClock) {
        // Time jumps to the next scripted input, unless a press is still to
        // be seen: its pass comes first, before newer events can hide it.
        uint64_t step = TickMs;
        if (auto next = NextScriptedInputMs(); next && *next > virtualNow && !KeysAwaitingAPass())
            step = *next - virtualNow;
        AdvanceVirtual(step);
    } else {
        SDL_Delay(1);
    }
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
