/*
 * Implements pixel surfaces and the copies and fills between them. Each drawing call first checks
 * for lost surfaces, then the rectangles, and only then opens the target through Area, which
 * counts the change, serves a waiting keeper and notes the damage. A refused call therefore leaves
 * the target's pixels, change count and records alone.
 */
#include "platform/surface.h"

#include "platform/keyed_rows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
// Atomic, so that surfaces made on different threads still get different ids; counting up before
// use makes the first id 1.
std::atomic<uint64_t> lastSurfaceId{0};
}

Surface::Surface(int32_t width, int32_t height)
    : width_(width), height_(height), pitch_(width), id_(++lastSurfaceId),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

// The pixels stay in memory until Restore clears them, but Changing runs first so that a waiting
// keeper still gets the picture.
void Surface::MarkLost() {
    Changing();
    if (noting_) noted_.NoteAll();
    lost_ = true;
}

void Surface::Restore() {
    Changing();
    if (noting_) noted_.NoteAll();
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    lost_ = false;
}

// The start numbers are shared by all surfaces, so a number handed out by one surface never
// matches another in NotingSince.
uint64_t Surface::StartNoting() {
    static std::atomic<uint64_t> lastStart{0};
    noted_.Start(width_, height_);
    noting_ = true;
    return notingStart_ = ++lastStart;
}

// Serves one request and then forgets it, even when the sizes differ and nothing is copied. The
// keeper is held by a bare pointer, so it must live until the request is served or withdrawn.
void Surface::CopyToKeeper() {
    Surface& keeper = *keeper_;
    // Cleared before the keeper is changed, since that can set off further copies that lead back
    // to this surface.
    keeper_ = nullptr;
    if (&keeper == this || keeper.width_ != width_ || keeper.height_ != height_) return;
    keeper.Changing();  // its own keeper, if any, has its copy first
    if (keeper.noting_) keeper.noted_.NoteAll();
    keeper.pixels_ = pixels_;
}

SurfaceHandle CreateSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<Surface>(width, height);
}

// Right and bottom are outside the rectangle, so they may equal the surface's size. Empty and
// inverted rectangles are refused.
static bool Inside(const Rect& r, const Surface& s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.Width() && r.bottom <= s.Height() && r.left < r.right &&
           r.top < r.bottom;
}

namespace {

// An unkeyed row. Sprite and tile rows are short, where a library call per
// row costs more than the copy itself.
inline void CopyRow(uint16_t* d, const uint16_t* s, int32_t w) {
#if defined(__SSE2__)
    // A row of 21 pixels takes two steps of eight and then five single pixels.
    if (w <= 64) {
        int32_t i = 0;
        for (; i + 8 <= w; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
        for (; i < w; ++i) d[i] = s[i];
        return;
    }
#endif
    std::memcpy(d, s, size_t(w) * 2);
}

} // namespace

BlitResult BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& srcRect, ColorKey key) {
    if (dst.IsLost() || src.IsLost()) return BlitResult::SurfaceLost;
    const Rect dstRect{x, y, x + srcRect.Width(), y + srcRect.Height()};
    // Must come before Row and Area, which do no range check of their own.
    if (!Inside(srcRect, src) || !Inside(dstRect, dst)) return BlitResult::Invalid;
    const int32_t w = srcRect.Width(), h = srcRect.Height();
    const uint16_t* s = src.Row(srcRect.top) + srcRect.left;
    uint16_t* d = dst.Area(dstRect);
    const ptrdiff_t sp = src.Pitch(), dp = dst.Pitch();
    switch (key) {
    case ColorKey::None:
        if (&dst == &src) {  // a copy within one surface may overlap itself
            for (int32_t row = 0; row < h; ++row) std::memmove(d + row * dp, s + row * sp, size_t(w) * 2);
        } else {
            for (int32_t row = 0; row < h; ++row) CopyRow(d + row * dp, s + row * sp, w);
        }
        break;
    case ColorKey::Source:
        SourceKeyRows(d, dp, s, sp, w, h);
        break;
    case ColorKey::Dest:
        DestKeyRows(d, dp, s, sp, w, h);
        break;
    }
    return BlitResult::Ok;
}

BlitResult BltStretch(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect, ColorKey key) {
    if (dst.IsLost() || src.IsLost()) return BlitResult::SurfaceLost;
    if (!Inside(srcRect, src) || !Inside(dstRect, dst)) return BlitResult::Invalid;
    const int64_t sw = srcRect.Width(), sh = srcRect.Height();
    const int64_t dw = dstRect.Width(), dh = dstRect.Height();
    // The source column of every target column, worked out once per copy.
    thread_local std::vector<int32_t> columns;
    // Kept per thread so that its memory is reused by later copies.
    columns.resize(static_cast<size_t>(dw));
    // Offsets count from srcRect.left. Stretching 4 columns to 8 gives 0,0,1,1,2,2,3,3; shrinking
    // 8 to 3 gives 0,2,5. The 64-bit product cannot overflow.
    for (int64_t col = 0; col < dw; ++col) columns[col] = static_cast<int32_t>(col * sw / dw);
    // No valid source row is negative, so the first target row is never taken for a repeat.
    int32_t lastSourceRow = -1;
    uint16_t* const area = dst.Area(dstRect);
    for (int64_t row = 0; row < dh; ++row) {
        const int32_t sourceRow = static_cast<int32_t>(srcRect.top + row * sh / dh);
        uint16_t* d = area + row * dst.Pitch();
        // Enlarging repeats source rows: an unkeyed row that repeats the one
        // above is a copy of the target row just written.
        if (key == ColorKey::None && sourceRow == lastSourceRow) {
            // Keyed copies cannot do this, because their rows also hold target pixels that differ
            // from row to row.
            std::memcpy(d, d - dst.Pitch(), static_cast<size_t>(dw) * 2);
            continue;
        }
        lastSourceRow = sourceRow;
        const uint16_t* s = src.Row(sourceRow) + srcRect.left;
        switch (key) {
        case ColorKey::None:
            for (int64_t col = 0; col < dw; ++col) d[col] = s[columns[col]];
            break;
        case ColorKey::Source:
            for (int64_t col = 0; col < dw; ++col)
                if (const uint16_t p = s[columns[col]]; p != 0) d[col] = p;
            break;
        case ColorKey::Dest:
            for (int64_t col = 0; col < dw; ++col)
                if (d[col] == 0) d[col] = s[columns[col]];
            break;
        }
    }
    return BlitResult::Ok;
}

BlitResult ColorFill(Surface& dst, const Rect& rect, uint16_t colour) {
    if (dst.IsLost()) return BlitResult::SurfaceLost;
    if (!Inside(rect, dst)) return BlitResult::Invalid;
    uint16_t* d = dst.Area(rect);
    // Steps by the pitch, so pixels beside the rectangle stay untouched.
    for (int32_t y = rect.top; y < rect.bottom; ++y, d += dst.Pitch()) std::fill_n(d, rect.Width(), colour);
    return BlitResult::Ok;
}

} // namespace platform
