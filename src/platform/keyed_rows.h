#pragma once
// Rows copied with a colour key: pixels of colour 0 in the source leave the
// target's pixel as it was (source key), or only target pixels of colour 0
// take the source's (destination key). Pitches are in pixels.
//
// Every form gives the same pixels; they differ only in how many pixels a
// step takes. SourceKeyRows picks the widest the processor has.
#include <cstddef>
#include <cstdint>

namespace platform {

void SourceKeyRows(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h);
void DestKeyRows(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h);

// Eight pixels a step with SSE2, else one.
void SourceKeyRowsNarrow(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h);
// Sixteen pixels a step with AVX2: only where HasWideKeyRows.
bool HasWideKeyRows();
void SourceKeyRowsWide(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h);

} // namespace platform
