// The hero's actions: walking, running, lifting, throwing, attacking and
// jumping, each on a small level with frame sets whose pictures tell which
// frame they are.
#include "platform/random.h"
#include "player/actions.h"
#include "player/player_fixture.h"
#include "player/shotgun_bullet.h"
#include "world/field.h"
#include "world/pickups.h"
#include "world/projectile.h"
#include "world/throw_item.h"

#include <typeinfo>

namespace {

// Lists the objects in list order, head to tail. The dynamic_cast also accepts derived classes, so
// a tShotgunBullet turns up among the tProjectile results. The pointers are borrowed from the list
// and may dangle once a step has removed an object, so fetch them again after stepping.
template <class T>
std::vector<T*> ObjectsOf() {
    std::vector<T*> found;
    for (objnode* n = World->objects.head; n; n = n->next)
        if (auto* o = dynamic_cast<T*>(n->obj.get())) found.push_back(o);
    return found;
}

} // namespace

TEST_F(PlayerTest, EveryHeldDirectionMovesAndTheLastOneSetsTheFacing) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    Key("Left", true);
    Key("Right", true);
    Step();
    // Left and Right are both applied and cancel out, -4 and +4, yet facing and heading still
    // change.
    EXPECT_EQ(hero->x, 300);
    EXPECT_EQ(hero->facing, 1);
    EXPECT_EQ(hero->headingX, 1);
    Key("Down", true);
    Step();
    EXPECT_EQ(hero->facing, 0);
    EXPECT_EQ(hero->y, 304);
    // The heading is that of the direction that set the facing, not the sum of the held keys: with
    // Down added it drops its horizontal part.
    EXPECT_EQ(hero->headingX, 0);
    EXPECT_EQ(hero->headingY, 1);
}

TEST_F(PlayerTest, AWalkCyclesPicturesOneToNMinusOneThreeStepsEachAndStandsOnPictureZero) {
    FrameSet("tav", 16);  // four pictures per facing
    Level("a", 40, 30);
    Start("a", 300, 100);
    Key("Down", true);
    std::vector<int> shown;
    for (int i = 0; i < 17; ++i) {
        Step();
        shown.push_back(FrameOf(hero->body));
    }
    // The counter runs 1, 2, ... 11, then jumps from 0 to 3: picture 0 only
    // shows in the first two steps.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2, 2, 2}));
    Key("Down", false);
    Key("Left", true);
    // The seventeenth step left the counter at 8, so three more bring it to 11, and 11 / 3 = 3 is
    // added to 12, the first picture of the left-facing run.
    Step(3);
    EXPECT_EQ(FrameOf(hero->body), 12 + 3) << "the counter goes on (9, 10, 11) in the run of facing left";
    Key("Left", false);
    Step();
    EXPECT_EQ(FrameOf(hero->body), 12);
}

TEST_F(PlayerTest, RunningGoesEightPixelsAStepUntilNoDirectionIsHeld) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    Key("X", true);
    Key("Right", true);
    Step(3);  // the first step still walks; the run starts at its end
    EXPECT_EQ(hero->x, 300 + 4 + 8 + 8);
    EXPECT_EQ(hero->action, hero->RunAction.get());
    Key("X", false);
    Step();
    EXPECT_EQ(hero->x, 328);
    EXPECT_EQ(hero->action, hero->RunAction.get()) << "letting go of X does not end the run";
    Key("Right", false);
    // With no direction held this step moves nothing and hands back to the default action, so x
    // stays at 328.
    Step();
    EXPECT_EQ(hero->x, 328);
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
}

TEST_F(PlayerTest, LiftingABushInTheFieldsPutsItOverTheHeadAtTheTwentyFourthStep) {
    FrameSet("tavpick", 35);  // eight pictures per facing: the lift lasts 32 steps
    FrameSet("bush", 7, 4, 4);
    Level("a", 40, 30);
    Start("a", 100, 100);
    World->tileset = "bland";
    // Facing down, the hero looks at (97, 150): cell (3, 4).
    SetTile(3, 4, 127);
    // A known value in the cell above shows that lifting a bush leaves it alone, unlike the switch
    // of tile 307, which rewrites both cells.
    SetTile(3, 3, 1);
    // Predicts whether the bush drops a gem: seed, draw once, then seed again so that the lift
    // draws the same number. This holds only while nothing else draws before the lift does, so a
    // new random call in the steps between would break the test.
    const uint32_t seed = 11;
    platform::Randomize(seed);
    const bool gem = Random(3) == 0;
    platform::Randomize(seed);

    Key("Space", true);
    Step();
    Key("Space", false);
    ASSERT_EQ(hero->action, hero->PickUpAction.get());
    // The step with the key press only enters the lift. Its counter starts at 0 on the next step,
    // so 23 steps bring it to 22, one short of the lift.
    Step(23);
    EXPECT_FALSE(hero->carrying);
    EXPECT_EQ(World->level->GetTile(3, 4), 127);
    Step();  // the counter reaches 23
    EXPECT_TRUE(hero->carrying);
    EXPECT_EQ(hero->heldX, -16);
    EXPECT_EQ(hero->heldY, 35);
    EXPECT_EQ(FrameOf(hero->held), 0) << "the lifted bush";
    EXPECT_EQ(World->level->GetTile(3, 4), 231);
    EXPECT_EQ(World->level->GetTile(3, 3), 1);
    const auto gems = ObjectsOf<tGem>();
    ASSERT_EQ(gems.size(), gem ? 1u : 0u);
    if (gem) {
        EXPECT_EQ(gems[0]->x, 97);
        EXPECT_EQ(gems[0]->y, 150);
        EXPECT_EQ(gems[0]->value, 5);
    }
    // Eight pictures of four steps would allow 32 steps, but the lift looks ahead again and the
    // cell now holds 231, so the next step ends it early.
    EXPECT_EQ(hero->action, hero->PickUpAction.get());
    Step();  // nothing liftable ahead any more
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_TRUE(hero->actionsOn);
}

TEST_F(PlayerTest, LiftingBeforeSomethingThatCannotBeLiftedEndsAfterOnePicture) {
    Level("a", 40, 30);
    Start("a", 100, 100);
    World->tileset = "bland";
    Key("Space", true);
    Step();
    Key("Space", false);
    ASSERT_EQ(hero->action, hero->PickUpAction.get());
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_EQ(hero->PickUpAction->frame, 1);
    EXPECT_TRUE(hero->actionsOn);
}

TEST_F(PlayerTest, TheTiles307And308SwitchAndTheLiftRunsToItsEnd) {
    Level("a", 40, 30);
    Start("a", 100, 100);
    World->tileset = "bhouse";
    SetTile(3, 4, 307);
    Key("Space", true);
    Step();
    Key("Space", false);
    Step(24);
    EXPECT_EQ(World->level->GetTile(3, 4), 308);
    EXPECT_EQ(World->level->GetTile(3, 3), 309);
    EXPECT_FALSE(hero->carrying);
    // Each picture lasts four steps and n is the number of pictures per facing. With 24 steps
    // done, steps - 25 more leave exactly the last one, which returns to the default action.
    const int32_t steps = 4 * dynamic_cast<tPickUp&>(*hero->PickUpAction).n;
    Step(steps - 25);
    EXPECT_EQ(hero->action, hero->PickUpAction.get());
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
}

TEST_F(PlayerTest, AThrowLetsGoAtTheFifthStepInTheDirectionOfTheLastMove) {
    FrameSet("pot", 7, 6, 6);
    Level("a", 40, 30);
    Start("a", 300, 300);
    // One step to the left sets the heading, which outlasts the key. The throw uses it later,
    // hence dx -4 and dy 0.
    Key("Left", true);
    Step();
    Key("Left", false);
    // Puts the hero straight into the carrying state, so no pot has to be lifted first.
    hero->carrying = true;
    hero->held = hero->potFrames[0];
    Key("Space", true);
    Step();
    Key("Space", false);
    ASSERT_EQ(hero->action, hero->ThrowAction.get());
    // Carrying ends as the throw begins, although the thrown object only appears five steps later.
    EXPECT_FALSE(hero->carrying);
    Step(4);
    EXPECT_TRUE(ObjectsOf<tThrowItem>().empty());
    Step();
    const auto thrown = ObjectsOf<tThrowItem>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->dx, -4);
    EXPECT_EQ(thrown[0]->dy, 0);
    EXPECT_EQ(thrown[0]->image.Surface, hero->potFrames[0].Surface);
    // A throw takes three steps per picture. Five have passed since it was entered, so 3 * n - 5
    // more complete it.
    Step(3 * dynamic_cast<tThrow&>(*hero->ThrowAction).n - 5);
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
}

TEST_F(PlayerTest, AnAttackLastsTwelveStepsAndStrikesInTheFirst) {
    Level("a", 40, 30);
    Start("a", 100, 100);
    hero->carrying = true;
    Key("Control", true);
    Step();
    Key("Control", false);
    ASSERT_EQ(hero->action, hero->Action1.get());
    EXPECT_FALSE(hero->carrying) << "an attack drops what is carried";
    Step();
    ASSERT_FALSE(ObjectsOf<tField>().empty());
    // A borrowed pointer, good only while the field is linked. The life of 0 is therefore read
    // after the attack's eleventh step, before the twelfth removes the field.
    tField* field = ObjectsOf<tField>()[0];
    EXPECT_EQ(World->objects.head->obj.get(), field) << "linked at the head";
    EXPECT_EQ(field->kind, 2);
    EXPECT_EQ(field->x, 97);  // the dagger strikes (-3, 50) from the centre, facing down
    EXPECT_EQ(field->y, 150);
    EXPECT_EQ(field->w, 60);
    EXPECT_EQ(field->h, 50);
    EXPECT_EQ(field->life, 10);
    EXPECT_EQ(field->damage, 1);
    EXPECT_EQ(field->owner, hero);
    Step(10);
    EXPECT_EQ(hero->action, hero->Action1.get());
    EXPECT_EQ(field->life, 0);
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_TRUE(ObjectsOf<tField>().empty()) << "the field's eleventh step was the attack's last";
}

TEST_F(PlayerTest, AStrikeCutsBushesAndBreaksWallsInTheFields) {
    // A row gives the tile before and after the strike and whether it counts as a cut bush. Only
    // 127 and 338 do; 185, 193 and 331 change without setting bushCut. Tile 127 appears under both
    // tilesets because it is a bush in "bland" alone.
    struct Case {
        const char* tileset;
        bool sword;
        int32_t tile, after;
        bool cut;
    } cases[] = {
        {"bland", false, 127, 231, true}, {"bland", false, 338, 287, true}, {"bland", false, 185, 222, false},
        {"bland", false, 193, 230, false}, {"bland", false, 330, 330, false}, {"bland", true, 331, 365, false},
        {"bhouse", false, 127, 127, false}, {"bland", false, 5, 5, false},
    };
    Level("a", 40, 30);
    Start("a", 100, 100);
    hero->GiveWeapon(SlotSword, "sword", SwordInfo());
    for (const Case& c : cases) {
        World->tileset = c.tileset;
        hero->EquipWeapon(c.sword ? SlotSword : SlotDagger);
        SetTile(3, 4, c.tile);
        Key("Control", true);
        // The first step enters the attack and the second strikes, so the tile has changed by the
        // time it is checked.
        Step(2);
        Key("Control", false);
        EXPECT_EQ(World->level->GetTile(3, 4), c.after) << c.tileset << " " << c.tile;
        EXPECT_EQ(hero->bushCut, c.cut) << c.tileset << " " << c.tile;
        EXPECT_EQ(hero->bushX, 0);
        EXPECT_EQ(hero->bushY, 60);
        // Eleven steps finish a twelve-step attack and one is spare, so the next case begins a
        // fresh attack with bushCut cleared.
        Step(12);
        EXPECT_FALSE(hero->bushCut);
    }
}

TEST_F(PlayerTest, TheShotgunFiresABulletAlongTheHeadingAndStillBeforeAnyMove) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->GiveShotgun();
    Key("Control", true);
    Step(2);
    Key("Control", false);
    auto bullets = ObjectsOf<tProjectile>();
    ASSERT_EQ(bullets.size(), 1u);
    const tProjectile& bullet = *bullets[0];
    // ObjectsOf would accept any kind of projectile; typeid on the reference compares the exact
    // dynamic type.
    EXPECT_EQ(typeid(bullet), typeid(tShotgunBullet));
    EXPECT_EQ(bullets[0]->kind, 5);
    EXPECT_EQ(bullets[0]->w, 40);
    // The hero has not moved yet, so the heading is (0, 0) and the bullet gets no speed.
    EXPECT_EQ(bullets[0]->dx, 0);
    EXPECT_EQ(bullets[0]->dy, 0);
    EXPECT_TRUE(ObjectsOf<tField>().empty()) << "the projectile wins over the strike";

    // Lets the first attack run out, so that Up can turn the heading before the second shot.
    Step(20);
    Key("Up", true);
    Step();
    Key("Up", false);
    Key("Control", true);
    Step(2);
    Key("Control", false);
    bullets = ObjectsOf<tProjectile>();
    ASSERT_GE(bullets.size(), 2u);
    // The newer bullet comes last in list order, and its speed is the upward heading times 16.
    EXPECT_EQ(bullets.back()->dy, -16);
}

TEST_F(PlayerTest, AJumpSailsOverAGapThatStopsAWalk) {
    // Column 5 is the near edge of a gap (its left half can be stood on),
    // column 6 the gap itself.
    ClearTiles();
    TileTable[1].shape = 1;
    TileTable[91].shape = 2;
    TileTable[92].shape = 0;
    Level("a", 20, 15);
    Start("a", 116, 200);
    for (int row = 0; row < 15; ++row) {
        SetTile(5, row, 91);
        SetTile(6, row, 92);
    }
    Key("Right", true);
    Step();
    Key("Right", false);
    ASSERT_EQ(hero->x, 120);
    // The following step only enters the jump; the distance is counted from x = 120 in the steps
    // after it.
    hero->changeaction(hero->JumpAction.get());
    Step();
    ASSERT_EQ(hero->action, hero->JumpAction.get());
    EXPECT_TRUE(hero->jumping);
    // Six steps per picture at two pixels a step. Landing past 7 * 32 + 13 = 237 takes more than
    // 117 pixels, so the jump set needs at least ten pictures per facing: 60 steps reach 240.
    const int32_t steps = 6 * dynamic_cast<tJump&>(*hero->JumpAction).n;
    Step(steps);
    EXPECT_EQ(hero->x, 120 + 2 * steps);
    EXPECT_GT(hero->x, 7 * 32 + 13) << "landed beyond the gap";
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_TRUE(hero->clipOn);
    EXPECT_FALSE(hero->jumping);

    // Walking back the other way, the gap holds.
    Key("Left", true);
    // Unhindered, forty walking steps would cover 160 pixels.
    Step(40);
    EXPECT_GE(hero->x, 7 * 32 + 13);
}

TEST_F(PlayerTest, TheDeathPlaysEveryHurtPictureInTurnSixStepsEachAndKeepsTheLast) {
    FrameSet("tavhit2", 11);
    Level("a", 40, 30);
    Start("a", 300, 300);
    // A facing other than 0 shows that the death plays the whole set from picture 0 instead of a
    // quarter of it per facing, as the walk does.
    hero->facing = 2;
    hero->changeaction(hero->DeathAction.get());
    Step();
    EXPECT_TRUE(GameOver);
    std::vector<int> shown, expected;
    for (int i = 0; i < 80; ++i) {
        Step();
        shown.push_back(FrameOf(hero->body));
        // Eleven pictures of six steps take 66 steps, i = 0 to 65. Beyond that the index stays at
        // 65 / 6 = 10, the last picture.
        expected.push_back(std::min(i, 65) / 6);
    }
    EXPECT_EQ(shown, expected);
}
