#include "platform/random.h"

namespace {
uint32_t seed_ = 0;
}

namespace platform {
void Randomize(uint32_t seed) { seed_ = seed; }
uint32_t RandomSeed() { return seed_; }
} // namespace platform

int32_t Random(int32_t n) {
    // A 32-bit linear congruential step; the high bits of the product pick the
    // value, so small ranges are as even as large ones.
    seed_ = seed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(n)) >> 32);
}
