#pragma once
// 256-colour PCX pictures, the subset the game reads: Xmin, Ymin, Xmax, Ymax
// (int16) at offset 4 of the 128-byte header, Height rows of exactly Width
// palette indices of run-length data from offset 128, and the 768-byte
// palette that ends the member. A byte of 192 or less is one pixel; a byte b
// above 192 repeats the byte after it b - 192 times. Pictures always take the
// converted path (dib.h) into their surface.
#include "archive/stuff.h"
#include "graphics/sprite.h"

#include <cstdint>
#include <string>

inline constexpr int32_t PcxHeaderSize = 128;
inline constexpr int32_t PcxPaletteSize = 768;
inline constexpr uint8_t PcxRunFlag = 192;
inline constexpr int32_t PcxMaxRun = 63;
inline constexpr uint8_t PcxPaletteMarker = 12;

// A new sprite of the picture's size with the picture drawn in (kind 0, so it
// comes back black after a loss). A missing member leaves Sprite untouched.
void LoadPcxSprite(tStuff& Archive, TSprite& Sprite, const std::string& Name, bool SystemMemory);
// Draws the picture into an existing sprite no larger than the picture; a
// larger picture is cut at the sprite's edges. Nothing happens for an empty
// sprite, a missing member or a picture smaller than the sprite.
void LoadPcxInto(tStuff& Archive, const TSprite& Sprite, const std::string& Name);

// Decodes run-length data from Source (SourceSize bytes) until Count pixels
// are written to Dest, and returns the number of source bytes consumed. A run
// that would pass Count is cut there; data that ends early leaves the rest of
// Dest untouched.
int32_t UnpackPcx(const uint8_t* Source, int32_t SourceSize, uint8_t* Dest, int32_t Count);
