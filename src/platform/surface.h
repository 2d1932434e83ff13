#pragma once
// 16-bit 5-6-5 pixel surfaces and the blits between them. Colour 0 is the
// colour key of every surface, as source key and as destination key.
//
// A surface can be "lost" (the display took its memory away); every blit that
// touches a lost surface reports SurfaceLost and draws nothing, and Restore
// gives it fresh memory (cleared) so that its owner can refill it. Tests mark
// surfaces lost on purpose so that the restore paths run for real.
//
// Every way to change the pixels goes through the writable Lock, Row and Area
// (or Restore), and is counted: a picture built from other surfaces can tell
// whether they changed since by their Id and Changes. A surface can also be
// asked to copy its pixels into another just before they first change: the
// screen keeps the picture it presented that way without copying it every
// frame. A damage record attached to a surface learns which pixels the
// changes may have touched.
#include "platform/damage_record.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are outside
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

enum class BlitResult { Ok, SurfaceLost, Invalid };
enum class ColorKey { None, Source, Dest };

class Surface {
public:
    Surface(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Pitch() const { return pitch_; }  // in pixels

    // Pixel memory, or nullptr while the surface is lost. The writable
    // forms count as a change.
    uint16_t* Lock() {
        Changing();
        if (noting_) [[unlikely]]
            noted_.NoteAll();
        return lost_ ? nullptr : pixels_.data();
    }
    const uint16_t* Lock() const { return lost_ ? nullptr : pixels_.data(); }
    uint16_t* Row(int32_t y) {
        Changing();
        if (noting_) [[unlikely]]
            noted_.Note(0, y, width_, y + 1);
        return pixels_.data() + static_cast<size_t>(y) * pitch_;
    }
    // The pixel at the top-left of r (which must lie inside the surface),
    // for writing within r only: rows follow each other a pitch apart.
    uint16_t* Area(const Rect& r) {
        Changing();
        if (noting_) [[unlikely]]
            noted_.Note(r.left, r.top, r.right, r.bottom);
        return pixels_.data() + static_cast<size_t>(r.top) * pitch_ + static_cast<size_t>(r.left);
    }
    const uint16_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }

    bool IsLost() const { return lost_; }
    void MarkLost();
    void Restore();  // fresh memory: all pixels 0

    // Never the same for two surfaces of one run, never 0.
    uint64_t Id() const { return id_; }
    // How many times the pixels were opened for writing (or restored).
    uint64_t Changes() const { return changes_; }

    // Just before the pixels next change, they are copied into `keeper` (a
    // surface of the same size); none forgets an earlier request.
    void CopyBeforeChange(Surface* keeper) { keeper_ = keeper; }
    // The copy is still to be made (the pixels have not changed since).
    bool CopyPending() const { return keeper_ != nullptr; }

    // From now on every change is noted in the surface's damage record,
    // started afresh, until StopNoting. The number returned names this
    // start: NotingSince tells whether the surface has noted every change
    // since it.
    uint64_t StartNoting();
    void StopNoting() { noting_ = false; }
    bool NotingSince(uint64_t start) const { return noting_ && start == notingStart_; }
    const DamageRecord& Noted() const { return noted_; }

private:
    void Changing() {
        ++changes_;
        if (keeper_) [[unlikely]]
            CopyToKeeper();
    }
    void CopyToKeeper();

    int32_t width_, height_, pitch_;
    bool lost_ = false;
    uint64_t id_;
    uint64_t changes_ = 0;
    Surface* keeper_ = nullptr;
    bool noting_ = false;
    DamageRecord noted_;
    uint64_t notingStart_ = 0;
    std::vector<uint16_t> pixels_;
};

using SurfaceHandle = std::shared_ptr<Surface>;

// A new surface, all pixels 0; none for a size of 0 or less.
SurfaceHandle CreateSurface(int32_t width, int32_t height);

// Copy of srcRect to (x, y) without stretching. The rectangles must lie inside
// their surfaces and not be empty (Invalid otherwise, nothing drawn).
BlitResult BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& srcRect, ColorKey key);

// Stretching copy of srcRect onto dstRect. Destination pixel (dx, dy) takes
// source pixel (srcRect.left + (dx - dstRect.left) * srcW / dstW, likewise y).
BlitResult BltStretch(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect, ColorKey key);

// Fills the rectangle (which must lie inside the surface and not be empty).
BlitResult ColorFill(Surface& dst, const Rect& rect, uint16_t colour);

} // namespace platform
