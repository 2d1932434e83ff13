#pragma once
// Frame sets of the hero, its actions and its items, taken from the shell's
// graphic item list, and safe lookups into them. A set holds four equal runs
// of pictures, one per facing (down, right, up, left).
#include "graphics/sprite.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

// A pair of int32 values: an offset (dx, dy) or a size (w, h).
struct TPair {
    int32_t x = 0, y = 0;
    bool operator==(const TPair&) const = default;
};
// One pair per facing: down, right, up, left.
using TFacingPairs = std::array<TPair, 4>;

// LoadItem through ItemList: the number of frames in the set, 0 when the set
// is missing or no item list exists (tests without graphics).
int32_t LoadFrames(std::span<TSprite> frames, int32_t lastIndex, const std::string& name, bool systemMemory);
void FreeFrames(std::span<TSprite> frames, int32_t lastIndex, const std::string& name);

// Pictures per facing of a set loaded into records 0..lastIndex. A missing
// set (or one of fewer than four pictures) keeps the timing of a full one, so
// the actions last as long as ever and show empty pictures.
inline int32_t PicturesPerFacing(int32_t loaded, int32_t lastIndex) {
    return loaded >= 4 ? loaded / 4 : (lastIndex + 1) / 4;
}

// Record `index` of a set, or an empty picture outside the records held (a set
// larger than the records it was loaded into, or one that is missing).
const TSprite& FrameAt(std::span<const TSprite> frames, int32_t index);
// Picture i for facing f of a set with n pictures per facing: frame f * n + i.
inline const TSprite& Picture(std::span<const TSprite> frames, int32_t n, int32_t facing, int32_t i) {
    return FrameAt(frames, facing * n + i);
}
