// What the hero does about the things it touches: pick-ups, warps, talk
// fields, and the hidden character of the six-letter code.
#include "graphics/notice.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "player/actions.h"
#include "player/player_fixture.h"
#include "script/variables.h"
#include "world/pickups.h"
#include "world/pokalu.h"
#include "world/talk_field.h"
#include "world/warp.h"

#include <limits>

namespace {

// Compares addresses and never reads through o, so it can be asked about an object that a step has
// already freed.
bool Linked(tobj* o) {
    for (objnode* n = World->objects.head; n; n = n->next)
        if (n->obj.get() == o) return true;
    return false;
}

} // namespace

class ContactTest : public PlayerTest {
protected:
    // The base fixture is set up first because the frame sets and levels are added to it. The
    // three sets are the pictures that the pick-ups below name.
    void SetUp() override {
        PlayerTest::SetUp();
        FrameSet("star", 1, 8, 8);
        FrameSet("gem", 1, 8, 8);
        FrameSet("shotgun", 1, 8, 8);
        Level("a", 40, 30);
        Level("b", 30, 20);
    }
};

TEST_F(ContactTest, PickUpsPayOnceAndGoAtTheEndOfTheStep) {
    Start("a", 300, 300);
    hero->health = 25;
    hero->money = 1000;
    // The list owns what AddFirst is given, so these raw pointers are not deleted here, and after
    // the step they serve only as addresses for Linked. The heart is worth 10, but at 25 of 30
    // health only 5 of it count.
    auto* heart = new tHeart(12, 300, 300, 1, 10, "star");
    auto* gem1 = new tGem(17, 300, 300, 1, 7, "gem");
    auto* gem2 = new tGem(17, 302, 300, 1, 5, "gem");
    auto* gun = new tShotGun(18, 298, 300, 1, 5, "shotgun");
    for (tobj* o : {static_cast<tobj*>(heart), static_cast<tobj*>(gem1), static_cast<tobj*>(gem2),
                    static_cast<tobj*>(gun)})
        World->objects.AddFirst(o);
    ClearNotice();
    Step();
    EXPECT_EQ(hero->health, 30) << "a heart fills up to the maximum only";
    EXPECT_EQ(hero->money, 1012) << "two gems touched together both pay, without a limit";
    EXPECT_EQ(hero->weapons[2]->name, "shotgun");
    EXPECT_EQ(hero->equippedWeapon, 2);
    EXPECT_EQ(CurrentNotice(), "Found the shotgun");
    EXPECT_EQ(hero->weaponCount, 2) << "a weapon gained out of order leaves its slot below empty";
    EXPECT_EQ(hero->weapons[1], nullptr);
    for (tobj* o : {static_cast<tobj*>(heart), static_cast<tobj*>(gem1), static_cast<tobj*>(gem2),
                    static_cast<tobj*>(gun)})
        EXPECT_FALSE(Linked(o));

    // One that is no longer active pays nothing.
    auto* spent = new tGem(17, 300, 300, 1, 50, "gem");
    // Lies right on the hero, so only the cleared flag keeps it from paying. It also stays linked,
    // as nothing picked it up.
    spent->active = false;
    World->objects.AddFirst(spent);
    Step();
    EXPECT_EQ(hero->money, 1012);
    EXPECT_TRUE(Linked(spent));
}

TEST_F(ContactTest, APurseAndLifeAtTheTopOfTheRangeStayThere) {
    // A kept game may hold any purse and any life up to the 32-bit limit.
    Start("a", 300, 300);
    const int32_t top = std::numeric_limits<int32_t>::max();
    // 7 more would pass the limit by 4, so the sum has to stop at the maximum instead of wrapping
    // to a negative purse.
    hero->money = top - 3;
    hero->health = hero->maxHealth = top;
    World->objects.AddFirst(new tGem(17, 300, 300, 1, 7, "gem"));
    World->objects.AddFirst(new tHeart(12, 300, 300, 1, 10, "star"));
    Step();
    EXPECT_EQ(hero->money, top);
    EXPECT_EQ(hero->health, top);
}

TEST_F(ContactTest, WarpsTakeTheHeroToTheirLevelAndPoint) {
    Start("a", 300, 300);
    // The area surrounds the hero at (300, 300), so the unset variable alone holds the warp back.
    World->objects.AddFirst(new tConditionWarpField(14, {290, 290, 310, 310}, "b", 50, 60, "key = true"));
    Step();
    EXPECT_EQ(World->nextlevel, nullptr) << "the condition does not hold";
    AssignLine("key = true", World->vars);
    // Recognisable scroll values, which the warp must carry over into ViewX and ViewY.
    ScrollX = 11, ScrollY = 22;
    Step();
    ASSERT_NE(World->nextlevel, nullptr);
    EXPECT_EQ(World->transition, TransitionWarp);
    // The hero already stands at the target point while the old level is still loaded; the level
    // itself changes in the next step.
    EXPECT_EQ(hero->x, 50);
    EXPECT_EQ(hero->y, 60);
    EXPECT_EQ(ViewX, 11);
    EXPECT_EQ(ViewY, 22);
    Step();
    EXPECT_EQ(World->level->info.map, "b");
    EXPECT_EQ(hero->x, 50) << "a warp does not shift";

    World->objects.AddFirst(new tWarpField(11, {40, 50, 60, 70}, "a", 200, 210));
    // One step to touch the warp and one to change the level.
    Step();
    Step();
    EXPECT_EQ(World->level->info.map, "a");
    EXPECT_EQ(hero->x, 200);
}

TEST_F(ContactTest, ATalkFieldSpeaksOnceWhileItsConditionHoldsAndRunsItsAssignment) {
    data.Text("t.talk", "Hello there.\n");
    Start("a", 300, 300);
    auto* talk = new tConditionTalk(15, {290, 290, 310, 310}, "ready = true", "t", 0, "talked = true");
    World->objects.AddFirst(talk);
    Step();
    EXPECT_TRUE(Linked(talk));
    AssignLine("ready = true", World->vars);
    // The box closes with the first Enter after it opens.
    const uint64_t now = platform::CurrentTick();
    platform::SetInputScript(platform::ParseInputScript(std::to_string(now + 5) + " down Return\n" +
                                                        std::to_string(now + 9) + " up Return\n"));
    // The talk box runs inside Step until Enter closes it. If it never closed, the limit of 100
    // would end the wait with an exception, and the test would fail instead of hanging.
    platform::SetAutoQuit(true, 100);
    ASSERT_NO_THROW(Step());
    platform::SetAutoQuit(false);
    EXPECT_TRUE(TestCondition("talked = true", World->vars));
    EXPECT_FALSE(Linked(talk));  // spent and removed with the step (so not to be read again)
}

TEST_F(ContactTest, TheSixLetterCodeSendsTheHiddenCharacterAndHealsEachTime) {
    Start("a", 300, 300);
    hero->health = 3;
    // The buffer holds the last ten letters typed, and the code only has to be its ending.
    CheatBuffer = "abcdplivex";
    Step();
    EXPECT_EQ(hero->health, 30);
    // A used code is overwritten with filler, so the following step does not find it again.
    EXPECT_EQ(CheatBuffer, "lszesxtunu");
    EXPECT_EQ(World->objects.tail->obj->kind, 69);
    EXPECT_NE(dynamic_cast<tpokalu*>(World->objects.tail->obj.get()), nullptr);
    // A second use adds another character instead of replacing the first, hence the count of two.
    CheatBuffer = "zzzzplivex";
    Step();
    int hidden = 0;
    for (objnode* n = World->objects.head; n; n = n->next) hidden += n->obj->kind == 69;
    EXPECT_EQ(hidden, 2);
    CheatBuffer = "zzzzPLIVEX";
    Step();
    EXPECT_EQ(CheatBuffer, "zzzzPLIVEX") << "the codes are case-sensitive";
}
