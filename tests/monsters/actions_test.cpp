// The five monster actions, step by step.
#include "monsters/chase.h"
#include "monsters/geometry.h"
#include "monsters/jump_attack.h"
#include "monsters/monster_die.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_hit.h"
#include "monsters/wander.h"
#include "platform/random.h"
#include "world/pickups.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks the list by its next links and adds one for each object of that kind. The leap test
// compares the count before and after a step, so a new field shows only if the previous one has
// already left the list.
int CountKind(int32_t kind) {
    int n = 0;
    for (objnode* p = World->objects.head; p; p = p->next) n += p->obj->kind == kind;
    return n;
}

} // namespace

// Runs setup and call by hand, outside the world's step, so each call moves the phase by exactly
// one. With rate two the phase goes up to 7 and comes back at 2, with rate one it goes up to 3 and
// comes back at 1.
TEST_F(MonsterTest, WanderPhasesForRateTwoAndRateOne) {
    Set("walk", 16);  // four pictures a facing
    Start();
    for (auto [rate, expected] : {std::pair{2, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2}},
                                  std::pair{1, std::vector<int>{1, 2, 3, 1, 2, 3, 1}}}) {
        TMonsterFile d = SampleMonster();
        d.blocks[MonsterWalk].rate = rate;
        tMonster* m = Place(d, 300, 200);
        auto* w = dynamic_cast<tWander*>(m->DefaultAction.get());
        w->setup();
        std::vector<int> phases;
        for (size_t i = 0; i < expected.size(); ++i) {
            w->call();
            // A picture's number is its width less one in these sets: phase 5 gives 5 % 4 = 1, so
            // picture 1, which is 2 wide.
            phases.push_back(w->phase);
            // The picture is the phase's within the facing (down at first).
            EXPECT_EQ(m->frame.Width, w->phase % 4 + 1);
        }
        EXPECT_EQ(phases, expected) << "rate " << rate;  // the sound goes with each phase 1
    }
}

TEST_F(MonsterTest, WanderStandsStillUntilItsFirstPickThenWalksWithinItsSpeed) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 300, 240);  // speed 2
    auto* w = dynamic_cast<tWander*>(m->DefaultAction.get());
    // Fifty steps are still short of the first pick, so place and facing must be as they were at
    // the start.
    Step(50);
    EXPECT_EQ(m->x, 300);
    EXPECT_EQ(m->y, 240);
    EXPECT_EQ(m->dir, 0);
    std::set<int32_t> seen;
    for (int pick = 0; pick < 200; ++pick) {
        // Puts the wait at its end, so the very next step makes a pick and sets the count back to
        // 0. Without it each pick would need a whole interval of steps.
        w->ticks = w->interval;
        // Back to the same spot, so that x after the step is 300 plus this pick's dx and the walk
        // cannot drift to a wall.
        m->x = 300, m->y = 240;
        Step();
        EXPECT_EQ(w->ticks, 0);
        EXPECT_GE(w->dx, -2);
        EXPECT_LE(w->dx, 2);
        EXPECT_GE(w->dy, -2);
        EXPECT_LE(w->dy, 2);
        EXPECT_EQ(m->dir, DirOf(w->dx, w->dy));
        EXPECT_EQ(m->x, 300 + w->dx);
        seen.insert(w->dx);
        seen.insert(w->dy);
    }
    // The bounds above allow only -2 to 2, so five different values mean that each of them came
    // up. With 400 values drawn, a missing one is very unlikely.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(MonsterTest, StraightChaseAimsAnEighthOfTheWayHeldToItsSpeed) {
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    d.speed = 3;
    d.gridsize = 1;  // never a path
    tMonster* m = Place(d, 300, 200);
    Body* enemy = Link(new Body(0, 400, 220));
    m->enemy = enemy;
    auto* c = dynamic_cast<tChase*>(m->ChaseAction.get());
    c->setup();
    c->call();
    EXPECT_FALSE(c->havepath);
    EXPECT_EQ(c->dx, 3);  // 100 div 8 = 12, held to 3
    EXPECT_EQ(c->dy, 2);  // 20 div 8
    EXPECT_EQ(m->dir, 1);
    EXPECT_EQ(m->x, 303);
    EXPECT_EQ(m->y, 202);
    EXPECT_TRUE(c->replan) << "a new search at each re-aim";
    // The next re-aim only 33 steps later.
    for (int i = 0; i < 32; ++i) c->call();
    // At 3 pixels a call the monster is now at about x 399, one pixel from the enemy. A fresh aim
    // would give 1 div 8 = 0, so a dx of 3 shows that the old aim is still held.
    EXPECT_EQ(c->dx, 3);
    // Seven pixels to the left is the case that tells the roundings apart: rounding down would
    // give -1 and a step to the left.
    enemy->x = m->x - 7;
    enemy->y = m->y;
    c->call();
    EXPECT_EQ(c->dx, 0) << "-7 div 8 rounds towards zero";
}

TEST_F(MonsterTest, PathChaseFollowsItsCodesForSixteenStepsThenSearchesAgain) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200);  // speed 2
    Body* enemy = Link(new Body(0, 500, 200));
    m->enemy = enemy;
    auto* c = dynamic_cast<tChase*>(m->ChaseAction.get());
    c->setup();
    // The path is written straight into the action. These two flags make call follow it instead of
    // searching first, which would replace the codes.
    c->replan = false;
    c->havepath = true;
    // A code of 0 means no move: the sixth call reads the first of these zeros and stays at (302,
    // 200).
    c->path.fill(0);
    c->path[0] = PathRight;
    c->path[1] = PathRight;
    c->path[2] = PathDown;
    c->path[3] = PathUp;
    c->path[4] = PathLeft;
    const int32_t dir = m->dir;
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int i = 0; i < 6; ++i) {
        c->call();
        at.push_back({m->x, m->y});
    }
    EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{302, 200}, {304, 200}, {304, 202}, {304, 200},
                                                             {302, 200}, {302, 200}}));
    EXPECT_EQ(m->dir, dir) << "a path step does not turn it";
    // Ten more calls make sixteen. The flag is checked before each of them, so it must be the
    // sixteenth that asks for the new search.
    for (int i = 6; i < 16; ++i) {
        EXPECT_FALSE(c->replan);
        c->call();
    }
    EXPECT_TRUE(c->replan);
}

TEST_F(MonsterTest, ChaseLeapsWhenNearerThanItsReach) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200);  // reach 40
    Link(new Body(objkind::Player, 345, 200));
    // The hero is 45 pixels away, outside the reach of 40. These two steps bring the monster from
    // wandering to chasing without moving it, so the distances below count from x 300.
    Step(2);
    ASSERT_EQ(m->action, m->ChaseAction.get());
    Step();  // one path step: 43 pixels away
    EXPECT_EQ(m->action, m->ChaseAction.get());
    Step();  // 41
    Step();  // 39: the leap is asked for and starts in the same step
    EXPECT_EQ(m->action, m->AttackAction.get());
    EXPECT_TRUE(m->jumping);
    EXPECT_FALSE(m->solid);
}

TEST_F(MonsterTest, LeapRisesSinksAndLeavesHitFieldsOnEvenSteps) {
    SampleSets();  // four pictures a facing; the attack block's rate is 4
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200);
    Body* enemy = Link(new Body(0, 300, 260));
    m->enemy = enemy;
    // The change is only asked for here. The action running now still gets its step before the new
    // one is set up, which is why one step goes by before the leap can be examined.
    m->changeaction(m->AttackAction.get());
    m->stun = 1000;  // keeps its hits out of the way
    m->active = false;
    Step();  // the wander's step, then the leap's setup
    auto* j = dynamic_cast<tJumpAttack*>(m->AttackAction.get());
    ASSERT_EQ(m->action, j);
    EXPECT_EQ(j->vx, 0);
    EXPECT_EQ(j->vy, 4);  // 60 div 12 = 5, held to the jump speed 4
    EXPECT_EQ(m->dir, 0);
    std::vector<int32_t> z;
    std::vector<int> fieldSteps;
    for (int step = 1; step <= 15; ++step) {
        const int before = CountKind(objkind::MonsterHitField);
        // Kept from before the step, because the field is laid before the monster moves: in step 2
        // the field is at y 204 and the monster ends at 208.
        const int32_t y = m->y;
        Step();
        z.push_back(m->z);
        if (CountKind(objkind::MonsterHitField) > before) {
            fieldSteps.push_back(step);
            // At the tail, where the monster stood before this step's move, its size.
            const auto* field = dynamic_cast<const tField*>(World->objects.tail->obj.get());
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->y, y);
            EXPECT_EQ(field->w, 16);
            EXPECT_EQ(field->h, 16);
            EXPECT_EQ(field->life, 0) << "life 1, and its first step in the same pass";
            EXPECT_EQ(field->damage, 2);
        }
        EXPECT_EQ(m->offx, 0);  // facing down: offset (0, 1)
        EXPECT_EQ(m->offy, 1);
    }
    // Up for seven steps and down for eight, so the height ends one below the ground. The step
    // that ends the leap puts it back to 0.
    EXPECT_EQ(z, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, -1}));
    EXPECT_EQ(fieldSteps, (std::vector<int>{2, 4, 6, 8, 10, 12, 14}));
    // Four pictures at rate 4 make a leap of 16 steps. The first 15 move it by 4 pixels each, and
    // the last only ends it.
    EXPECT_EQ(m->y, 200 + 15 * 4);
    Step();  // step 16: over, back to wandering, and the height goes
    EXPECT_EQ(m->action, m->DefaultAction.get());
    EXPECT_EQ(m->z, 0);
    EXPECT_FALSE(m->jumping);
    EXPECT_TRUE(m->solid && m->alert);
}

TEST_F(MonsterTest, LeapFliesOverAWallWhileTheWayAheadIsFree) {
    SampleSets();
    MapWithWalls("start", 40, 15, {{10, 6}});  // one block at x 320..351, y 192..223
    Start();
    TMonsterFile d = SampleMonster();
    d.jumpspeed = 12;
    tMonster* m = Place(d, 260, 208);
    m->enemy = Link(new Body(0, 400, 208));
    m->changeaction(m->AttackAction.get());
    m->stun = 1000;
    m->active = false;
    // One step for the setup, 15 that move and one that ends the leap. The speed is 140 div 12 =
    // 11, within the limit of 12.
    Step(17);
    EXPECT_EQ(m->action, m->DefaultAction.get());
    EXPECT_EQ(m->x, 260 + 15 * 11) << "over the block and beyond it";
    // When the far point of its line is in a wall, the walls hold it.
    std::vector<std::pair<int, int>> walls{{10, 5}, {10, 7}};
    // Fills the row to the map's right edge, so that the far point of the leap lies in a wall.
    for (int c = 10; c < 40; ++c) walls.push_back({c, 6});
    // Only the level is replaced, which frees the old one. The objects stay in the world, so the
    // same monster and enemy are used again.
    World->level = std::make_unique<tlevel>(32, 32, MapBytes(40, 15, walls));
    m->x = 200;
    m->changeaction(m->AttackAction.get());
    Step(17);
    // The speed is 200 div 12 = 16, held to 12. Nine moves lead from 200 to 308, and a tenth would
    // put its centre on the wall's edge.
    EXPECT_EQ(m->x, 308) << "its box ends short of the wall at 320";
}

// Each axis is taken on its own: 3 pixels away from the field's centre, or 0 where the centres
// agree. A field at (350, 260) is to the right and below, so it pushes by (-3, -3).
TEST_F(MonsterTest, RecoilPushesAwayFromWhatHitIt) {
    SampleSets();
    Start();
    struct Case {
        int32_t fx, fy, knockx, knocky;
    } cases[] = {{300, 150, 0, 3}, {250, 200, 3, 0}, {350, 260, -3, -3}, {300, 200, 0, 0}};
    for (const Case& c : cases) {
        tMonster* m = Place(SampleMonster(), 300, 200);
        m->enemy = Link(new Body(objkind::HitField, c.fx, c.fy, 1, 1));
        auto* hit = dynamic_cast<tHit*>(m->HitAction.get());
        hit->setup();
        EXPECT_EQ(hit->knockx, c.knockx);
        EXPECT_EQ(hit->knocky, c.knocky);
        EXPECT_FALSE(m->active || m->alert);
    }
}

TEST_F(MonsterTest, RecoilMovesEveryRateStepsAndResumes) {
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    d.blocks[MonsterHit].rate = 2;
    tMonster* m = Place(d, 300, 200);
    Link(new tField(objkind::HitField, 300, 190, 20, 20, 0, 1, nullptr));
    // The hit is found and the recoil set up within these two steps, before any push, so y still
    // starts from 200.
    Step(2);
    ASSERT_EQ(m->action, m->HitAction.get());
    std::vector<int32_t> ys;
    for (int i = 0; i < 16; ++i) {
        Step();
        ys.push_back(m->y);
    }
    // Pushed down 3 pixels every second step, 4 × 2 × 2 = 16 times in all.
    EXPECT_EQ(ys, (std::vector<int32_t>{200, 203, 203, 206, 206, 209, 209, 212, 212, 215, 215, 218, 218, 221, 221,
                                        224}));
    EXPECT_EQ(m->offx, 10) << "its offset for facing down";
    Step(16);
    EXPECT_EQ(m->y, 200 + 16 * 3);
    EXPECT_EQ(m->action, m->DefaultAction.get()) << "back to what it did";
    EXPECT_EQ(m->stun, MonsterStun);
    EXPECT_TRUE(m->alert);
}

TEST_F(MonsterTest, DeathDropsByAThrowOfFour) {
    SampleSets();
    Start();
    // Throws once to see what a seed gives, then seeds again so that the same throw comes next.
    // Nothing may draw a random number between this and the death, so it is called after the
    // monster is placed.
    auto dropFor = [&](int32_t want) {
        // A seed whose next throw of four is `want`.
        for (uint32_t seed = 1;; ++seed) {
            platform::Randomize(seed);
            if (Random(4) == want) {
                platform::Randomize(seed);
                return;
            }
        }
    };
    struct Case {
        int32_t roll;
        bool drop;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        // Leaves the monster as the only object, so the tail is either the monster itself or what
        // it dropped. Clearing also frees the monster of the case before.
        World->objects.Clear();
        tMonster* m = Place(SampleMonster(), 300, 200);
        dropFor(c.roll);
        m->changeaction(m->DeathAction.get());
        m->calc();
        EXPECT_FALSE(m->active || m->alert || m->solid);
        const tobj* last = World->objects.tail->obj.get();
        if (c.drop) {
            ASSERT_NE(last, m) << c.roll;
            EXPECT_EQ(last->x, 300);
            if (c.roll == 0) EXPECT_TRUE(dynamic_cast<const tHeart*>(last) && last->kind == objkind::Heart);
            else EXPECT_TRUE(dynamic_cast<const tGem*>(last) && last->kind == objkind::Gem);
            EXPECT_EQ(dynamic_cast<const tPickup*>(last)->value, 5);
        } else {
            EXPECT_EQ(last, m) << "no drop for " << c.roll;
        }
    }
}

TEST_F(MonsterTest, DeathOnTheOrcsMapDropsTheShotgun) {
    SampleSets();
    // The level is still called start and only its map is orc, so the map's name must decide the
    // drop. No throw is arranged here.
    data.Text("start.lvl", "map = 'orc'\n");
    data.Map("orc", 20, 15, 1);
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200);
    m->changeaction(m->DeathAction.get());
    m->calc();
    const auto* gun = dynamic_cast<const tShotGun*>(World->objects.tail->obj.get());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kind, objkind::ShotGun);
    EXPECT_EQ(gun->setname, "shotgun");
}

TEST_F(MonsterTest, DeathShowsEachPictureForRateStepsAndRunsItsAssignmentBetween) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200, "deaths = 1");  // death rate 3, four pictures
    m->dir = 1;
    m->changeaction(m->DeathAction.get());
    m->calc();
    std::vector<int32_t> pictures;
    std::vector<bool> assigned;
    for (int i = 0; i < 12; ++i) {
        // Empties the variables before each step, so finding deaths afterwards proves that this
        // very step ran the assignment.
        World->vars.head.reset();
        m->calc();
        pictures.push_back(m->frame.Width - 1);
        assigned.push_back(FindVar(World->vars, "deaths") != nullptr);
    }
    // Facing right: pictures 4 to 7, each for three steps, stopping on the last.
    EXPECT_EQ(pictures, (std::vector<int32_t>{4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7}));
    // The third step of each picture, which leads on to the next, does not run it, and neither
    // does any step of the last picture: two runs for each of three pictures.
    EXPECT_EQ(assigned, (std::vector<bool>{true, true, false, true, true, false, true, true, false, false, false,
                                           false}));
    EXPECT_EQ(m->action, m->DeathAction.get());
}

TEST_F(MonsterTest, RatesOfZeroCountAsOneAndPicturesPastTheSetShowItsLast) {
    Set("walk", 16);
    Set("jump", 8);  // two pictures a facing
    Set("hit", 2);   // fewer than four: one a facing
    Set("die", 16);
    Start();
    TMonsterFile d = SampleMonster();
    d.blocks[MonsterWalk].rate = 0;
    d.blocks[MonsterAttack].rate = 12;
    d.blocks[MonsterHit].rate = 0;
    tMonster* m = Place(d, 300, 200);
    auto* w = dynamic_cast<tWander*>(m->DefaultAction.get());
    EXPECT_EQ(w->rate, 1);
    auto* hit = dynamic_cast<tHit*>(m->HitAction.get());
    // Two pictures over four facings would be 0 each, so the count is held to at least one.
    EXPECT_EQ(hit->perdir, 1);
    EXPECT_EQ(hit->rate, 1);
    hit->setup();
    hit->call();  // counts every step
    EXPECT_EQ(m->frame.Width, 1);

    // A leap of 2 × 12 steps shows picture count div 6 of its facing: past
    // the two pictures of a facing it runs into the next facing's, and past
    // the set it shows the set's last picture.
    m->enemy = Link(new Body(0, 400, 200));  // to the right: facing 1
    auto* j = dynamic_cast<tJumpAttack*>(m->AttackAction.get());
    j->setup();
    std::vector<int32_t> shown;
    // One call fewer than the leap's 24, so it is still under way. Entry i holds the picture for
    // count i + 1.
    for (int i = 0; i < 23; ++i) {
        j->call();
        shown.push_back(m->frame.Width - 1);
    }
    EXPECT_EQ(shown[4], 2);   // count 5: picture 0 of facing 1
    EXPECT_EQ(shown[12], 4);  // count 13: 2 + 2
    EXPECT_EQ(shown[22], 5);  // count 23: 3 + 2
    m->dir = 3;
    // The call counts on to 21 before it chooses, and 21 div 6 = 3. Facing 3 begins at picture 6,
    // so it asks for 9 in a set that ends at 7.
    j->count = 20;
    j->call();
    EXPECT_EQ(m->frame.Width - 1, 7) << "3 + 6 is past the set: its last picture";
}
