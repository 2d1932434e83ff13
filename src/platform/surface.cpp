#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace platform {

Surface::Surface(int32_t width, int32_t height)
    : width_(width), height_(height), pitch_(width),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

void Surface::MarkLost() { lost_ = true; }

void Surface::Restore() {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    lost_ = false;
}

SurfaceHandle CreateSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<Surface>(width, height);
}

static bool Inside(const Rect& r, const Surface& s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.Width() && r.bottom <= s.Height() && r.left < r.right &&
           r.top < r.bottom;
}

BlitResult BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& srcRect, ColorKey key) {
    if (dst.IsLost() || src.IsLost()) return BlitResult::SurfaceLost;
    const Rect dstRect{x, y, x + srcRect.Width(), y + srcRect.Height()};
    if (!Inside(srcRect, src) || !Inside(dstRect, dst)) return BlitResult::Invalid;
    const int32_t w = srcRect.Width();
    for (int32_t row = 0; row < srcRect.Height(); ++row) {
        const uint16_t* s = src.Row(srcRect.top + row) + srcRect.left;
        uint16_t* d = dst.Row(y + row) + x;
        switch (key) {
        case ColorKey::None:
            std::memmove(d, s, static_cast<size_t>(w) * 2);
            break;
        case ColorKey::Source:
            for (int32_t i = 0; i < w; ++i)
                if (s[i] != 0) d[i] = s[i];
            break;
        case ColorKey::Dest:
            for (int32_t i = 0; i < w; ++i)
                if (d[i] == 0) d[i] = s[i];
            break;
        }
    }
    return BlitResult::Ok;
}

BlitResult BltStretch(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect, ColorKey key) {
    if (dst.IsLost() || src.IsLost()) return BlitResult::SurfaceLost;
    if (!Inside(srcRect, src) || !Inside(dstRect, dst)) return BlitResult::Invalid;
    const int64_t sw = srcRect.Width(), sh = srcRect.Height();
    const int64_t dw = dstRect.Width(), dh = dstRect.Height();
    for (int64_t row = 0; row < dh; ++row) {
        const uint16_t* s = src.Row(static_cast<int32_t>(srcRect.top + row * sh / dh)) + srcRect.left;
        uint16_t* d = dst.Row(static_cast<int32_t>(dstRect.top + row)) + dstRect.left;
        for (int64_t col = 0; col < dw; ++col) {
            const uint16_t p = s[col * sw / dw];
            if (key == ColorKey::Source && p == 0) continue;
            if (key == ColorKey::Dest && d[col] != 0) continue;
            d[col] = p;
        }
    }
    return BlitResult::Ok;
}

BlitResult ColorFill(Surface& dst, const Rect& rect, uint16_t colour) {
    if (dst.IsLost()) return BlitResult::SurfaceLost;
    if (!Inside(rect, dst)) return BlitResult::Invalid;
    for (int32_t y = rect.top; y < rect.bottom; ++y) std::fill_n(dst.Row(y) + rect.left, rect.Width(), colour);
    return BlitResult::Ok;
}

} // namespace platform
