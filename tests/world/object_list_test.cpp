#include "world/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object that writes what happens to it into a shared log.
struct Probe : tobj {
    Probe(std::string n, std::vector<std::string>& log, int32_t p = 0) : name(std::move(n)), log(log) {
        persist = p;
    }
    ~Probe() override { log.push_back("~" + name); }
    void calc() override {
        log.push_back("calc " + name);
        if (onCalc) onCalc();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onCalc;
};

std::vector<std::string> Names(tobjlist& list) {
    std::vector<std::string> names;
    for (tobj* o = list.First(); o; o = list.Next()) names.push_back(static_cast<Probe*>(o)->name);
    return names;
}

using Log = std::vector<std::string>;

TEST(ObjectList, LinksKeepHeadTailAndBackPointers) {
    Log log;
    tobjlist list;
    auto* a = new Probe("a", log);
    auto* b = new Probe("b", log);
    auto* c = new Probe("c", log);
    list.AddLast(b);
    list.AddFirst(a);
    list.AddLast(c);
    list.AddLast(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a->node->obj.get(), a);

    list.Remove(a->node);  // the head
    EXPECT_EQ(list.head->prev, nullptr);
    list.Remove(c->node);  // the tail
    EXPECT_EQ(list.tail->next, nullptr);
    list.Remove(b->node);  // the only one
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(log, (Log{"~a", "~c", "~b"}));
}

TEST(ObjectList, PurgeDestroysLastMarkedFirstAndOnlyOnce) {
    Log log;
    tobjlist list;
    auto* a = new Probe("a", log);
    auto* b = new Probe("b", log);
    auto* c = new Probe("c", log);
    list.AddLast(a);
    list.AddLast(b);
    list.AddLast(c);
    list.Kill(a);
    list.Kill(b);
    list.Kill(a);  // a second mark is ignored
    list.Kill(c);
    list.Purge();
    EXPECT_EQ(log, (Log{"~c", "~b", "~a"}));
    EXPECT_EQ(list.head, nullptr);
    list.Purge();  // the dead list is empty again
    EXPECT_EQ(log.size(), 3u);
}

TEST(ObjectList, PendingObjectsComeAheadInCreationOrder) {
    Log log;
    tobjlist list;
    list.AddLast(new Probe("player", log, PersistAcrossLevels));
    list.AddLater(new Probe("a", log));
    list.AddLater(new Probe("b", log));
    list.AddLater(new Probe("c", log));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"player"}));
    list.FlushPending();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c", "player"}));
}

TEST(ObjectList, TailAdditionsDuringCalcAllRunInTheSamePass) {
    Log log;
    tobjlist list;
    auto* spawner = new Probe("spawner", log);
    bool spawned = false;
    spawner->onCalc = [&] {
        if (spawned) return;
        spawned = true;
        list.Add(new Probe("field", log));        // to the tail: reached now
        list.AddFirst(new Probe("sword", log));   // to the head: not reached
    };
    list.AddLast(spawner);
    list.CalcAll();
    EXPECT_EQ(log, (Log{"calc spawner", "calc field"}));
}

TEST(ObjectList, PurgeBelowKeepsOnlyPersistentObjects) {
    Log log;
    tobjlist list;
    auto* monster = new Probe("monster", log);
    list.AddLast(monster);
    list.AddLast(new Probe("player", log, PersistAcrossLevels));
    list.AddLast(new Probe("bush", log));
    list.AddLast(new Probe("warp", log));
    list.Kill(monster);
    list.PurgeBelow(PersistAcrossLevels);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"player"}));
    // The marked object goes in the purge first, then the rest head to tail.
    EXPECT_EQ(log, (Log{"~monster", "~bush", "~warp"}));
}

TEST(ObjectList, FindKindAndCursorIteration) {
    Log log;
    tobjlist list;
    auto* first = new Probe("first", log);
    auto* second = new Probe("second", log);
    first->kind = 1;
    second->kind = 1;
    list.AddLast(new Probe("other", log));
    list.AddLast(first);
    list.AddLast(second);
    EXPECT_EQ(list.FindKind(1), first);
    EXPECT_EQ(list.FindKind(69), nullptr);
    tobj* o = list.First();
    while (o) o = list.Next();
    EXPECT_EQ(list.Next(), nullptr);  // after the end it stays none
    list.MoveAll(3, -2);
    EXPECT_EQ(second->x, 3);
    EXPECT_EQ(second->y, -2);
}

TEST(ObjectList, DestroyingTheListDestroysPendingObjectsToo) {
    Log log;
    {
        tobjlist list;
        list.AddLast(new Probe("linked", log));
        list.AddLater(new Probe("waiting", log));
    }
    EXPECT_EQ(log, (Log{"~linked", "~waiting"}));
}

TEST(Object, BoxesTouchingAtAnEdgeOverlap) {
    struct Box : tobj {
        Box(int32_t x_, int32_t y_, int32_t w_, int32_t h_) { x = x_, y = y_, w = w_, h = h_; }
    };
    // Right edge of a at 20, left edge of b at 20.
    EXPECT_TRUE(Box(10, 10, 20, 20).overlaps(Box(30, 10, 20, 20)));
    EXPECT_FALSE(Box(10, 10, 20, 20).overlaps(Box(31, 10, 20, 20)));
    EXPECT_TRUE(Box(10, 10, 20, 20).overlaps(Box(10, 30, 20, 20)));
    EXPECT_FALSE(Box(10, 10, 20, 20).overlaps(Box(10, 31, 20, 20)));
    // Odd sizes halve downwards: a 21-wide box reaches 10 either side.
    EXPECT_TRUE(Box(0, 0, 21, 1).overlaps(Box(20, 0, 20, 1)));
    EXPECT_FALSE(Box(0, 0, 21, 1).overlaps(Box(21, 0, 20, 1)));
}

// Boxes at the ends of the 32-bit range, or with a negative size (whose
// unsigned half is huge), have edges beyond it: they are worked out in full,
// never wrapped round.
TEST(Object, FarOutBoxesOverlapByTheirTrueEdges) {
    struct Box : tobj {
        Box(int32_t x_, int32_t y_, int32_t w_, int32_t h_) { x = x_, y = y_, w = w_, h = h_; }
    };
    const int32_t max = INT32_MAX, min = INT32_MIN;
    struct Case {
        Box a, b;
        bool overlap;
    } const cases[] = {
        {{max - 2, 0, 20, 20}, {max, 0, 4, 4}, true},
        {{min + 2, 0, 20, 20}, {min, 0, 4, 4}, true},
        {{0, max - 2, 20, 20}, {0, max, 4, 4}, true},
        {{max, max, 30, 30}, {min, min, 30, 30}, false},
        {{max - 40, 0, 20, 20}, {max, 0, 4, 4}, false},
        {{300, 300, -10, -10}, {-5000, 9000, 16, 30}, true},  // a person without frames
        {{300, 300, -10, -10}, {min, 300, 16, 30}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.overlaps(c.b), c.overlap) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.b.overlaps(c.a), c.overlap) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
    }
}

} // namespace
