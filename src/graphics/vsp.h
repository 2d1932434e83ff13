#pragma once
// VSP frame sets: "VSP" and the byte 16, then frames back to back up to the
// end of the member, each an int32 width, an int32 height and width x height
// 16-bit 5-6-5 pixels, rows top to bottom without padding. The frame count is
// not stored.
//
// A frame reaches its surface directly (the 5-6-5 rows copied in) or
// converted (through a 24-bit bitmap, see dib.h), as UseSoftwareFix chooses;
// both give the same pixels. Each loaded frame remembers its file and position
// (refill kind 2 or 3) so that it can be filled again after a surface loss.
#include "archive/memfile.h"
#include "archive/stuff.h"
#include "graphics/sprite.h"

#include <cstdint>
#include <span>
#include <string>

inline constexpr uint8_t VspSignature[4] = {0x56, 0x53, 0x50, 0x10};
inline constexpr int32_t VspFrameHeaderSize = 8;

// Loads the set Name (".vsp" included) into Frames[0..LastIndex] and returns
// the number of frames loaded; the records after them are empty. A missing
// member or a wrong signature gives 0. A member shorter than its frames claim
// throws IoError "Read beyond end of file"; a frame of negative size ends the
// set there.
int32_t LoadVsp(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                bool SystemMemory);
int32_t LoadVspDirect(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                      bool SystemMemory);
int32_t LoadVspConverted(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex,
                         const std::string& Name, bool SystemMemory);

// One raw frame (the 8-byte size header and the pixels) at the reader's
// position, read into a new sprite the way UseSoftwareFix chooses; the reader
// is left after the frame. The data is a whole file read into memory, named
// FileName: the sprite records it with the frame's position for the refill
// (kind 2 at the first pixel, kind 3 at the header). A frame larger than the
// data left throws "Read beyond end of file". Tile sets load their images so.
void LoadRawFrame(tmemfile& MemFile, TSprite& Sprite, const std::string& FileName, bool SystemMemory);

// Fills a lost kind-3 frame again from its file through the converted path.
void RefillConvertedFrame(const TSprite& Sprite);
