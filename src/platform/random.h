#pragma once
// The game's one source of randomness. Everything random goes through here, so
// that a run with the same seed and the same inputs repeats exactly.
#include <cstdint>

namespace platform {
void Randomize(uint32_t seed);  // set the seed
uint32_t RandomSeed();
} // namespace platform

// Uniform in 0 .. n - 1 (0 when n is 0 or less).
int32_t Random(int32_t n);
