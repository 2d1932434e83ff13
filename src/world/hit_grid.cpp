#include "world/hit_grid.h"

#include "world/object.h"

#include <algorithm>
#include <limits>

namespace {

// The table is never more than a quarter full (the runs of slots a query
// probes stay short), and never smaller than this.
constexpr size_t MinSlots = 1024;
constexpr size_t SlotsPerEntry = 4;

// Heroes are seen by every monster, touching or not.
TGridPlace::Where WhereFor(const objnode& n, const TCellRange& cells) {
    return n.obj->kind == objkind::Player || cells.Cells() > MaxFiledCells ? TGridPlace::Where::Aside
                                                                            : TGridPlace::Where::Cells;
}

int32_t Held(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

TBox BoxOf(const tobj& o) {
    // The halves by unsigned shift, the edges in 64 bits, as in the overlap test.
    auto half = [](int32_t v) { return int64_t(static_cast<uint32_t>(v) >> 1); };
    return {o.x - half(o.w), o.y - half(o.h), o.x + half(o.w), o.y + half(o.h)};
}

TCellRange CellsOf(const TBox& box) {
    return {box.l >> HitCellShift, box.t >> HitCellShift, box.r >> HitCellShift, box.b >> HitCellShift};
}

size_t THitGrid::Home(int64_t c, int64_t r) const {
    const uint64_t h = static_cast<uint64_t>(c) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(r) * 0xC2B2AE3D27D4EB4Full;
    return (h ^ (h >> 29)) & mask_;
}

size_t THitGrid::Find(const tobj* o, int64_t c, int64_t r) const {
    size_t i = Home(c, r);
    while (slots_[i].found.obj != o || slots_[i].c != c || slots_[i].row != r) i = Next(i);
    return i;
}

void THitGrid::Put(const Entry& e) {
    size_t i = Home(e.c, e.row);
    while (slots_[i].found.obj) i = Next(i);
    slots_[i] = e;
    ++used_;
}

void THitGrid::Take(size_t i) {
    // The entries after it that could not have their own slot move up, so
    // that no probe stops early at the hole.
    for (size_t j = Next(i); slots_[j].found.obj; j = Next(j)) {
        const size_t home = Home(slots_[j].c, slots_[j].row);
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Entry{};
    --used_;
}

void THitGrid::Grow() {
    std::vector<Entry> old(std::max(MinSlots, slots_.size() * 2));
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (const Entry& e : old)
        if (e.found.obj) Put(e);
}

void THitGrid::Insert(objnode* n) {
    TGridPlace& place = n->place;
    place.box = BoxOf(*n->obj);
    place.cells = CellsOf(place.box);
    place.where = WhereFor(*n, place.cells);
    const Found found{n->order, n->obj.get()};
    if (place.where == TGridPlace::Where::Aside) {
        aside_.push_back(n);
        asideFound_.push_back(found);
        return;
    }
    const auto cells = static_cast<size_t>(place.cells.Cells());
    if (SlotsPerEntry * (used_ + cells) > slots_.size()) Grow();
    const TBox& b = place.box;
    // The cells of a filed box are few, and lie well inside 32 bits.
    for (int64_t r = place.cells.r0; r <= place.cells.r1; ++r)
        for (int64_t c = place.cells.c0; c <= place.cells.c1; ++c)
            Put({found, Held(b.l), Held(b.t), Held(b.r), Held(b.b), static_cast<int32_t>(c), static_cast<int32_t>(r)});
}

void THitGrid::Erase(objnode* n) {
    const TGridPlace place = n->place;
    n->place.where = TGridPlace::Where::Nowhere;
    if (place.where == TGridPlace::Where::Aside) {
        const auto at = std::find(aside_.begin(), aside_.end(), n) - aside_.begin();
        aside_.erase(aside_.begin() + at);
        asideFound_.erase(asideFound_.begin() + at);
    } else if (place.where == TGridPlace::Where::Cells) {
        for (int64_t r = place.cells.r0; r <= place.cells.r1; ++r)
            for (int64_t c = place.cells.c0; c <= place.cells.c1; ++c) Take(Find(n->obj.get(), c, r));
    }
}

void THitGrid::Refile(objnode* n) {
    TGridPlace& place = n->place;
    const TBox box = BoxOf(*n->obj);
    const TCellRange cells = CellsOf(box);
    const TGridPlace::Where where = WhereFor(*n, cells);
    if (where != place.where || (where == TGridPlace::Where::Cells && cells != place.cells)) {
        Erase(n);
        Insert(n);
        return;
    }
    if (box == place.box) return;
    // A step within its cells: the entries take the new box.
    place.box = box;
    if (where != TGridPlace::Where::Cells) return;
    for (int64_t r = cells.r0; r <= cells.r1; ++r)
        for (int64_t c = cells.c0; c <= cells.c1; ++c) {
            Entry& e = slots_[Find(n->obj.get(), c, r)];
            e.l = Held(box.l), e.t = Held(box.t), e.r = Held(box.r), e.b = Held(box.b);
        }
}

void THitGrid::Clear() {
    slots_.clear();
    mask_ = 0;
    used_ = 0;
    aside_.clear();
    asideFound_.clear();
}

void THitGrid::Gather(const TBox& box, std::vector<Found>& out) const {
    out.insert(out.end(), asideFound_.begin(), asideFound_.end());
    if (slots_.empty()) return;
    const TCellRange range = CellsOf(box);
    for (int64_t r = range.r0; r <= range.r1; ++r)
        for (int64_t c = range.c0; c <= range.c1; ++c)
            for (size_t i = Home(c, r); slots_[i].found.obj; i = Next(i)) {
                const Entry& e = slots_[i];
                // This very cell (others share the run of slots); and an
                // object reaching several cells is taken in the first of them
                // that the query reaches.
                if (e.c != c || e.row != r || !e.Meets(box)) continue;
                if (c == std::max<int64_t>(range.c0, e.l >> HitCellShift) &&
                    r == std::max<int64_t>(range.r0, e.t >> HitCellShift))
                    out.push_back(e.found);
            }
}
