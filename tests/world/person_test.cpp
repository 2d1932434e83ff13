// People who speak when the hero comes near, and the hidden character.
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/input_script.h"
#include "script/variables.h"
#include "support/world_fixture.h"
#include "world/person.h"
#include "world/pokalu.h"

#include <gtest/gtest.h>

namespace {

VspFrame Solid(int32_t w, int32_t h, uint16_t colour) {
    return VspFrame{w, h, std::vector<uint16_t>(size_t(w) * size_t(h), colour)};
}

// Stands in for the hero: kind 1, no box of its own.
struct Hero : tobj {
    Hero(int32_t x_, int32_t y_) {
        kind = objkind::Player;
        x = x_;
        y = y_;
    }
};

bool Said() {
    const tvariable* v = FindVar(World->vars, "said");
    return v && v->vtype == VarBool && v->bvalue;
}

class PersonTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Frames("oldman", {Solid(40, 50, 0x1234)});
        data.Text("town.talk", "\nGood day to you.\n   \n");
    }
    void TearDown() override {
        platform::SetInputScript({});
        platform::SetAutoQuit(false);
        WorldTest::TearDown();
    }
};

TEST_F(PersonTest, SpeaksWhenTheHeroComesWithinTheWidenedBoxThenWaits) {
    Start();
    // Line 2 holds only blanks: trimmed, nothing is shown, but the person
    // has spoken all the same.
    auto* p = Link(new tPerson(objkind::Person, "oldman", 200, 200, "said = true", "town", 2));
    EXPECT_EQ(p->w, 30);
    EXPECT_EQ(p->h, 40);
    EXPECT_EQ(p->talktimer, 100);
    // Widened to 65 x 75 the box reaches x = 232: a hero at 233 is too far.
    auto* hero = Link(new Hero(233, 200));
    Step();
    EXPECT_FALSE(Said());
    EXPECT_EQ(p->talktimer, 101);
    hero->x = 232;
    Step();
    EXPECT_TRUE(Said());
    EXPECT_EQ(p->talktimer, 0);
    EXPECT_EQ(p->w, 30);  // back to its resting box
    EXPECT_EQ(FlipCount, 0);  // no box for an empty text

    AssignLine("said = false", World->vars);
    Step(100);
    EXPECT_FALSE(Said());
    Step();
    EXPECT_TRUE(Said());
}

TEST_F(PersonTest, ShowsItsLineInTheTalkBoxUntilEnter) {
    Start();
    CreateSprite(TransBufferA, 640, 480, true);
    platform::SetAutoQuit(true, 100);
    platform::SetInputScript(platform::ParseInputScript(std::to_string(platform::CurrentTick() + 10) + " tap Return\n"));
    Link(new tPerson(objkind::Person, "oldman", 200, 200, "", "town", 1));
    Link(new Hero(200, 200));
    Step();
    EXPECT_EQ(FlipCount, 11);  // the box's frames, until the Enter at its eleventh
    FreeSprites(TransBufferA);
}

// Without frames the resting box is -10 x -10. Halved by unsigned shift, as
// every box is, that is wider than any level: it overlaps the hero wherever
// either stands (worked out in full, never wrapping round).
TEST_F(PersonTest, WithoutFramesItsRestingBoxReachesAcrossAnyLevel) {
    Start();
    auto* p = Link(new tPerson(objkind::Person, "nobody", 100, 100, "said = true", "town", 2));
    EXPECT_EQ(p->w, -10);
    EXPECT_EQ(p->h, -10);
    for (auto [x, y] : {std::pair{100, 100}, {5000, -3000}, {2000000000, -2000000000}}) {
        Hero hero(x, y);
        EXPECT_TRUE(hero.overlaps(*p)) << x << ", " << y;
    }
    Link(new Hero(100, 100));
    Step();  // widened it is 25 x 25 and does find the hero
    EXPECT_TRUE(Said());
}

TEST_F(PersonTest, TheHiddenCharacterCrossesTheScreenInEightyNineSteps) {
    Frames("cartr", {Solid(64, 20, 0x7777)});
    Start();
    ViewX = 500;  // screen coordinates: the view does not matter
    auto* k = Link(new tpokalu("cartr"));
    EXPECT_EQ(k->kind, 69);
    EXPECT_EQ(k->x, 640);
    EXPECT_EQ(k->y, 240);
    Step();
    ClearSprite(BackBuffer, 0);
    k->drawme();
    EXPECT_EQ(BackBuffer.Surface->Row(240)[632], 0x7777);
    EXPECT_EQ(BackBuffer.Surface->Row(240)[599], 0);
    Step(87);
    ASSERT_TRUE(Linked(k));
    EXPECT_EQ(k->x, -64);
    Step();
    EXPECT_FALSE(Linked(k));
    EXPECT_EQ(ItemList->FindItem("cartr"), nullptr);  // its frame given back
}

} // namespace
