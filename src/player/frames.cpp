/*
 * Passes frame loads and frees on to the shell's item list, doing nothing without one, and
 * bounds-checks picture lookups.
 */
#include "player/frames.h"

#include "graphics/itemlist.h"
#include "shell/globals.h"

int32_t LoadFrames(std::span<TSprite> frames, int32_t lastIndex, const std::string& name, bool systemMemory) {
    if (!ItemList) return 0;
    return ItemList->LoadItem(frames, lastIndex, name, systemMemory);
}

void FreeFrames(std::span<TSprite> frames, int32_t lastIndex, const std::string& name) {
    if (ItemList) ItemList->FreeItem(frames, lastIndex, name);
}

const TSprite& FrameAt(std::span<const TSprite> frames, int32_t index) {
    // Static, so the reference returned for a bad index stays valid.
    static const TSprite none;
    if (index < 0 || static_cast<size_t>(index) >= frames.size()) return none;
    return frames[static_cast<size_t>(index)];
}
