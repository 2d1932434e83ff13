#pragma once
// TSprite: the record of every picture (frames, glyphs, screens, the back
// buffer). A value type: copies share the surface, and the pixels live as long
// as any copy holds them. A record without a surface is an empty sprite, which
// every drawing operation ignores.
#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <string>

struct TSprite {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Kind = 0;       // how a lost surface is refilled: 0 plain, 2 raw frame, 3 converted frame
    std::string FileName;   // the file the pixels came from (kinds 2 and 3)
    int32_t FilePos = 0;    // kind 2: the frame's first pixel; kind 3: its 8-byte header
    int32_t SourceSize = 0; // left 0 by every loader
    platform::SurfaceHandle Surface;

    bool Empty() const { return !Surface; }
};

// Refill kinds of TSprite::Kind.
inline constexpr int32_t SpritePlain = 0;
inline constexpr int32_t SpriteRawFrame = 2;
inline constexpr int32_t SpriteConvertedFrame = 3;

// Key modes of the copy operations.
inline constexpr uint8_t KeyNone = 0;    // every pixel
inline constexpr uint8_t KeySource = 1;  // skip the sprite's pixels of colour 0
inline constexpr uint8_t KeyDest = 2;    // write only where the target is colour 0

// A font: one glyph per character code.
using TSpriteFont = std::array<TSprite, 256>;
