// The hero's step: its equipment, the clip check with its slides and map-edge
// exits, the camera, the contacts that hurt or block, the action keys, the
// idle blink, the codes and the win test.
#include "player/actions.h"
#include "player/player_fixture.h"
#include "script/variables.h"

#include <typeinfo>

TEST_F(PlayerTest, TheHeroStartsWithDaggerAndHerbAndGivesEveryFrameSetBack) {
    FrameSet("tav", 48);
    Level("a", 20, 15);
    Start("a", 100, 100);
    EXPECT_EQ(hero->kind, 1);
    EXPECT_EQ(hero->persist, 69);
    EXPECT_EQ(hero->w, 16);
    EXPECT_EQ(hero->h, 30);
    EXPECT_EQ(hero->clip.left, -13);
    EXPECT_EQ(hero->clip.bottom, 36);
    EXPECT_EQ(hero->health, 30);
    EXPECT_EQ(hero->maxHealth, 30);
    EXPECT_EQ(hero->money, 0);
    // The lines below read through these pointers, so a missing dagger or herb must stop the test
    // here.
    ASSERT_TRUE(hero->weapons[0] && hero->items[0]);
    EXPECT_EQ(hero->weapons[0]->name, "dagger");
    EXPECT_EQ(hero->items[0]->name, "herb");
    EXPECT_EQ(hero->weaponCount, 1);
    EXPECT_EQ(hero->itemCount, 1);
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    auto* attack = dynamic_cast<tWeaponAttack*>(hero->Action1.get());
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->info, hero->weapons[0].get());
    EXPECT_EQ(dynamic_cast<tWeaponAttack&>(*hero->Action2).info, hero->items[0].get());
    EXPECT_TRUE(hero->clipOn && hero->controlsOn && hero->actionsOn && hero->active);
    // The 48 pictures of "tav" shared among the four facings give 48 / 4 = 12 for a walk.
    EXPECT_EQ(dynamic_cast<tWalk&>(*hero->DefaultAction).n, 12);
    // No "bar" picture is packed above, yet the list holds an entry for it, so that entry too must
    // be gone at the end.
    EXPECT_NE(ItemList->FindItem("bar"), nullptr);

    // Destroying the world destroys the hero, who must then release the frame sets he holds. The
    // list itself lives on, so an entry left in it shows a set that was kept too long. The message
    // reads Head()->Name just when the check fails, that is, when Head() is not null.
    World.reset();
    EXPECT_EQ(ItemList->Head(), nullptr) << "a frame set was not given back: " << ItemList->Head()->Name;
}

TEST_F(PlayerTest, PushedIntoAWallTheHeroSlidesOrStops) {
    // Column 1 is solid in rows 4 and below in the first cases, and whole in
    // the others. The feet box reaches from 13 left to 13 right of the
    // centre and from 10 to 36 below it.
    struct Case {
        const char* what;
        bool fullColumn;
        std::vector<const char*> keys;
        int32_t x, y;
    } cases[] = {
        {"left, upper-left open: up and left", false, {"Left"}, 76, 88},
        {"left into a flat wall: stop", true, {"Left"}, 80, 92},
        {"left and down into a flat wall: down tries down-right first", true, {"Left", "Down"}, 84, 96},
        {"left and up into a flat wall: up tries up-right first", true, {"Left", "Up"}, 84, 88},
    };
    Level("a", 20, 15);
    Start("a", 80, 92);
    for (const Case& c : cases) {
        // Tiles are 32 pixels, so column 1 covers x 32 to 63 and row 4 starts at y 128. A step
        // left from 80 puts the box's left side at 76 - 13 = 63, inside the column, and its bottom
        // at 92 + 36 = 128, on row 4. Moving up as well brings the bottom to 124, in the open row
        // 3, so the first case ends at (76, 88). With the whole column solid that way is shut too.
        for (int row = 0; row < 15; ++row) SetTile(1, row, c.fullColumn || row >= 4 ? 2 : 1);
        // The cases share one hero, who has moved or slid in the case before.
        hero->x = 80, hero->y = 92;
        for (const char* k : c.keys) Key(k, true);
        Step();
        for (const char* k : c.keys) Key(k, false);
        EXPECT_EQ(hero->x, c.x) << c.what;
        EXPECT_EQ(hero->y, c.y) << c.what;
    }
}

TEST_F(PlayerTest, WalkingOffTheLeftEdgeLoadsTheNeighbourAndShiftsTheHero) {
    Level("a", 20, 15, "left = 'b'\n");
    Level("b", 20, 15, "right = 'a'\n");
    Start("a", 16, 200);
    ScrollX = 7;
    Key("Left", true);
    Step();
    Key("Left", false);
    ASSERT_NE(World->nextlevel, nullptr);
    // The shift is 20 columns of 32 pixels. The step left to 12 put the box's left side at 12 - 13
    // = -1, off the map, which set off the change of level.
    EXPECT_EQ(World->shiftx, 640);
    EXPECT_EQ(World->transition, TransitionLeft);
    EXPECT_EQ(hero->x, 12 - 32);  // 32 pixels further left
    EXPECT_EQ(ScrollX, 7);        // the camera stays put in that step

    Step();  // the new level becomes current and moves the hero with it
    EXPECT_EQ(World->level->info.map, "b");
    // -20 + 640 = 620, which puts the right side of the feet box at 633, just inside the 640-pixel
    // map.
    EXPECT_EQ(hero->x, 620);
    // It is the same object as before, so a pointer to the hero outlives the change of level.
    EXPECT_EQ(World->objects.FindKind(1), hero);
    EXPECT_TRUE(hero->clipOn);
}

TEST_F(PlayerTest, AnEdgeWithoutANeighbourIsAWall) {
    Level("a", 20, 15);
    Start("a", 16, 200);
    Key("Left", true);
    // The same step as in the test above would put the box at -1, but with no "left" line in the
    // header the hero stays where he was.
    Step();
    EXPECT_EQ(World->nextlevel, nullptr);
    EXPECT_EQ(hero->x, 16);
}

TEST_F(PlayerTest, TheCameraKeepsTheHeroInsideTheMiddleWindowAndTheMap) {
    struct Case {
        // On the 640 x 480 screen the window runs from 160 to 480 across and from 160 to 320 down.
        // For x = 600 the camera goes to 600 - 480 = 120. For (1900, 1200) it would go to (1420,
        // 880), but the map allows no more than 1920 - 640 = 1280 and 1280 - 480 = 800.
        int32_t x, y, scrollX, scrollY, wantX, wantY;
    } cases[] = {
        {600, 300, 0, 0, 120, 0},          // right of 480: follows
        {400, 400, 0, 0, 0, 80},           // below 320: follows
        {100, 100, 200, 200, 0, 0},        // left of and above 160, clamped at 0
        {1900, 1200, 1200, 700, 1280, 800}, // past the far edges: clamped to the map
        {300, 300, 100, 100, 100, 100},    // inside the window: stays
    };
    Level("big", 60, 40);  // 1920 x 1280 pixels
    Start("big", 300, 300);
    for (const Case& c : cases) {
        hero->x = c.x, hero->y = c.y;
        ScrollX = c.scrollX, ScrollY = c.scrollY;
        // One step is enough for the camera to arrive, however far the hero was moved.
        Step();
        EXPECT_EQ(ScrollX, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(ScrollY, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(ViewX, ScrollX);
        EXPECT_EQ(ViewY, ScrollY);
    }
}

TEST_F(PlayerTest, AJumpAttackFieldHurtsOnceAndKnocksTheHeroAway) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->facing = 3;
    World->objects.AddFirst(new Thing(3, 290, 290, 10, 10));  // up and to the left
    Step();
    EXPECT_EQ(hero->health, 25);
    EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "the hit takes effect a step later";
    Step();
    ASSERT_EQ(hero->action, hero->HitAction.get());
    EXPECT_FALSE(hero->active);
    EXPECT_FALSE(hero->actionsOn);
    const int32_t x0 = hero->x, y0 = hero->y;
    // The hit lasts ten steps for each of its n, so the length is read from the action instead of
    // being written here as a number.
    const int32_t steps = 10 * dynamic_cast<tPlayerHit&>(*hero->HitAction).n;
    Step(steps - 1);
    EXPECT_EQ(hero->x, x0 + 3 * (steps - 1));
    EXPECT_EQ(hero->y, y0 + 3 * (steps - 1));
    EXPECT_EQ(hero->health, 25) << "one contact costs 5 once";
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "back to what it was doing";
    EXPECT_EQ(hero->hurtTimer, 100);
    EXPECT_TRUE(hero->actionsOn);
    // The action keys came back when the hit ended, but active waits for hurtTimer: after 99 steps
    // it is still false, and the hundredth sets it.
    Step(99);
    EXPECT_FALSE(hero->active);
    Step();
    EXPECT_TRUE(hero->active);
}

TEST_F(PlayerTest, TwoFieldsCostTenAndAHitAtFiveOrLessEndsInDeath) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->health = 10;
    World->objects.AddFirst(new Thing(3, 300, 300, 10, 10));
    World->objects.AddFirst(new Thing(3, 300, 300, 10, 10));
    // Both fields take their 5 in the first step, 10 - 5 - 5 = 0, and the second step starts the
    // hit.
    Step(2);
    EXPECT_EQ(hero->health, 0);
    ASSERT_EQ(hero->action, hero->HitAction.get());
    // Having no health left does not cut the hit short; death follows when it has run its full
    // length.
    Step(10 * dynamic_cast<tPlayerHit&>(*hero->HitAction).n);
    EXPECT_EQ(hero->action, hero->DeathAction.get());
    EXPECT_TRUE(GameOver);
    EXPECT_FALSE(hero->clipOn);
    // Dying, no key of the action table acts.
    EscReleased = true;
    // EscReleased is already true, so it is the dying, not the latch, that keeps the menu shut.
    Key("Escape", true);
    Key("Control", true);
    Step();
    EXPECT_EQ(GameState, nullptr);
    EXPECT_EQ(hero->action, hero->DeathAction.get());
}

TEST_F(PlayerTest, APersonBlocksTheWayInButNotTheWayOut) {
    Level("a", 40, 30);
    Start("a", 180, 100);
    World->objects.AddFirst(new Thing(13, 200, 100, 20, 40));  // its box starts at x = 190
    Key("Right", true);
    // A step to 184 would put the right edge of the 16-pixel-wide hero at 184 + 8 = 192, past the
    // person's left side at 190, so he stays at 180.
    Step();
    Key("Right", false);
    EXPECT_EQ(hero->x, 180);
    Key("Left", true);
    Step();
    EXPECT_EQ(hero->x, 176);
}

TEST_F(PlayerTest, TheActionKeysAndTheirOrder) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    // Holds the keys for exactly one step, so what is checked afterwards was chosen in that step.
    auto press = [&](std::vector<const char*> keys) {
        for (const char* k : keys) Key(k, true);
        Step();
        for (const char* k : keys) Key(k, false);
    };
    press({"Control", "Space"});
    EXPECT_EQ(hero->action, hero->Action1.get()) << "Ctrl comes first";
    // Gives the attack time to end, so that Space finds the hero free to start something new.
    Step(20);
    press({"Space"});
    EXPECT_EQ(hero->action, hero->PickUpAction.get());
    Step(2);
    press({"X", "Left"});
    EXPECT_EQ(hero->action, hero->RunAction.get());
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "the run ends with no direction held";
    press({"X"});
    EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "X alone does not run";

    // Carrying changes what Space means: the key that picked up before now throws.
    hero->carrying = true;
    press({"Space"});
    EXPECT_EQ(hero->action, hero->ThrowAction.get());
}

TEST_F(PlayerTest, EscapeOpensTheMenuAndF6TogglesSoundOncePerPress) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    Key("Escape", true);
    Step();
    EXPECT_EQ(GameState, nullptr) << "Escape still held from before";
    EscReleased = true;
    Step();
    EXPECT_EQ(GameState, MenuStart);
    Key("Escape", false);

    Step();  // F6 up: the latch opens
    // SetUp left F6Released false and the sound off, so without the step above, with the key up,
    // this press would not count. The second press below needs such a step too.
    Key("F6", true);
    Step(3);
    EXPECT_TRUE(form.SoundOn);
    Key("F6", false);
    Step();
    Key("F6", true);
    Step();
    EXPECT_FALSE(form.SoundOn);
}

TEST_F(PlayerTest, TheIdleBlinkStartsOnTheThreeHundredAndFirstStillStepAndEndsWithADirection) {
    FrameSet("tavblink", 4);
    Level("a", 40, 30);
    Start("a", 300, 300);
    // Standing still for 300 steps is not yet enough; the next one starts the blink.
    Step(300);
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    Step();
    ASSERT_EQ(hero->action, hero->WaitAction.get());
    // The blink's frame set is held just while the action runs: it is in the list now and gone
    // once a direction ends the blink.
    EXPECT_NE(ItemList->FindItem("tavblink"), nullptr);
    Step();
    EXPECT_EQ(FrameOf(hero->body), 0) << "the picture for facing down";

    Key("Left", true);
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_EQ(ItemList->FindItem("tavblink"), nullptr) << "released at its end";
}

TEST_F(PlayerTest, TheShotgunCodeGivesTheShotgunOncePerTyping) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->GiveWeapon(SlotSword, "sword", SwordInfo());
    hero->GiveShotgun();
    ASSERT_EQ(hero->weaponCount, 3);
    const tBItem* old = hero->weapons[2].get();
    // Puts the dagger in hand first, so that equippedWeapon being 2 below can come from the code
    // alone.
    hero->EquipWeapon(0);
    CheatBuffer = "xwrandelox";
    Step();
    // The step overwrites the buffer, so the next one does not find the same typing again.
    EXPECT_EQ(CheatBuffer, "lszesxtunu");
    EXPECT_EQ(hero->weaponCount, 3);
    // The slot gets a new object while the count stays 3. Action1 must then point to the new one,
    // as checked below, since the old one no longer fills the slot.
    EXPECT_NE(hero->weapons[2].get(), old);
    EXPECT_EQ(hero->weapons[2]->name, "shotgun");
    EXPECT_EQ(hero->equippedWeapon, 2);
    EXPECT_EQ(dynamic_cast<tWeaponAttack&>(*hero->Action1).info, hero->weapons[2].get());
    CheatBuffer = "wrandeloxx";  // the code must end the buffer
    Step();
    EXPECT_EQ(CheatBuffer, "wrandeloxx");
}

TEST_F(PlayerTest, AScriptThatSetsGamewinEndsTheGameOnTheNextStepEvenWhileHurt) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->changeaction(hero->HitAction.get());
    Step();
    AssignLine("gamewin = true", World->vars);
    // Setting the variable does nothing by itself; the step that follows reads it, even with the
    // hit action running.
    EXPECT_EQ(GameState, nullptr);
    Step();
    EXPECT_EQ(GameState, EndingStart);
}
