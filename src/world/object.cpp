#include "world/object.h"

#include <algorithm>

tobj::~tobj() {
    if (trace_) *trace_ = TObjTrace{nullptr, x, y};
}

std::shared_ptr<const TObjTrace> tobj::Trace() {
    if (!trace_) trace_ = std::make_shared<TObjTrace>(TObjTrace{this, 0, 0});
    return trace_;
}

bool tobj::overlaps(const tobj& other) const {
    // Halves by unsigned shift, as the boxes always have been. The edges are
    // worked out in 64 bits: a box far out or with a negative size (whose
    // half is huge) reaches past the 32-bit range.
    auto half = [](int32_t v) { return int64_t(static_cast<uint32_t>(v) >> 1); };
    const int64_t al = x - half(w), at = y - half(h), ar = x + half(w), ab = y + half(h);
    const int64_t bl = other.x - half(other.w), bt = other.y - half(other.h);
    const int64_t br = other.x + half(other.w), bb = other.y + half(other.h);
    return bl <= ar && br >= al && bt <= ab && bb >= at;
}

tobjlist::tobjlist() : Add([this](tobj* o) { AddLast(o); }) {}

tobjlist::~tobjlist() {
    Clear();
    while (pending) {
        entry* e = pending;
        pending = e->next;
        delete e->obj;
        delete e;
    }
}

tobj* tobjlist::First() {
    cursor = head;
    return cursor ? cursor->obj.get() : nullptr;
}

tobj* tobjlist::Next() {
    if (cursor) cursor = cursor->next;
    return cursor ? cursor->obj.get() : nullptr;
}

tobj* tobjlist::FindKind(int32_t n) const {
    for (objnode* p = head; p; p = p->next)
        if (p->obj->kind == n) return p->obj.get();
    return nullptr;
}

void tobjlist::AddFirst(tobj* o) {
    if (!o) return;
    auto* n = new objnode;
    n->obj.reset(o);
    n->next = head;
    n->order = head ? head->order - 1 : 0;
    o->node = n;
    if (head) head->prev = n;
    head = n;
    if (!tail) tail = n;
    grid_.Insert(n);
}

void tobjlist::AddLast(tobj* o) {
    if (!o) return;
    auto* n = new objnode;
    n->obj.reset(o);
    n->prev = tail;
    n->order = tail ? tail->order + 1 : 0;
    o->node = n;
    if (tail) tail->next = n;
    tail = n;
    if (!head) head = n;
    grid_.Insert(n);
}

void tobjlist::Remove(objnode* n) {
    if (!n) return;
    grid_.Erase(n);
    if (n->prev) n->prev->next = n->next;
    else head = n->next;
    if (n->next) n->next->prev = n->prev;
    else tail = n->prev;
    delete n;  // destroys the object with it
}

void tobjlist::Kill(tobj* o) {
    // Marked on the object, so that a crowd dying at once is no walk of the
    // dead list per death.
    if (!o || o->marked_) return;
    o->marked_ = true;
    dead = new entry{o, dead};
}

void tobjlist::Purge() {
    while (dead) {
        entry* e = dead;
        dead = e->next;
        if (e->obj->node) Remove(e->obj->node);
        else e->obj->marked_ = false;  // not linked: it stays, and may be marked again
        delete e;
    }
}

void tobjlist::PurgeBelow(int32_t threshold) {
    Purge();
    // Head to tail, as a walk that starts again from the head after each
    // removal goes, without starting again: a crowd's level is left in one pass.
    for (objnode* p = head; p;) {
        objnode* next = p->next;
        if (p->obj->persist < threshold) Remove(p);
        p = next;
    }
}

void tobjlist::AddLater(tobj* o) {
    if (!o) return;
    pending = new entry{o, pending};
}

void tobjlist::FlushPending() {
    while (pending) {
        entry* e = pending;
        pending = e->next;
        AddFirst(e->obj);
        delete e;
    }
}

void tobjlist::CalcAll() {
    RefileAll();  // whatever moved between steps
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    } running(calcDepth_);
    for (objnode* p = head; p;) {
        p->obj->calc();
        grid_.Refile(p);
        p = p->next;  // read after the call: objects added at the tail are reached
    }
}

void tobjlist::DrawAll() {
    for (objnode* p = head; p;) {
        p->obj->draw();
        p = p->next;
    }
}

void tobjlist::MoveAll(int32_t dx, int32_t dy) {
    for (tobj* o = First(); o; o = Next()) o->moveby(dx, dy);
}

void tobjlist::Clear() {
    Purge();
    while (head) {
        objnode* n = head;
        head = n->next;
        delete n;
    }
    head = tail = cursor = nullptr;
    grid_.Clear();
}

void tobjlist::RefileAll() {
    for (objnode* p = head; p; p = p->next) grid_.Refile(p);
}

std::span<tobj* const> tobjlist::Around(const tobj& o) {
    near_.clear();
    const TBox box = BoxOf(o);
    if (plainWalk || CellsOf(box).Cells() > MaxFiledCells) {
        // A box that reaches far meets most of the list anyway.
        for (objnode* p = head; p; p = p->next) near_.push_back(p->obj.get());
        return near_;
    }
    // Outside a pass nothing says who moved: every object is looked at.
    if (calcDepth_ == 0) RefileAll();
    found_.clear();
    grid_.Gather(box, found_);
    std::sort(found_.begin(), found_.end(),
              [](const THitGrid::Found& a, const THitGrid::Found& b) { return a.order < b.order; });
    for (const THitGrid::Found& f : found_) near_.push_back(f.obj);
    return near_;
}
