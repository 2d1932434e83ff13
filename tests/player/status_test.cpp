// The hero's pictures and the status display: the bar pieces, the health
// bar, the numbers and the icons, the draw order of the weapon and the tint of
// wading, each checked on the back buffer.
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "player/actions.h"
#include "player/player_fixture.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t Background = 0x0841, BarColour = 500, Dagger = 600, Herb = 610;

uint16_t At(int x, int y) { return BackBuffer.Surface->Row(y)[x]; }

} // namespace

class StatusTest : public PlayerTest {
protected:
    // "bar": pieces of 2 x 2 of colour 1 + i, piece 4 of 20 x 20, and the
    // health bar (piece 29) of 90 x 4; "number": digits of 8 x 8 of colour
    // 100 + d; icons of 4 x 4.
    void StartWithBar() {
        std::vector<VspFrame> bar;
        for (int i = 0; i < 29; ++i) bar.push_back(Solid(i == 4 ? 20 : 2, i == 4 ? 20 : 2, uint16_t(1 + i)));
        bar.push_back(Solid(90, 4, BarColour));
        FrameSet("bar", bar);
        FrameSet("number", 10, 8, 8, 100);
        FrameSet("barf", 11, 4, 4, 300);
        FrameSet("dagger_i", 1, 4, 4, Dagger);
        FrameSet("herb_i", 1, 4, 4, Herb);
        Level("a", 40, 30);
        Start("a", 300, 300);
        ClearSprite(BackBuffer, Background);
    }
    int BarWidth(int y0) {
        int w = 0;
        while (At(312 + w, y0 + 34) == BarColour) ++w;
        return w;
    }
};

TEST_F(StatusTest, TheBarGoesToTheBottomWhileTheHeroIsNearTheTop) {
    StartWithBar();
    ViewY = hero->y - 109;
    hero->drawstats(BackBuffer);
    EXPECT_EQ(At(55, 405), 1) << "piece 0 at (x0, y0 + 5) with y0 = 400";
    EXPECT_EQ(At(55, 20), Background);
    EXPECT_EQ(At(71, 471), Background) << "a piece reaching past the screen is left out whole";
    ClearSprite(BackBuffer, Background);
    ViewY = hero->y - 110;
    hero->drawstats(BackBuffer);
    EXPECT_EQ(At(55, 20), 1);
    EXPECT_EQ(At(71, 86), 5);
    EXPECT_EQ(At(55, 405), Background);
}

TEST_F(StatusTest, TheBarTellsTheBoxItsPiecesCover) {
    StartWithBar();
    hero->face = hero->faceFrames[0];
    for (int32_t above : {200, 109}) {  // the bar at the top, then at the bottom
        ViewY = hero->y - above;
        const tPlayer::TBarArea area = hero->BarArea();
        EXPECT_EQ(area.top, above < 110 ? 400 : 15);
        ClearSprite(BackBuffer, Background);
        hero->DrawPlayerBar(55, area.top);
        // what was drawn lies inside the box, and reaches its edges (at the
        // top, where no piece runs past the screen)
        int32_t left = 640, top = 480, right = 0, bottom = 0;
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                if (At(x, y) == Background) continue;
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
        }
        EXPECT_GE(left, area.left);
        EXPECT_GE(top, area.top);
        EXPECT_LE(right, area.right);
        EXPECT_LE(bottom, area.bottom);
        if (above == 200) {
            EXPECT_EQ(std::vector<int32_t>({left, top, right, bottom}),
                      std::vector<int32_t>({area.left, area.top, area.right, area.bottom}));
        }
    }
}

TEST_F(StatusTest, TheFaceIsDrawnOneColumnNarrower) {
    StartWithBar();
    ViewY = hero->y - 200;
    hero->face = hero->faceFrames[6];
    hero->DrawPlayerBar(55, 15);
    // the face: 4 x 4 at (55 + 16, 15 + 15), its last column left out
    EXPECT_EQ(At(71, 30), 306);
    EXPECT_EQ(At(73, 33), 306);
    EXPECT_EQ(At(74, 30), Background);
}

TEST_F(StatusTest, TheHealthBarRoundsHalvesToEvenAndShowsAtLeastTwoPixelsOfLife) {
    struct Case {
        int barWidth, health, maxHealth, shown;
    } cases[] = {
        {90, 1, 30, 3}, {20, 1, 30, 2}, {90, 30, 30, 90}, {20, 15, 30, 10},
        {2, 1, 4, 1},   {2, 3, 4, 2},   {90, 0, 30, 0},   {90, -5, 30, 0},
    };
    StartWithBar();
    ViewY = hero->y - 200;
    for (const Case& c : cases) {
        TSprite bar;
        CreateSprite(bar, c.barWidth, 4, true);
        ClearSprite(bar, BarColour);
        hero->barFrames[29] = bar;
        hero->health = c.health;
        hero->maxHealth = c.maxHealth;
        ClearSprite(BackBuffer, Background);
        hero->drawstats(BackBuffer);
        EXPECT_EQ(BarWidth(15), c.shown) << c.health << " of " << c.maxHealth << " on " << c.barWidth;
    }
}

TEST_F(StatusTest, NumbersStandRightAlignedAndShowAtMostThreeDigits) {
    StartWithBar();
    ViewY = hero->y - 200;
    hero->health = 5;
    hero->maxHealth = 30;
    hero->money = 1234;
    hero->drawstats(BackBuffer);
    const int y = 15 + 26;
    EXPECT_EQ(At(391, y), 105);
    EXPECT_EQ(At(375, y), Background);
    EXPECT_EQ(At(383, y), Background);
    EXPECT_EQ(At(418, y), 103);
    EXPECT_EQ(At(426, y), 100);
    EXPECT_EQ(At(470, y), 101);
    EXPECT_EQ(At(478, y), 102);
    EXPECT_EQ(At(486, y), 103);
    EXPECT_EQ(At(494, y), Background) << "the fourth digit is not shown";

    ClearSprite(BackBuffer, Background);
    hero->health = -3;
    hero->drawstats(BackBuffer);
    EXPECT_EQ(At(391, y), Background) << "a negative number shows its sign, which has no glyph";
}

TEST_F(StatusTest, TheEquippedWeaponAndItemShowTheirIcons) {
    StartWithBar();
    ViewY = hero->y - 200;
    hero->drawstats(BackBuffer);
    EXPECT_EQ(At(204, 15 + 42), Dagger);
    EXPECT_EQ(At(290, 15 + 42), Herb);
    // A weapon slot below the count that holds nothing shows no icon.
    hero->equippedWeapon = 1;
    ClearSprite(BackBuffer, Background);
    hero->drawstats(BackBuffer);
    EXPECT_EQ(At(204, 15 + 42), Background);
}

TEST_F(StatusTest, TheWeaponIsBehindTheBodyUnlessTheHeroFacesDown) {
    StartWithBar();
    ViewX = hero->x - 100, ViewY = hero->y - 100;
    hero->action = hero->Action1.get();
    TSprite body, held;
    CreateSprite(body, 8, 8, true);
    ClearSprite(body, 700);
    CreateSprite(held, 8, 8, true);
    ClearSprite(held, 800);
    hero->body = body;
    hero->held = held;
    hero->bodyX = hero->bodyY = 0;
    hero->heldX = -2, hero->heldY = 2;  // the weapon's corner at (98, 98)
    for (int facing : {0, 1, 2, 3}) {
        hero->facing = facing;
        ClearSprite(BackBuffer, Background);
        hero->draw();
        EXPECT_EQ(At(100, 100), facing == 0 ? 800 : 700) << "facing " << facing;
    }
}

TEST_F(StatusTest, WadingInTheFieldsWhileCarryingTintsNineteenRowsMore) {
    StartWithBar();
    TileTable[1].attr = 2;  // the whole level is water
    ViewX = hero->x - 100, ViewY = hero->y - 100;
    TSprite body;
    CreateSprite(body, 20, 40, true);
    ClearSprite(body, 700);
    hero->body = body;
    auto tinted = [&](bool carrying, const char* tileset) {
        World->tileset = tileset;
        hero->carrying = carrying;
        ClearSprite(BackBuffer, Background);
        hero->draw();
        int rows = 0;
        for (int y = 0; y < 480; ++y) rows += At(100, y) != Background && At(100, y) != 700;
        return rows;
    };
    // The tint starts 41 pixels below the picture's top, 21 below the centre,
    // and ends at its bottom: nothing of a 40-pixel body, unless carrying.
    EXPECT_EQ(tinted(false, "bland"), 0);
    EXPECT_EQ(tinted(true, "bland"), 19);
    EXPECT_EQ(tinted(true, "bcave"), 0);
}

TEST_F(StatusTest, AfterTheDeathTheStatusSaysGameOverAndANewGameFollows) {
    StartWithBar();
    ViewY = hero->y - 200;
    GameOver = true;
    const uint64_t now = platform::CurrentTick();
    platform::SetInputScript(platform::ParseInputScript(std::to_string(now + 5) + " down Space\n" +
                                                        std::to_string(now + 30) + " up Space\n"));
    platform::SetAutoQuit(true, 100);
    ASSERT_NO_THROW(hero->drawstats(BackBuffer));
    platform::SetAutoQuit(false);
    EXPECT_EQ(GameState, NewGame);
}
