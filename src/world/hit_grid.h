#pragma once
// The hit grid: where the objects of a list stand, so that a monster finds
// what it touches among its neighbours instead of walking a whole crowd.
//
// Cells of 128 pixels in a hashed table; an object is filed, with its hit
// box, in every cell its box reaches. A box that reaches too many cells (a
// large area, a box whose unsigned halving went wild) is kept aside with the
// heroes (kind 1), and both are handed to every query. A query hands out
// every filed object whose box meets the box asked about, by the overlap
// test's own rule, without a look at the objects themselves.
//
// The grid knows only what it was told: its owner files an object again
// whenever its box or its kind may have changed.
#include <cstddef>
#include <cstdint>
#include <vector>

struct objnode;
class tobj;

// A closed hit box, its edges as the overlap test builds them.
struct TBox {
    int64_t l = 0, t = 0, r = 0, b = 0;
    bool Meets(const TBox& o) const { return o.l <= r && o.r >= l && o.t <= b && o.b >= t; }
    bool operator==(const TBox&) const = default;
};
TBox BoxOf(const tobj& o);

// Cells of a box.
struct TCellRange {
    int64_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    int64_t Cells() const { return (c1 - c0 + 1) * (r1 - r0 + 1); }
    bool operator==(const TCellRange&) const = default;
};
inline constexpr int32_t HitCellShift = 7;    // 128-pixel cells
inline constexpr int64_t MaxFiledCells = 64;  // a box reaching more is kept aside
TCellRange CellsOf(const TBox& box);

// Where an object is filed; kept in its node.
struct TGridPlace {
    enum class Where : uint8_t { Nowhere, Cells, Aside };
    Where where = Where::Nowhere;
    TBox box;
    TCellRange cells;
};

class THitGrid {
public:
    void Insert(objnode* n);
    void Erase(objnode* n);
    // Files the object again when its box or kind no longer matches its place.
    void Refile(objnode* n);
    void Clear();

    // An object handed out by a query, with its place in the list.
    struct Found {
        int64_t order = 0;
        tobj* obj = nullptr;
    };
    // Appends to `out`, each once and in no order, every filed object whose
    // box meets `box`, and every object kept aside.
    void Gather(const TBox& box, std::vector<Found>& out) const;

private:
    // One cell of an object's box, with all a query needs, so that a query
    // never looks at the object or its node. The box is held within 32 bits:
    // an edge beyond them only makes a query hand out a few objects more.
    struct Entry {
        Found found;  // obj none: a free slot
        int32_t l, t, r, b;
        int32_t c, row;  // the cell this entry files
        bool Meets(const TBox& o) const { return o.l <= r && o.r >= l && o.t <= b && o.b >= t; }
    };
    // Slots of one table, each entry as near after the slot of its cell as
    // the entries before it allow (open addressing, probed one by one).
    size_t Home(int64_t c, int64_t r) const;
    size_t Next(size_t i) const { return (i + 1) & mask_; }
    size_t Find(const tobj* o, int64_t c, int64_t r) const;
    void Put(const Entry& e);
    void Take(size_t i);
    void Grow();

    std::vector<Entry> slots_;
    size_t mask_ = 0;  // slots_.size() - 1
    size_t used_ = 0;  // entries in slots_
    std::vector<objnode*> aside_;
    std::vector<Found> asideFound_;  // the same, as queries hand them out
};
