/*
 * Flattens a sequence of copies into one block of pixels plus runs saying which of them were
 * written. Draw compares the sequence and target size with those recorded at the last Make,
 * rebuilds on a difference, and then copies just the runs. The pixels are stored relative to the
 * box around the copies, the runs in target coordinates, and left_ and top_ link the two.
 */
#include "graphics/layered_picture.h"

#include <algorithm>
#include <cstring>

namespace {

bool Inside(const platform::Rect& r, int32_t width, int32_t height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right &&
           r.top < r.bottom;
}

} // namespace

// Without a surface the id stays 0, so a picture that gains one later no longer compares equal.
TLayeredPicture::Was TLayeredPicture::Now(const Copy& copy) {
    Was w{copy};
    if (copy.picture && copy.picture->Surface) {
        w.id = copy.picture->Surface->Id();
        w.changes = copy.picture->Surface->Changes();
    }
    return w;
}

// The picture is compared by address, so the surface's id and change count must reveal a new
// surface or new content behind the same sprite.
bool TLayeredPicture::Same(const Was& a, const Was& b) {
    return a.copy.picture == b.copy.picture && a.copy.x == b.copy.x && a.copy.y == b.copy.y &&
           a.copy.width == b.copy.width && a.copy.height == b.copy.height && a.copy.keyed == b.copy.keyed &&
           a.id == b.id && a.changes == b.changes;
}

bool TLayeredPicture::AsMade(const platform::Surface& target, std::span<const Copy> copies) const {
    if (target.Width() != targetWidth_ || target.Height() != targetHeight_ || copies.size() != made_.size())
        return false;
    for (size_t i = 0; i < copies.size(); ++i)
        if (!Same(Now(copies[i]), made_[i])) return false;
    return true;
}

// The copies once onto a picture cleared to 0 and once onto one cleared to
// FFFF: a pixel some copy wrote is the same in both.
void TLayeredPicture::Make(const platform::Surface& target, std::span<const Copy> copies) {
    // Copies that will be left out are recorded too, since AsMade compares the whole sequence by
    // position. The old runs go first, so that Draw writes nothing when no copy fits.
    made_.clear();
    for (const Copy& c : copies) made_.push_back(Now(c));
    targetWidth_ = target.Width();
    targetHeight_ = target.Height();
    runs_.clear();
    pixels_.clear();

    std::vector<const Copy*> fit;
    // Starts inside out, so the first copy that fits sets all four edges.
    platform::Rect box{targetWidth_, targetHeight_, 0, 0};
    for (const Copy& c : copies) {
        if (!c.picture || !c.picture->Surface || c.picture->Surface->IsLost()) continue;
        const platform::Surface& source = *c.picture->Surface;
        const platform::Rect to{c.x, c.y, c.x + c.width, c.y + c.height};
        if (!Inside({0, 0, c.width, c.height}, source.Width(), source.Height()) ||
            !Inside(to, targetWidth_, targetHeight_))
            continue;
        fit.push_back(&c);
        box = {std::min(box.left, to.left), std::min(box.top, to.top), std::max(box.right, to.right),
               std::max(box.bottom, to.bottom)};
    }
    if (fit.empty()) return;
    left_ = box.left;
    top_ = box.top;
    width_ = box.Width();
    const platform::SurfaceHandle zero = platform::CreateSurface(box.Width(), box.Height());
    const platform::SurfaceHandle ones = platform::CreateSurface(box.Width(), box.Height());
    platform::ColorFill(*ones, {0, 0, box.Width(), box.Height()}, 0xFFFF);
    // Both surfaces get the copies in the given order, so a later picture covers an earlier one as
    // it would on the target.
    for (const Copy* c : fit)
        for (platform::Surface* s : {zero.get(), ones.get()})
            platform::BltFast(*s, c->x - left_, c->y - top_, *c->picture->Surface, {0, 0, c->width, c->height},
                              c->keyed ? platform::ColorKey::Source : platform::ColorKey::None);
    pixels_.resize(size_t(box.Width()) * size_t(box.Height()));
    for (int32_t y = 0; y < box.Height(); ++y) {
        const uint16_t* a = zero->Row(y);
        const uint16_t* b = ones->Row(y);
        std::copy(a, a + box.Width(), pixels_.begin() + ptrdiff_t(y) * box.Width());
        for (int32_t x = 0; x < box.Width();) {
            // An untouched pixel is 0 in one and FFFF in the other. A keyed copy's skipped pixels
            // stay different too, unless another copy wrote there.
            if (a[x] != b[x]) {
                ++x;
                continue;
            }
            int32_t end = x + 1;
            while (end < box.Width() && a[end] == b[end]) ++end;
            // With left_ = 100 and columns 3 to 5 written, the run is 103 to 106, its right end
            // outside.
            runs_.push_back(Run{top_ + y, left_ + x, left_ + end});
            x = end;
        }
    }
}

void TLayeredPicture::Draw(platform::Surface& target, std::span<const Copy> copies) {
    // Returning before the comparison keeps the stored result for when the target is usable again.
    if (target.IsLost()) return;
    if (!AsMade(target, copies)) Make(target, copies);
    for (const Run& run : runs_) {
        // Takes the box's origin off again to find the run in pixels_; the length below is doubled
        // because a pixel has two bytes.
        const uint16_t* from = pixels_.data() + size_t(run.y - top_) * size_t(width_) + size_t(run.left - left_);
        std::memcpy(target.Area({run.left, run.y, run.right, run.y + 1}), from, size_t(run.right - run.left) * 2);
    }
}
