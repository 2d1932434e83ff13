// Hit fields, projectiles, thrown things and pick-ups in a running world.
#include "graphics/display.h"
#include "graphics/draw.h"
#include "support/world_fixture.h"
#include "world/field.h"
#include "world/pickups.h"
#include "world/projectile.h"
#include "world/throw_item.h"

#include <gtest/gtest.h>

namespace {

VspFrame Solid(int32_t w, int32_t h, uint16_t colour) {
    VspFrame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(size_t(w) * size_t(h), colour);
    return f;
}

// Shows what the last draw left in the back buffer, so a test clears it and draws before asking.
uint16_t Pixel(int x, int y) { return BackBuffer.Surface->Row(y)[x]; }

using SceneryObjects = WorldTest;

TEST_F(SceneryObjects, AFieldOfLifeTwoIsGoneAfterItsThirdStep) {
    Start();
    // The owner stays on the stack and is not linked, so the list never comes to own it.
    tobj owner;
    auto* f = Link(new tField(objkind::MonsterHitField, 100, 120, 30, 40, 2, 7, &owner));
    EXPECT_EQ(f->kind, 3);
    EXPECT_EQ(f->w, 30);
    EXPECT_EQ(f->damage, 7);
    // Two steps take life from 2 to 0 and the field is still linked at 0; the third step finds it
    // spent and removes it.
    Step(2);
    ASSERT_TRUE(Linked(f));
    EXPECT_EQ(f->life, 0);
    Step();
    EXPECT_FALSE(Linked(f));
}

// Tiles 194 and 199 become 216 in "bland" and tile 3 becomes 2 in "bcave". The other rows come
// back unchanged, among them -1 and the same numbers under another tile set.
TEST(ProjectileTiles, MowsTheFieldsAndBreaksCaveWalls) {
    struct Case {
        const char* tileset;
        int32_t tile, after;
    } cases[] = {
        {"bland", 194, 216}, {"bland", 199, 216}, {"bland", 3, 3},   {"bland", -1, -1},
        {"bcave", 3, 2},     {"bcave", 199, 199}, {"bhouse", 199, 199}, {"bhouse", 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectileTile(c.tileset, c.tile), c.after) << c.tileset << " " << c.tile;
}

TEST_F(SceneryObjects, ABulletBreaksTheTilesItCrossesAndDiesOffTheMap) {
    Start();
    World->tileset = "bland";
    tlevel& level = *World->level;
    level.SetTile(2, 1, 199);
    level.SetTile(3, 1, 199);
    auto* b = Link(new tProjectile(40, 40, 32, 0, "bullets"));
    // One step takes the bullet from 40 to 72, into column 2 of row 1. Column 3 has to wait for
    // the next step, at x = 104.
    Step();
    EXPECT_EQ(b->x, 72);
    EXPECT_EQ(level.GetTile(2, 1), 216);
    EXPECT_EQ(level.GetTile(3, 1), 199);
    World->tileset = "elsewhere";
    Step();
    EXPECT_EQ(level.GetTile(3, 1), 199);  // another tile set leaves it

    // The map is 640 pixels wide: a bullet at exactly 640 lives on, one past it is gone.
    auto* edge = Link(new tProjectile(630, 100, 10, 0, "bullets"));
    auto* past = Link(new tProjectile(631, 100, 10, 0, "bullets"));
    // 3 - 4 = -1, so this one leaves by the top edge.
    auto* up = Link(new tProjectile(100, 3, 0, -4, "bullets"));
    Step();
    EXPECT_TRUE(Linked(edge));
    EXPECT_FALSE(Linked(past));
    EXPECT_FALSE(Linked(up));
}

TEST_F(SceneryObjects, AThrownThingLeavesAHitFieldOfItsSizeEveryStep) {
    Start();
    TSprite rock;
    CreateSprite(rock, 20, 14, true);
    auto* t = Link(new tThrowItem(100, 100, -4, 0, rock));
    Step();
    EXPECT_EQ(t->x, 96);
    // The field just made sits at the tail of the list. The cast gives null for another type, and
    // the ASSERT ends the test before the pointer is used.
    auto* f = dynamic_cast<tField*>(World->objects.tail->obj.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, 2);
    EXPECT_EQ(f->x, 96);
    EXPECT_EQ(f->w, 20);
    EXPECT_EQ(f->h, 14);
    EXPECT_EQ(f->damage, 5);
    EXPECT_EQ(f->owner, t);
    EXPECT_EQ(f->life, 1);  // linked at the tail, it got its first step in the same pass
    Step(5);
    EXPECT_EQ(t->x, 76);
    // The fields from steps 5 and 6 are left; the one from step 4 has had steps 4, 5 and 6 and is
    // gone.
    EXPECT_EQ(Count(objkind::HitField), 2);  // each field sees three steps, the first its own
    // Nothing removes it, not even leaving the map.
    t->x = -500;
    Step();
    EXPECT_TRUE(Linked(t));
}

TEST_F(SceneryObjects, AHeartShowsAFrameAStepAndGemsShowTheirFirst) {
    const uint16_t colours[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    Frames("star", {Solid(10, 12, colours[0]), Solid(10, 12, colours[1]), Solid(10, 12, colours[2]),
                    Solid(10, 12, colours[3])});
    Frames("gem", {Solid(15, 9, 0x5555), Solid(15, 9, 0x6666)});
    Start();
    auto* heart = Link(new tHeart(objkind::Heart, 50, 60, 1, 5, "star"));
    auto* gem = Link(new tGem(objkind::Gem, 200, 60, 1, 5, "gem"));
    auto* gun = Link(new tShotGun(objkind::ShotGun, 300, 60, 1, 5, "gem"));
    EXPECT_EQ(heart->piccount, 4);
    EXPECT_EQ(heart->w, 10);
    EXPECT_EQ(heart->h, 12);
    EXPECT_EQ(gem->w, 7);  // half, truncated
    EXPECT_EQ(gem->h, 4);
    EXPECT_EQ(gun->w, 7);

    std::vector<int32_t> counts;
    std::vector<uint16_t> shown;
    for (int i = 0; i < 10; ++i) {
        Step();
        counts.push_back(heart->count);
        ClearSprite(BackBuffer, 0);
        World->objects.DrawAll();
        // The frames are plain colours, so one pixel at the object's position tells which frame
        // was drawn.
        shown.push_back(Pixel(50, 60));
        EXPECT_EQ(Pixel(200, 60), 0x5555);
        EXPECT_EQ(Pixel(300, 60), 0x5555);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
    const uint16_t a = colours[0], b = colours[1], c = colours[2], d = colours[3];
    // The count runs from 0 to 4, one value more than there are frames. At 4 the first frame
    // shows, and at 0 it shows again, so its colour is seen for two steps running.
    EXPECT_EQ(shown, (std::vector<uint16_t>{b, c, d, a, a, b, c, d, a, a}));
}

TEST_F(SceneryObjects, PickUpsDrawOnlyNearTheViewAndGiveTheirFramesBack) {
    Frames("gem", {Solid(8, 8, 0x5555)});
    Start();
    auto* gem = Link(new tGem(objkind::Gem, 0, 0, 1, 5, "gem"));  // box 4 x 4
    auto* none = Link(new tGem(objkind::Gem, 50, 50, 1, 5, "nosuchset"));
    EXPECT_EQ(none->piccount, 0);
    EXPECT_EQ(none->w, 0);
    struct Case {
        int32_t x, y;
        bool drawn;
    } cases[] = {{-4, 100, true}, {-5, 100, false}, {644, 100, true}, {645, 100, false},
                 {100, -4, true}, {100, -5, false}, {100, 484, true}, {100, 485, false}};
    // For this 4 x 4 box the limit lies 4 pixels beyond each edge of the 640 x 480 view: -4 to 644
    // across and -4 to 484 down.
    for (const Case& c : cases) {
        gem->x = c.x;
        gem->y = c.y;
        EXPECT_EQ(NearView(*gem), c.drawn) << c.x << "," << c.y;
    }
    ViewX = 1000;  // the view moves, the gem stays
    gem->x = 1002;
    gem->y = 3;
    ClearSprite(BackBuffer, 0);
    World->objects.DrawAll();
    EXPECT_EQ(Pixel(2, 3), 0x5555);

    // The set must be present here, or the null below would prove nothing. Kill only marks the
    // gem; the Purge destroys it, and its frames go with it.
    ASSERT_NE(ItemList->FindItem("gem"), nullptr);
    World->objects.Kill(gem);
    World->objects.Purge();
    EXPECT_EQ(ItemList->FindItem("gem"), nullptr);
}

} // namespace
