#pragma once
// tobj, the base of everything that lives in a level, and tobjlist, the list
// that owns them: immediate links, a pending list for the objects a level
// script creates, a dead list for removal after the step, and the purge that
// clears a level's objects when the level changes.
#include "platform/int32_range.h"
#include "world/hit_grid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct TClipRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct objnode;
class tobj;

// What a reference to an object still knows of it: the object while it
// lives, and where it stood when it was destroyed. A monster aims at the
// field or bullet that hit it, which is gone a step or two later.
struct TObjTrace {
    tobj* obj = nullptr;  // none once the object is destroyed
    int32_t x = 0, y = 0; // its centre when it was destroyed
};

class tobj {
public:
    tobj() = default;
    virtual ~tobj();  // leaves its last position in its trace
    tobj(const tobj&) = delete;
    tobj& operator=(const tobj&) = delete;

    // Closed hit boxes intersect. Every kind of object keeps this test (the
    // hit grid finds neighbours by it); a kind changes its box by w and h.
    virtual bool overlaps(const tobj& other) const;
    virtual void calc() {}                           // one world step
    virtual void draw() {}                           // relative to the view
    virtual void drawat(int32_t sx, int32_t sy) { (void)sx, (void)sy; }
    virtual void moveto(int32_t nx, int32_t ny) { x = nx, y = ny; }
    // Kept inside the 32-bit range (an object far out meets a level shift).
    virtual void moveby(int32_t dx, int32_t dy) {
        x = ClampToInt32(int64_t(x) + dx), y = ClampToInt32(int64_t(y) + dy);
    }

    objnode* node = nullptr;  // the node that links this object
    int32_t x = 0, y = 0;     // centre in level pixels
    int32_t w = 0, h = 0;     // hit box
    TClipRect clip;           // walk box relative to (x, y)
    int32_t kind = 0;
    int32_t persist = 0;      // objects below 69 die at every level change
    bool active = true;

    // The object's trace, made on the first request and shared by all who ask.
    std::shared_ptr<const TObjTrace> Trace();

private:
    friend class tobjlist;
    std::shared_ptr<TObjTrace> trace_;
    bool marked_ = false;  // in its list's dead list
};

// Kinds that other objects' collision rules look at.
namespace objkind {
inline constexpr int32_t Player = 1, HitField = 2, MonsterHitField = 3, ShotgunBullet = 5, Warp = 11, Heart = 12,
                         Person = 13, ConditionWarp = 14, ConditionTalk = 15, GiveItem = 16, Gem = 17, ShotGun = 18,
                         Pokalu = 69;
}
inline constexpr int32_t PersistAcrossLevels = 69;

struct objnode {
    std::unique_ptr<tobj> obj;
    objnode* prev = nullptr;
    objnode* next = nullptr;
    int64_t order = 0;     // grows from head to tail: the list order, for sorting
    TGridPlace place;      // where the hit grid files it
};

class tobjlist {
public:
    tobjlist();
    ~tobjlist();
    tobjlist(const tobjlist&) = delete;
    tobjlist& operator=(const tobjlist&) = delete;

    tobj* First();
    tobj* Next();
    tobj* FindKind(int32_t n) const;
    void AddFirst(tobj* o);  // takes ownership; none is ignored
    void AddLast(tobj* o);   // takes ownership; none is ignored
    void Remove(objnode* n);
    void Kill(tobj* o);
    void Purge();
    void PurgeBelow(int32_t threshold);
    void AddLater(tobj* o);  // takes ownership
    void FlushPending();
    void CalcAll();
    void DrawAll();
    void MoveAll(int32_t dx, int32_t dy);
    void Clear();

    // What a walk of the whole list would show a monster's contact rules, in
    // list order: every object whose hit box meets o's (o itself perhaps),
    // and every hero (kind 1); a box that reaches far gets the whole list.
    // Valid until the next call. Found through the hit grid, so a crowd costs
    // each monster its neighbours, not the crowd. Boxes change only in their
    // object's own calc or between steps: CalcAll files each object again
    // after its calc and all of them before the pass.
    std::span<tobj* const> Around(const tobj& o);
    // Around hands out the whole list instead: the walk the grid stands in
    // for, to compare the two.
    bool plainWalk = false;

    objnode* head = nullptr;
    objnode* tail = nullptr;
    objnode* cursor = nullptr;
    // Game code that creates an object during play adds it through Add (AddLast).
    std::function<void(tobj*)> Add;

private:
    struct entry {  // a node of the singly linked dead and pending lists
        tobj* obj;
        entry* next;
    };
    entry* dead = nullptr;
    entry* pending = nullptr;

    void RefileAll();
    THitGrid grid_;
    int calcDepth_ = 0;               // CalcAll is running
    std::vector<THitGrid::Found> found_;  // scratch of Around
    std::vector<tobj*> near_;
};
