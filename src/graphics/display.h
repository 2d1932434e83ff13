#pragma once
// The screen: display set-up, the back buffer every frame is drawn into,
// presentation, surface creation and restore, and the 16-bit colour helpers.
#include "graphics/sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

extern TSprite FrontBuffer;  // the picture last presented
extern TSprite BackBuffer;   // the target of every frame
extern int32_t FlipCount;    // presented frames

struct TColorEntry {
    uint8_t r, g, b, unused;
    bool operator==(const TColorEntry&) const = default;
};
// 65,537 entries of 4 bytes (0x40004 bytes): a 16-bit pixel's 8-bit components.
using TColorTable = std::array<TColorEntry, 65537>;
inline constexpr size_t ColorTableBytes = sizeof(TColorTable);
static_assert(ColorTableBytes == 0x40004);
extern TColorTable ColorTable;

// Sets up the screen: Width x Height, 16 bits per pixel, one back buffer.
// Presentation goes to the game window of the platform layer.
bool InitDisplay(int32_t Width, int32_t Height, int32_t BitsPerPixel, uint8_t BufferMode, bool FullScreen);
void DoneDisplay();
// Leave full screen and show the desktop again (before an abnormal end).
void FlipToGDISurface();

void CreateSprite(TSprite& Sprite, int32_t Width, int32_t Height, bool SystemMemory);
void FreeSprites(std::span<TSprite> Frames, int32_t LastIndex);
inline void FreeSprites(TSprite& Sprite) { FreeSprites(std::span<TSprite>(&Sprite, 1), 0); }
void ClearSprite(const TSprite& Sprite, uint16_t Colour);
void FlipScreen();
void RestoreSprite(const TSprite& Sprite);

constexpr uint16_t RGBTo16(uint8_t R, uint8_t G, uint8_t B) {
    return static_cast<uint16_t>(((R >> 3) << 11) + ((G >> 2) << 5) + (B >> 3));
}

// The table from "Color16.Tbl" in the working directory, or built (and the
// file written) when the file is absent or is no table. An installed game's
// data folder cannot be written: then the file is kept in `cacheFolder`
// (made when needed), and read from there, when one is given.
std::unique_ptr<TColorTable> LoadColorTable(const std::string& cacheFolder = {});
// The cached table from a file: false (the table untouched) when the file is
// missing, or unreadable or of another size than the table, which is said
// on stderr.
bool ReadColorTableCache(const std::string& path, TColorTable& table);
inline constexpr const char* ColorTableFile = "Color16.Tbl";
