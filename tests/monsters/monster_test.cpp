// The monster object: noticing the hero, being struck, the walls, drawing,
// and the enemy that is gone.
#include "graphics/display.h"
#include "monsters/chase.h"
#include "monsters/jump_attack.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_hit.h"
#include "monsters/wander.h"

#include <gtest/gtest.h>

#include <limits>

TEST_F(MonsterTest, NoticesTheHeroOnlyNearerThanItsSight) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 200, 200);  // sight 100
    Body* hero = Link(new Body(objkind::Player, 300, 200));
    Step(3);
    EXPECT_EQ(m->action, m->DefaultAction.get()) << "100 pixels away is not nearer than 100";
    EXPECT_FALSE(m->enemy);
    hero->x = 299;
    Step();  // noticed in this step's hits...
    EXPECT_EQ(m->action, m->DefaultAction.get());
    Step();  // ...and chasing from the next
    EXPECT_EQ(m->action, m->ChaseAction.get());
    EXPECT_EQ(m->enemy.get(), hero);
}

TEST_F(MonsterTest, OnlyAnAlertWanderingMonsterNotTouchedByTheHeroNotices) {
    SampleSets();
    Start();
    tMonster* calm = Place(SampleMonster(), 200, 200);
    calm->alert = false;
    tMonster* touched = Place(SampleMonster(), 400, 200);
    Link(new Body(objkind::Player, 230, 200));
    Link(new Body(objkind::Player, 405, 200));  // touching the second one
    Step(2);
    EXPECT_EQ(calm->action, calm->DefaultAction.get());
    EXPECT_EQ(touched->action, touched->DefaultAction.get()) << "it notices neither the hero it touches";
    EXPECT_EQ(touched->enemy.get(), nullptr);
}

TEST_F(MonsterTest, ASwordFieldAndABulletInOneStepCostEightAndOneHit) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 200, 200);  // 10 hit points
    Link(new tField(objkind::HitField, 200, 190, 30, 30, 0, 3, nullptr));
    Link(new Body(objkind::ShotgunBullet, 210, 200, 40, 40));
    Step();
    EXPECT_EQ(m->health, 2);
    EXPECT_EQ(m->action, m->DefaultAction.get()) << "the switch comes with the next step";
    Step();
    EXPECT_EQ(m->action, m->HitAction.get());
    EXPECT_EQ(m->LastAction, m->DefaultAction.get()) << "switched once";
    EXPECT_FALSE(m->active);
    EXPECT_EQ(m->health, 2) << "not hit again while it recoils";
}

TEST_F(MonsterTest, ABulletKillsAMonsterOfFiveHitPoints) {
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    d.health = 5;
    tMonster* m = Place(d, 200, 200);
    Link(new Body(objkind::ShotgunBullet, 200, 200, 40, 40));
    Step(2);
    EXPECT_EQ(m->health, 0);
    EXPECT_EQ(m->action, m->DeathAction.get()) << "death, not the recoil";
    EXPECT_FALSE(m->active || m->alert || m->solid);
}

TEST_F(MonsterTest, AHitNeverWrapsHealthReadFromTheFile) {
    // A definition may give any 32-bit health: a bullet on the lowest but
    // one still leaves the lowest, and the monster dies.
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    d.health = std::numeric_limits<int32_t>::min() + 1;
    tMonster* m = Place(d, 200, 200);
    Link(new Body(objkind::ShotgunBullet, 200, 200, 40, 40));
    Step(2);
    EXPECT_EQ(m->health, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(m->action, m->DeathAction.get());
}

TEST_F(MonsterTest, WallsStopEachAxisOnItsOwn) {
    SampleSets();
    MapWithWalls("start", 20, 15, {{7, 5}, {7, 6}, {7, 7}, {7, 8}});  // a wall from x 224
    Start();
    tMonster* m = Place(SampleMonster(), 216, 200);  // its box reaches 222
    auto* wander = dynamic_cast<tWander*>(m->DefaultAction.get());
    wander->ticks = 0;
    wander->dx = 2;
    wander->dy = 2;
    Step();  // right: 224 is the wall; down is free
    EXPECT_EQ(m->x, 216);
    EXPECT_EQ(m->y, 202);
    // Against the wall on both axes: the wander starts its animation again.
    World->level = std::make_unique<tlevel>(32, 32, MapBytes(20, 15, {{7, 5}, {7, 6}, {7, 7}, {7, 8}, {6, 7}}));
    m->y = 218;
    Step();
    EXPECT_EQ(m->x, 216);
    EXPECT_EQ(m->y, 218);
    EXPECT_EQ(wander->phase, 0);
}

TEST_F(MonsterTest, DrawsRaisedByItsHeightAndOffset) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 100, 100);
    CreateSprite(m->frame, 4, 4, true);
    ClearSprite(m->frame, 0x7777);
    ClearSprite(BackBuffer, 0);
    ViewX = 20;
    ViewY = 10;
    m->offx = 3;
    m->offy = -2;
    m->z = 9;
    m->draw();
    auto at = [](int x, int y) { return BackBuffer.Surface->Row(y)[x]; };
    // Centred at (100 - 20 + 3, 100 - 10 - 2 - 9) = (83, 79).
    EXPECT_EQ(at(82, 78), 0x7777);
    EXPECT_EQ(at(84, 80), 0x7777);
    EXPECT_EQ(at(83, 82), 0);
    // Far off the screen nothing is drawn (and nothing is touched).
    m->x = 2000;
    ClearSprite(BackBuffer, 0);
    m->draw();
    EXPECT_EQ(at(83, 79), 0);
}

TEST_F(MonsterTest, FarBeyondAnyLevelItStaysPutSoundsAndDrawsNothing) {
    // Positions at the ends of the 32-bit range, the view at the other end:
    // the walk tests find it outside the map, so the walls hold it; its walk
    // sound's pan and its screen place are worked out without overflowing.
    SampleSets();
    Start();
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    for (auto [x, y] : {std::pair{lo, hi}, std::pair{hi, lo}}) {
        tMonster* m = Place(SampleMonster(), x, y);
        ViewX = x < 0 ? 600 : -600;
        ViewY = y < 0 ? 600 : -600;
        ClearSprite(BackBuffer, 0);
        for (int i = 0; i < 40; ++i) {
            Step();
            m->draw();
        }
        EXPECT_EQ(m->x, x);
        EXPECT_EQ(m->y, y);
        for (int row = 0; row < BackBuffer.Height; ++row)
            for (int col = 0; col < BackBuffer.Width; ++col)
                ASSERT_EQ(BackBuffer.Surface->Row(row)[col], 0) << col << ", " << row;
        World->objects.Kill(m);
        Step();
    }
}

TEST_F(MonsterTest, AfterARecoilItAimsWhereTheFieldThatHitItWas) {
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    d.gridsize = 1;  // no path: it heads straight for its enemy
    d.reach = 0;     // and never leaps
    tMonster* m = Place(d, 300, 200);
    Body* hero = Link(new Body(objkind::Player, 360, 200));
    Step(2);
    ASSERT_EQ(m->action, m->ChaseAction.get());
    // A sword's field on its left, gone the next step.
    auto* field = Link(new tField(objkind::HitField, m->x - 12, m->y, 20, 20, 1, 1, nullptr));
    const int32_t fx = field->x, fy = field->y;
    Step();
    EXPECT_EQ(m->enemy.get(), field);
    Step();
    ASSERT_EQ(m->action, m->HitAction.get());
    EXPECT_EQ(m->enemy.get(), nullptr) << "the field is gone";
    EXPECT_EQ(m->enemy.x(), fx);
    EXPECT_EQ(m->enemy.y(), fy);
    auto* hit = dynamic_cast<tHit*>(m->HitAction.get());
    EXPECT_EQ(hit->knockx, 3);
    EXPECT_EQ(hit->knocky, 0);
    // Recoil (rate 1, four pictures a facing: 8 steps), then the chase again,
    // straight at where the field was.
    Step(9);
    ASSERT_EQ(m->action, m->ChaseAction.get());
    EXPECT_EQ(m->stun, MonsterStun - 1);
    const int32_t x0 = m->x;
    Step();
    EXPECT_EQ(m->x, x0 - 2) << "towards the field's place, away from the hero";
    EXPECT_GT(hero->x, m->x);
    // It can be hit again once the stun has run out, standing on even ground.
    EXPECT_FALSE(m->active);
    Step(MonsterStun);
    EXPECT_TRUE(m->active);
    EXPECT_EQ(m->x % 2, 0);
}
