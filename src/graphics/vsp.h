#pragma once
// VSP frame sets: "VSP" and the byte 16, then frames back to back up to the
// end of the member, each an int32 width, an int32 height and width x height
// 16-bit 5-6-5 pixels, rows top to bottom without padding. The frame count is
// not stored.
#include <cstdint>

inline constexpr uint8_t VspSignature[4] = {0x56, 0x53, 0x50, 0x10};
inline constexpr int32_t VspFrameHeaderSize = 8;
