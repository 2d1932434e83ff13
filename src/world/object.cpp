#include "world/object.h"

tobj::~tobj() {
    if (trace_) *trace_ = TObjTrace{nullptr, x, y};
}

std::shared_ptr<const TObjTrace> tobj::Trace() {
    if (!trace_) trace_ = std::make_shared<TObjTrace>(TObjTrace{this, 0, 0});
    return trace_;
}

bool tobj::overlaps(const tobj& other) const {
    // Halves by unsigned shift, as the boxes always have been, and edges in
    // 32-bit arithmetic that wraps round: a negative size (a person without
    // its pictures) makes a box that overlaps nothing.
    auto half = [](int32_t v) { return static_cast<uint32_t>(v) >> 1; };
    auto minus = [](int32_t p, uint32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(p) - d); };
    auto plus = [](int32_t p, uint32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(p) + d); };
    const int32_t al = minus(x, half(w)), at = minus(y, half(h)), ar = plus(x, half(w)), ab = plus(y, half(h));
    const int32_t bl = minus(other.x, half(other.w)), bt = minus(other.y, half(other.h));
    const int32_t br = plus(other.x, half(other.w)), bb = plus(other.y, half(other.h));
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
    auto* n = new objnode{std::unique_ptr<tobj>(o), nullptr, head};
    o->node = n;
    if (head) head->prev = n;
    head = n;
    if (!tail) tail = n;
}

void tobjlist::AddLast(tobj* o) {
    if (!o) return;
    auto* n = new objnode{std::unique_ptr<tobj>(o), tail, nullptr};
    o->node = n;
    if (tail) tail->next = n;
    tail = n;
    if (!head) head = n;
}

void tobjlist::Remove(objnode* n) {
    if (!n) return;
    if (n->prev) n->prev->next = n->next;
    else head = n->next;
    if (n->next) n->next->prev = n->prev;
    else tail = n->prev;
    delete n;  // destroys the object with it
}

void tobjlist::Kill(tobj* o) {
    if (!o) return;
    for (entry* e = dead; e; e = e->next)
        if (e->obj == o) return;
    dead = new entry{o, dead};
}

void tobjlist::Purge() {
    while (dead) {
        entry* e = dead;
        dead = e->next;
        Remove(e->obj->node);
        delete e;
    }
}

void tobjlist::PurgeBelow(int32_t threshold) {
    Purge();
    objnode* p = head;
    while (p) {
        if (p->obj->persist < threshold) {
            Remove(p);
            p = head;
        } else {
            p = p->next;
        }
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
    for (objnode* p = head; p;) {
        p->obj->calc();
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
}
