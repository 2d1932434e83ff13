// A jump flies over gaps with the walls switched off while the ground far
// ahead is free, and the walls come back where it lands. Nothing in the game
// can free a hero who lands inside a wall, and there is no saving: so near
// every gap of the quest, from every place the hero can stand and in every
// direction, a jump must end on open ground.
#include "support/quest_world.h"

#include "player/jump.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

constexpr int Reach = 5 * 32;  // how far from a gap a jump can start and still cross it
constexpr int32_t Headings[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // by facing: down, right, up, left

class QuestJumps : public QuestWorld {
protected:
    // The level with the hero alone in it.
    void EnterAlone(const std::string& level) {
        Enter(level, 0, 0);
        for (objnode* n = World->objects.head; n; n = n->next)
            if (n->obj.get() != hero) World->objects.Kill(n->obj.get());
        World->objects.Purge();
    }

    // Jumps from (x, y) with the facing given; true unless the hero ends
    // inside a wall (a jump that leaves the level counts as landing).
    bool JumpLands(const std::string& level, int32_t x, int32_t y, int facing) {
        hero->x = x;
        hero->y = y;
        hero->facing = facing;
        hero->headingX = Headings[facing][0];
        hero->headingY = Headings[facing][1];
        hero->clipOn = true;
        hero->changeaction(hero->JumpAction.get());
        for (int i = 0; i < 200; ++i) {
            Step();
            if (LevelWaiting()) {
                EnterAlone(level);
                return true;
            }
            if (!hero->jumping && hero->action == hero->DefaultAction.get()) break;
        }
        return HeroFree();
    }
};

TEST_F(QuestJumps, EveryJumpNearAGapEndsOnOpenGround) {
    int jumps = 0;
    for (const std::string& level : levels) {
        EnterAlone(level);
        const tlevel& map = *World->level;
        std::vector<std::pair<int32_t, int32_t>> gaps;
        for (int32_t r = 0; r < map.rows; ++r)
            for (int32_t c = 0; c < map.cols; ++c)
                if (GapTile(map.GetTile(c, r))) gaps.push_back({c, r});
        if (gaps.empty()) continue;
        SCOPED_TRACE(level);
        for (int32_t y = 0; y < map.pixh; y += 8) {
            for (int32_t x = 0; x < map.pixw; x += 8) {
                bool near = false;
                for (auto [c, r] : gaps)
                    near = near || (std::abs(x - (c * 32 + 16)) <= Reach && std::abs(y - (r * 32 + 16)) <= Reach);
                if (!near || WalkTest(x, y, hero->clip, *World->level) != WalkFree) continue;
                for (int facing = 0; facing < 4; ++facing) {
                    EXPECT_TRUE(JumpLands(level, x, y, facing))
                        << "a jump from " << x << "," << y << " facing " << facing << " ends in a wall at " << hero->x
                        << "," << hero->y;
                    ++jumps;
                }
            }
        }
    }
    EXPECT_GT(jumps, 0) << "the quest has no gap to jump";
}

} // namespace
