#pragma once
// The pilot's hands: the keys it wants held, pressed and let go as events
// of the run. With a jitter, each press and each letting go comes a random
// number of ticks later (from a generator seeded by the run's seed), as a
// person's hands are not always as quick; one key's events keep their order.
#include <cstdint>
#include <set>
#include <string>

// Forgets what is held; `jitter` is the largest extra delay in ticks.
void StartPresses(int jitter, uint32_t seed);
// Presses and lets go so that exactly the keys in `want` are held.
void HoldOnly(uint64_t tick, const std::set<std::string>& want);
