// A crowd whose contacts are found through the hit grid does exactly what a
// walk of the whole list does: random crowds of monsters of every size, hit
// fields and bullets made at the head and the tail during the steps, fields
// that move, boxes that change, heroes to notice and leap at, objects marked
// for removal, and deaths that drop gems and hearts, stepped once with the
// grid and once with the plain walk, show the same objects in the same
// states after every step.
#include "monsters/monster_die.h"
#include "monsters/monster_fixture.h"
#include "platform/random.h"
#include "shell/json_writer.h"
#include "shell/object_dump.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A box that wanders on its own, and changes its size now and then (as a
// person widens its box while it looks for the hero).
struct Drifter : Body {
    Drifter(int32_t k, int32_t px, int32_t py, int32_t dx_, int32_t dy_) : Body(k, px, py, 20, 20), dx(dx_), dy(dy_) {}
    void calc() override {
        x += dx;
        y += dy;
        if (x < 0 || x > 1280) dx = -dx;
        if (y < 0 || y > 960) dy = -dy;
        w = ++steps % 7 == 0 ? 90 : 20;
    }
    int32_t dx, dy, steps = 0;
};

// A hit field that moves, as a thrown thing's does.
struct MovingField : tField {
    MovingField(int32_t k, int32_t px, int32_t py, int32_t dx_, int32_t life_, int32_t damage_)
        : tField(k, px, py, 24, 24, life_, damage_, nullptr), dx(dx_) {}
    void calc() override {
        x += dx;
        tField::calc();
    }
    int32_t dx;
};

// Makes things during the steps: fields at the head (as the sword does) and
// at the tail, bullets, and marks a random object for removal now and then.
struct Spawner : tobj {
    explicit Spawner(uint32_t seed) : random(seed) {}
    int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); }
    void calc() override {
        tobjlist& objects = World->objects;
        for (int i = Pick(0, 3); i > 0; --i) {
            tobj* made = nullptr;
            switch (Pick(0, 3)) {
            case 0: made = new tField(objkind::HitField, Pick(0, 1280), Pick(0, 960), Pick(8, 60), Pick(8, 60),
                                      Pick(0, 3), Pick(1, 6), nullptr); break;
            case 1: made = new MovingField(objkind::HitField, Pick(0, 1280), Pick(0, 960), Pick(-8, 8), Pick(2, 8),
                                           Pick(1, 4)); break;
            case 2: made = new MovingField(objkind::ShotgunBullet, Pick(0, 1280), Pick(0, 960), Pick(-16, 16), 3, 5); break;
            default: made = new Body(objkind::ShotgunBullet, Pick(0, 1280), Pick(0, 960), 12, 12); break;
            }
            if (Pick(0, 1)) objects.AddFirst(made);
            else objects.Add(made);
        }
        if (Pick(0, 9) == 0) {
            // Somebody, counted from the head, goes at the end of the step.
            int n = Pick(0, 200);
            objnode* p = objects.head;
            while (p && n-- > 0) p = p->next;
            if (p && p->obj.get() != this) objects.Kill(p->obj.get());
        }
    }
    std::mt19937 random;
};

class Crowd : public MonsterTest {
protected:
    // A world of 40 x 30 open cells with a few walls, and a crowd made from
    // the seed: what each step leaves is one text per step.
    std::vector<std::string> Play(uint32_t seed, bool plainWalk, int steps) {
        World = std::make_unique<tworld>();
        EXPECT_TRUE(World->LoadLevel("start", 0, 0, 0, nullptr));
        World->ActivateLevel();
        World->objects.plainWalk = plainWalk;
        platform::Randomize(seed);
        std::mt19937 random(seed);
        auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };

        World->objects.Add(new Spawner(seed));
        std::vector<std::vector<uint8_t>> definitions;
        definitions.reserve(140);
        const int monsters = pick(60, 140);
        for (int i = 0; i < monsters; ++i) {
            TMonsterFile def = SampleMonster();
            def.health = pick(-1, 12);
            def.sight = pick(0, 3) == 0 ? 0 : pick(20, 400);
            def.reach = pick(0, 80);
            def.speed = pick(1, 4);
            def.jumpspeed = pick(1, 6);
            def.gridsize = pick(4, 12);
            def.w = pick(0, 20) == 0 ? -pick(1, 10) : pick(4, 70);  // now and then a box wider than any level
            def.h = pick(4, 70);
            definitions.push_back(EncodeMonster(def));
            auto* m = new tMonster(tMonsterInfo{"sample", pick(40, 1240), pick(40, 920)}, "");
            tmemfile f(definitions.back());
            m->LoadFromMemory(f);
            // Some at the head: the list order is not the order of making.
            if (pick(0, 1)) World->objects.AddFirst(m);
            else World->objects.AddLast(m);
        }
        for (int i = pick(1, 3); i > 0; --i) Link(new Body(objkind::Player, pick(100, 1180), pick(100, 860)));
        Link(new Drifter(objkind::Player, pick(100, 1180), pick(100, 860), pick(-6, 6), pick(-6, 6)));
        for (int i = 0; i < 6; ++i)
            Link(new Drifter(pick(0, 1) ? objkind::HitField : 0, pick(0, 1280), pick(0, 960), pick(-9, 9), pick(-9, 9)));

        std::vector<std::string> states;
        for (int s = 0; s < steps; ++s) {
            // Between the steps somebody is put elsewhere from outside, as
            // the level changes and the harness do.
            int n = pick(0, 300);
            objnode* p = World->objects.head;
            while (p && p->next && n-- > 0) p = p->next;
            if (p) p->obj->moveto(pick(0, 1280), pick(0, 960));
            Step();
            JsonWriter j;
            j.BeginArray();
            for (objnode* n = World->objects.head; n; n = n->next) DumpObject(j, *n->obj);
            j.EndArray();
            states.push_back(j.Text());
            for (objnode* n = World->objects.head; n; n = n->next) Tally(*n->obj);
        }
        World.reset();
        return states;
    }

    // What the crowds went through, so that the comparison is not of crowds
    // where nothing happens.
    void Tally(const tobj& o) {
        if (const auto* m = dynamic_cast<const tMonster*>(&o)) {
            hits += m->action == m->HitAction.get();
            deaths += m->action == m->DeathAction.get();
            chases += m->action == m->ChaseAction.get();
            leaps += m->jumping;
        }
        drops += o.kind == objkind::Gem || o.kind == objkind::Heart;
    }
    int hits = 0, deaths = 0, chases = 0, leaps = 0, drops = 0;
};

TEST_F(Crowd, TheGridSeesWhatTheWholeListShowsStepByStep) {
    SampleSets();
    MapWithWalls("start", 40, 30, {{5, 5}, {6, 5}, {7, 5}, {20, 12}, {20, 13}, {20, 14}, {33, 25}});
    Start();
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const std::vector<std::string> grid = Play(seed, false, 80);
        const std::vector<std::string> plain = Play(seed, true, 80);
        ASSERT_EQ(grid.size(), plain.size());
        for (size_t s = 0; s < grid.size(); ++s)
            ASSERT_EQ(grid[s], plain[s]) << "seed " << seed << ", step " << s + 1;
    }
    EXPECT_GT(hits, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(chases, 0);
    EXPECT_GT(leaps, 0);
    EXPECT_GT(drops, 0);
}

// At the far edges of the 32-bit range, where boxes reach past it, a bullet
// still meets the monster it touches (and only that one).
TEST_F(Crowd, BoxesPastTheEdgesOfTheRangeStillMeet) {
    SampleSets();
    Start();
    constexpr int32_t lo = INT32_MIN + 3, hi = INT32_MAX - 3;
    const std::pair<int32_t, int32_t> corners[] = {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}, {0, hi}, {lo, 0}};
    std::vector<tMonster*> struck;
    for (auto [x, y] : corners) {
        struck.push_back(Place(SampleMonster(), x, y));
        Link(new Body(objkind::ShotgunBullet, x, y, 40, 40));
    }
    tMonster* apart = Place(SampleMonster(), 300, 300);
    Step();
    for (const tMonster* m : struck) EXPECT_EQ(m->health, 5) << m->x << ", " << m->y;
    EXPECT_EQ(apart->health, 10);
}

// Outside a step nothing tells the grid who moved: a monster stepped on its
// own still sees an object that was put beside it.
TEST_F(Crowd, AMonsterSteppedAloneSeesWhatMovedBesideIt) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 600, 400);
    Body* bullet = Link(new Body(objkind::ShotgunBullet, 100, 100));
    Step();
    bullet->x = 600;
    bullet->y = 400;
    m->calc();
    EXPECT_EQ(m->health, 5);
}

} // namespace
