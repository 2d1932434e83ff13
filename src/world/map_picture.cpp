#include "world/map_picture.h"

#include "graphics/display.h"
#include "world/map.h"
#include "world/tiles.h"

#include <algorithm>

namespace {

constexpr int32_t Cell = 32;
// Larger levels are drawn tile by tile (16 million pixels: 128 x 128 cells).
constexpr int64_t MostPixels = int64_t(1) << 24;

bool OneCell(const TSprite& image) {
    return image.Width == Cell && image.Height == Cell && image.Surface->Width() >= Cell &&
           image.Surface->Height() >= Cell;
}

bool HasClearPixels(const platform::Surface& s) {
    for (int32_t y = 0; y < Cell; ++y) {
        const uint16_t* row = s.Row(y);
        if (std::find(row, row + Cell, uint16_t{0}) != row + Cell) return true;
    }
    return false;
}

platform::BlitResult Blit(platform::Surface& target, int32_t x, int32_t y, const platform::Surface& source,
                          const platform::Rect& from, bool keyed) {
    return platform::BltFast(target, x, y, source, from, keyed ? platform::ColorKey::Source : platform::ColorKey::None);
}

} // namespace

bool TLayerPicture::Fits(const TMapp& map) {
    if (map.tilew != Cell || map.tileh != Cell || map.cols <= 0 || map.rows <= 0) return false;
    if (int64_t(map.cols) * map.rows * Cell * Cell > MostPixels) return false;
    const int32_t w = map.cols * Cell, h = map.rows * Cell;
    platform::Surface* s = picture_.Surface.get();
    if (!s || s->Width() != w || s->Height() != h) {
        CreateSprite(picture_, w, h, true);
        held_.assign(size_t(map.cols) * size_t(map.rows), Held{});
        last_.valid = false;
    } else if (s->IsLost() || s->Changes() != pictureChanges_) {
        // Not as this left it: every cell is drawn again.
        if (s->IsLost()) s->Restore();
        std::fill(held_.begin(), held_.end(), Held{});
        last_.valid = false;
    }
    return true;
}

void TLayerPicture::LookUp(Now& now, int32_t t, bool over) {
    now = Now{draws_, CellPicture(t), 0, 0, false, over && TileTable[size_t(t)].over};
    if (now.image) {
        now.id = now.image->Surface->Id();
        now.changes = now.image->Surface->Changes();
        now.oneCell = OneCell(*now.image);
    }
}

TLayerPicture::Drew TLayerPicture::DrewNow(const Now& now, int32_t t) {
    Drew d{t, now.image, now.id, now.changes, 0, 0, now.keyable};
    if (now.image) {
        d.width = now.image->Width;
        d.height = now.image->Height;
    }
    return d;
}

// The range, its tile numbers and what each draws are as the last Draw that
// checked its cells left them: the picture and the copies still hold.
bool TLayerPicture::AsLastTime(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1,
                               int32_t r0, int32_t r1) {
    if (!last_.valid || last_.layer != &layer || last_.over != over || last_.c0 != c0 || last_.c1 != c1 ||
        last_.r0 != r0 || last_.r1 != r1)
        return false;
    const size_t columns = size_t(c1 - c0 + 1);
    const uint16_t* cells = last_.cells.data();
    for (int32_t r = r0; r <= r1; ++r, cells += columns) {
        const uint16_t* row = layer.data() + size_t(r) * size_t(map.cols) + size_t(c0);
        if (!std::equal(row, row + columns, cells)) return false;
    }
    for (const Drew& was : last_.tiles) {
        Now now;
        LookUp(now, was.t, over);
        const Drew is = DrewNow(now, was.t);
        if (is.image != was.image || is.id != was.id || is.changes != was.changes || is.width != was.width ||
            is.height != was.height || is.keyable != was.keyable)
            return false;
    }
    return true;
}

void TLayerPicture::Remember(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1,
                             int32_t r0, int32_t r1) {
    last_.valid = true;
    last_.layer = &layer;
    last_.over = over;
    last_.c0 = c0, last_.c1 = c1, last_.r0 = r0, last_.r1 = r1;
    last_.cells.clear();
    for (int32_t r = r0; r <= r1; ++r) {
        const uint16_t* row = layer.data() + size_t(r) * size_t(map.cols);
        last_.cells.insert(last_.cells.end(), row + c0, row + c1 + 1);
    }
    last_.tiles.clear();
    for (uint16_t t : last_.cells)
        if (t > 0 && t <= LastImageTile && now_[t].draw == draws_) {
            last_.tiles.push_back(DrewNow(now_[t], t));
            now_[t].draw = 0;  // taken once
        }
}

// Brings the cells of the range up to date and notes how each is copied out.
// False when one has a picture of another size than a cell.
bool TLayerPicture::Bring(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1,
                          int32_t r0, int32_t r1) {
    platform::Surface& picture = *picture_.Surface;
    const int32_t columns = c1 - c0 + 1;
    copies_.assign(size_t(columns) * size_t(r1 - r0 + 1), Nothing);
    now_.resize(size_t(LastImageTile) + 1);
    if (++draws_ == 0) {  // once in four billion draws: no stale look-up may pass for new
        for (Now& n : now_) n.draw = 0;
        draws_ = 1;
    }
    Copy* copies = copies_.data();
    for (int32_t r = r0; r <= r1; ++r) {
        const size_t row = size_t(r) * size_t(map.cols);
        for (int32_t c = c0; c <= c1; ++c, ++copies) {
            const int32_t t = layer[row + size_t(c)];
            if (t <= 0 || t > LastImageTile) continue;  // no tile draws there
            Now& now = now_[size_t(t)];
            if (now.draw != draws_) LookUp(now, t, over);
            if (!now.image) continue;
            if (!now.oneCell) return false;
            Held& held = held_[row + size_t(c)];
            if (held.id != now.id || held.changes != now.changes) {
                const TSprite& image = *now.image;
                const platform::Surface& tile = *image.Surface;
                const platform::Rect all{0, 0, Cell, Cell};
                if (Blit(picture, c * Cell, r * Cell, tile, all, false) == platform::BlitResult::SurfaceLost) {
                    // A lost tile is refilled, as drawing it would.
                    RestoreSprite(image);
                    Blit(picture, c * Cell, r * Cell, tile, all, false);
                }
                held = Held{tile.Id(), tile.Changes(), HasClearPixels(tile)};
            }
            *copies = now.keyable && held.clear ? Keyed : Whole;
        }
    }
    return true;
}

// Copies cells c .. c + columns - 1 of rows r .. r + rows - 1 of the picture
// to (x, y) of the target, clipped to it. A lost target is restored and the
// copy tried once more, as the tiles' own copies would.
void TLayerPicture::CopyOut(const TSprite& target, int64_t x, int64_t y, int32_t c, int32_t r, int32_t columns,
                            int32_t rows, Copy how) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + int64_t(columns) * Cell, target.Width);
    const int64_t bottom = std::min<int64_t>(y + int64_t(rows) * Cell, target.Height);
    if (left >= right || top >= bottom) return;
    const platform::Rect from{int32_t(c * Cell + (left - x)), int32_t(r * Cell + (top - y)),
                              int32_t(c * Cell + (right - x)), int32_t(r * Cell + (bottom - y))};
    const platform::Surface& picture = *picture_.Surface;
    if (Blit(*target.Surface, int32_t(left), int32_t(top), picture, from, how == Keyed) ==
        platform::BlitResult::SurfaceLost) {
        RestoreSprite(target);
        Blit(*target.Surface, int32_t(left), int32_t(top), picture, from, how == Keyed);
    }
}

bool TLayerPicture::Draw(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1,
                         int32_t r0, int32_t r1, int64_t x0, int64_t y0, const TSprite& target) {
    if (c0 > c1 || r0 > r1 || !target.Surface) return true;  // nothing to draw
    if (!Fits(map)) return false;
    bool fits = true;
    if (!AsLastTime(map, layer, over, c0, c1, r0, r1)) {
        fits = Bring(map, layer, over, c0, c1, r0, r1);
        if (fits) Remember(map, layer, over, c0, c1, r0, r1);
        else last_.valid = false;
    }
    pictureChanges_ = picture_.Surface->Changes();
    if (!fits) return false;

    const int32_t columns = c1 - c0 + 1;
    if (std::all_of(copies_.begin(), copies_.end(), [](Copy how) { return how == Whole; })) {
        CopyOut(target, x0, y0, c0, r0, columns, r1 - r0 + 1, Whole);
        return true;
    }
    // Row by row, each run of cells copied alike in one copy.
    for (int32_t r = r0; r <= r1; ++r) {
        const Copy* copies = copies_.data() + size_t(r - r0) * size_t(columns);
        for (int32_t i = 0; i < columns;) {
            int32_t j = i + 1;
            while (j < columns && copies[j] == copies[i]) ++j;
            if (copies[i] != Nothing)
                CopyOut(target, x0 + int64_t(i) * Cell, y0 + int64_t(r - r0) * Cell, c0 + i, r, j - i, 1, copies[i]);
            i = j;
        }
    }
    return true;
}
