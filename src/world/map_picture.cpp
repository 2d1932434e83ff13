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

// A tile's picture (or part of it) onto a surface; a lost tile is refilled
// and copied again, as drawing it would.
void BlitTile(platform::Surface& target, int32_t x, int32_t y, const TSprite& tile, const platform::Rect& from,
              bool keyed) {
    if (Blit(target, x, y, *tile.Surface, from, keyed) == platform::BlitResult::SurfaceLost) {
        RestoreSprite(tile);
        Blit(target, x, y, *tile.Surface, from, keyed);
    }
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

void TLayerPicture::LookUp(Now& now, int32_t t, Layer layer) {
    now = Now{draws_, CellPicture(t), 0, 0, false, layer == Over && TileTable[size_t(t)].over};
    if (now.image) {
        now.id = now.image->Surface->Id();
        now.changes = now.image->Surface->Changes();
        now.oneCell = OneCell(*now.image);
    }
}

TLayerPicture::Drew TLayerPicture::DrewNow(const Now& now, int32_t t, Layer layer) {
    Drew d{t, layer, now.image, now.id, now.changes, 0, 0, now.keyable};
    if (now.image) {
        d.width = now.image->Width;
        d.height = now.image->Height;
    }
    return d;
}

// The range, its tile numbers and what each draws are as the last Draw that
// checked its cells left them: the picture and the copies still hold.
bool TLayerPicture::AsLastTime(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
    if (!last_.valid || last_.layers.base != layers.base || last_.layers.over != layers.over || last_.c0 != c0 ||
        last_.c1 != c1 || last_.r0 != r0 || last_.r1 != r1)
        return false;
    const size_t columns = size_t(c1 - c0 + 1);
    const uint16_t* cells = last_.cells.data();
    for (const std::vector<uint16_t>* layer : {layers.base, layers.over}) {
        if (!layer) continue;
        for (int32_t r = r0; r <= r1; ++r, cells += columns) {
            const uint16_t* row = layer->data() + size_t(r) * size_t(map.cols) + size_t(c0);
            if (!std::equal(row, row + columns, cells)) return false;
        }
    }
    for (const Drew& was : last_.tiles) {
        Now now;
        LookUp(now, was.t, was.layer);
        const Drew is = DrewNow(now, was.t, was.layer);
        if (is.image != was.image || is.id != was.id || is.changes != was.changes || is.width != was.width ||
            is.height != was.height || is.keyable != was.keyable)
            return false;
    }
    return true;
}

void TLayerPicture::Remember(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
    last_.valid = true;
    last_.layers = layers;
    last_.c0 = c0, last_.c1 = c1, last_.r0 = r0, last_.r1 = r1;
    last_.cells.clear();
    last_.tiles.clear();
    for (const Layer which : {Base, Over}) {
        const std::vector<uint16_t>* layer = which == Base ? layers.base : layers.over;
        if (!layer) continue;
        const size_t first = last_.cells.size();
        for (int32_t r = r0; r <= r1; ++r) {
            const uint16_t* row = layer->data() + size_t(r) * size_t(map.cols);
            last_.cells.insert(last_.cells.end(), row + c0, row + c1 + 1);
        }
        std::vector<Now>& now = now_[which];
        for (size_t i = first; i < last_.cells.size(); ++i)
            if (const uint16_t t = last_.cells[i]; t > 0 && t <= LastImageTile && now[t].draw == draws_) {
                last_.tiles.push_back(DrewNow(now[t], t, which));
                now[t].draw = 0;  // taken once
            }
    }
}

// What the cell of a layer draws this frame; none when it draws nothing.
const TLayerPicture::Now* TLayerPicture::At(const std::vector<uint16_t>* layer, Layer which, size_t cell) {
    if (!layer) return nullptr;
    const int32_t t = (*layer)[cell];
    if (t <= 0 || t > LastImageTile) return nullptr;  // no tile draws there
    Now& now = now_[which][size_t(t)];
    if (now.draw != draws_) LookUp(now, t, which);
    return now.image ? &now : nullptr;
}

// Cell (c, r) of the picture drawn again: the base tile, and the over tile
// over it (with the key where it is drawn with one); over no base, the over
// tile whole, colour 0 and all, for the copy out to key.
void TLayerPicture::Fill(int32_t c, int32_t r, const Now* base, const Now* over) {
    platform::Surface& picture = *picture_.Surface;
    const platform::Rect all{0, 0, Cell, Cell};
    if (base) BlitTile(picture, c * Cell, r * Cell, *base->image, all, false);
    if (over) BlitTile(picture, c * Cell, r * Cell, *over->image, all, base && over->keyable);
}

// Brings the cells of the range up to date and notes how each is copied out.
// False when one has a picture of another size than a cell.
bool TLayerPicture::Bring(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
    const size_t cells = size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1);
    copies_.assign(cells, Nothing);
    fresh_.assign(cells, false);
    overs_.assign(layers.over ? cells : 0, OverCell{});
    for (std::vector<Now>& now : now_) now.resize(size_t(LastImageTile) + 1);
    if (++draws_ == 0) {  // once in four billion draws: no stale look-up may pass for new
        for (std::vector<Now>& now : now_)
            for (Now& n : now) n.draw = 0;
        draws_ = 1;
    }
    size_t i = 0;
    for (int32_t r = r0; r <= r1; ++r) {
        const size_t row = size_t(r) * size_t(map.cols);
        for (int32_t c = c0; c <= c1; ++c, ++i) {
            const size_t cell = row + size_t(c);
            const Now* base = At(layers.base, Base, cell);
            const Now* over = At(layers.over, Over, cell);
            if (!base && !over) continue;
            if ((base && !base->oneCell) || (over && !over->oneCell)) return false;
            Held& held = held_[cell];
            const Held now{base ? base->id : 0,  base ? base->changes : 0, over ? over->id : 0,
                           over ? over->changes : 0, over && over->keyable, held.clear};
            if (held.baseId != now.baseId || held.baseChanges != now.baseChanges || held.overId != now.overId ||
                held.overChanges != now.overChanges || held.overKeyed != now.overKeyed) {
                Fill(c, r, base, over);
                fresh_[i] = true;
                // As the cell now holds them: a lost tile was refilled.
                held = Held{base ? base->image->Surface->Id() : 0,
                            base ? base->image->Surface->Changes() : 0,
                            over ? over->image->Surface->Id() : 0,
                            over ? over->image->Surface->Changes() : 0,
                            now.overKeyed,
                            over && HasClearPixels(*over->image->Surface)};
            }
            copies_[i] = base ? Whole : over->keyable && held.clear ? Keyed : Whole;
            if (over) overs_[i] = OverCell{over->image, over->keyable};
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

void TLayerPicture::CopyAll(const TSprite& target) {
    const int32_t columns = drawn_.c1 - drawn_.c0 + 1;
    if (std::all_of(copies_.begin(), copies_.end(), [](Copy how) { return how == Whole; })) {
        CopyOut(target, drawn_.x0, drawn_.y0, drawn_.c0, drawn_.r0, columns, drawn_.r1 - drawn_.r0 + 1, Whole);
        return;
    }
    // Row by row, each run of cells copied alike in one copy.
    for (int32_t r = drawn_.r0; r <= drawn_.r1; ++r) {
        const Copy* copies = copies_.data() + size_t(r - drawn_.r0) * size_t(columns);
        for (int32_t i = 0; i < columns;) {
            int32_t j = i + 1;
            while (j < columns && copies[j] == copies[i]) ++j;
            if (copies[i] != Nothing)
                CopyOut(target, drawn_.x0 + int64_t(i) * Cell, drawn_.y0 + int64_t(r - drawn_.r0) * Cell,
                        drawn_.c0 + i, r, j - i, 1, copies[i]);
            i = j;
        }
    }
}

// The target's pixels left .. right - 1 of rows top .. bottom - 1, all in one
// row of cells of the range, copied out of the picture as CopyAll copies them.
void TLayerPicture::CopyPixels(const TSprite& target, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int32_t columns = drawn_.c1 - drawn_.c0 + 1;
    const int64_t row = (top - drawn_.y0) / Cell;
    const Copy* copies = copies_.data() + size_t(row) * size_t(columns);
    for (int64_t i = (left - drawn_.x0) / Cell; i < columns && drawn_.x0 + i * Cell < right;) {
        int64_t j = i + 1;
        while (j < columns && drawn_.x0 + j * Cell < right && copies[j] == copies[i]) ++j;
        if (copies[i] != Nothing) {
            const int64_t a = std::max(left, drawn_.x0 + i * Cell), b = std::min(right, drawn_.x0 + j * Cell);
            const int64_t px = int64_t(drawn_.c0) * Cell + (a - drawn_.x0);
            const int64_t py = int64_t(drawn_.r0) * Cell + (top - drawn_.y0);
            const platform::Rect from{int32_t(px), int32_t(py), int32_t(px + (b - a)), int32_t(py + (bottom - top))};
            Blit(*target.Surface, int32_t(a), int32_t(top), *picture_.Surface, from, copies[i] == Keyed);
        }
        i = j;
    }
}

// Only the pixels `since` notes, in blocks of rows of one row of cells
// noted alike.
void TLayerPicture::CopyAgain(const platform::DamageRecord& since, const TSprite& target) {
    const std::vector<platform::DamageRecord::Span>& spans = since.Rows();
    const int64_t right = std::min<int64_t>(target.Width, drawn_.x0 + int64_t(drawn_.c1 - drawn_.c0 + 1) * Cell);
    const int64_t bottom = std::min<int64_t>({target.Height, int64_t(spans.size()),
                                              drawn_.y0 + int64_t(drawn_.r1 - drawn_.r0 + 1) * Cell});
    const int64_t left = std::max<int64_t>(drawn_.x0, 0);
    for (int64_t y = std::max<int64_t>(drawn_.y0, 0); y < bottom;) {
        const platform::DamageRecord::Span span = spans[size_t(y)];
        const int64_t cellEnd = std::min(bottom, drawn_.y0 + ((y - drawn_.y0) / Cell + 1) * Cell);
        int64_t next = y + 1;
        while (next < cellEnd && spans[size_t(next)].left == span.left && spans[size_t(next)].right == span.right)
            ++next;
        const int64_t a = std::max<int64_t>(span.left, left), b = std::min<int64_t>(span.right, right);
        if (a < b) CopyPixels(target, a, y, b, next);
        y = next;
    }
}

bool TLayerPicture::Draw(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                         int64_t x0, int64_t y0, const TSprite& target, const platform::DamageRecord* since) {
    overReady_ = false;
    const Drawn was = drawn_;
    drawn_ = Drawn{};
    if (c0 > c1 || r0 > r1 || !target.Surface) return true;  // nothing to draw
    if (!Fits(map)) return false;
    const platform::Surface& surface = *target.Surface;
    const Drawn now{c0, c1, r0, r1, x0, y0, surface.Id(), target.Width, target.Height};
    // The target shows the range as the last Draw left it, but for what
    // `since` notes and the cells brought up to date now.
    const bool again = since && was == now && !surface.IsLost();
    bool fits = true, same = true;
    if (!AsLastTime(map, layers, c0, c1, r0, r1)) {
        same = false;
        if (again) copiesBefore_ = copies_;
        fits = Bring(map, layers, c0, c1, r0, r1);
        if (fits) Remember(map, layers, c0, c1, r0, r1);
        else last_.valid = false;
    }
    pictureChanges_ = picture_.Surface->Changes();
    if (!fits) return false;
    drawn_ = now;
    overReady_ = layers.over != nullptr;
    if (!again) {
        CopyAll(target);
        return true;
    }
    CopyAgain(*since, target);
    if (same) return true;
    // Cells drawn again into the picture, or copied out otherwise than
    // last time, are copied out whole.
    const int32_t columns = c1 - c0 + 1;
    for (size_t i = 0; i < copies_.size(); ++i)
        if (copies_[i] != Nothing && (fresh_[i] || copies_[i] != copiesBefore_[i])) {
            const int32_t c = int32_t(i % size_t(columns)), r = int32_t(i / size_t(columns));
            CopyOut(target, x0 + int64_t(c) * Cell, y0 + int64_t(r) * Cell, c0 + c, r0 + r, 1, 1, copies_[i]);
        }
    return true;
}

void TLayerPicture::OverAgain(const platform::DamageRecord& damage, const TSprite& target) {
    if (!overReady_ || !target.Surface) return;
    const int32_t columns = drawn_.c1 - drawn_.c0 + 1, rows = drawn_.r1 - drawn_.r0 + 1;
    const std::vector<platform::DamageRecord::Span>& spans = damage.Rows();
    const int32_t height = int32_t(std::min<int64_t>({int64_t(spans.size()), target.Height, target.Surface->Height()}));
    const int64_t width = std::min<int64_t>({target.Width, target.Surface->Width(), drawn_.x0 + int64_t(columns) * Cell});
    for (int32_t y = 0; y < height; ++y) {
        const platform::DamageRecord::Span span = spans[size_t(y)];
        const int64_t dy = y - drawn_.y0;
        if (span.left >= span.right || dy < 0 || dy >= int64_t(rows) * Cell) continue;
        const int64_t left = std::max<int64_t>({span.left, drawn_.x0, 0}), right = std::min<int64_t>(span.right, width);
        if (left >= right) continue;
        const OverCell* cells = overs_.data() + size_t(dy / Cell) * size_t(columns);
        const int32_t ty = int32_t(dy % Cell);
        for (int64_t i = (left - drawn_.x0) / Cell, x = drawn_.x0 + i * Cell; x < right; ++i, x += Cell) {
            const OverCell& cell = cells[i];
            if (!cell.image) continue;
            const int64_t a = std::max(x, left), b = std::min(x + Cell, right);
            const platform::Rect from{int32_t(a - x), ty, int32_t(b - x), ty + 1};
            BlitTile(*target.Surface, int32_t(a), y, *cell.image, from, cell.keyed);
        }
    }
}
