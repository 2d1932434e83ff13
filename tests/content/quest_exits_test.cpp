// Every way out of every level of the quest, taken for real: each warp and
// each stretch of an edge that has a neighbour leads to the level its script
// names and puts the hero on open ground. A warp's arrival leaves two cells
// of room: a player who keeps the key held a moment after the door is not
// taken straight back, whichever key it is; and four cells for the key that
// walked in (from where the way back puts the hero), which one who comes in
// through a cave mouth or up a stair goes on holding while the scene fades
// in and a moment after. Past an edge, four steps in any
// direction but straight back never lead out of the level again.
#include "support/quest_world.h"

#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* Keys4[] = {"Left", "Right", "Up", "Down"};
constexpr int RoomSteps = 16;       // two cells of walking
constexpr int GoingOnSteps = 32;    // four cells

class QuestExits : public QuestWorld {
protected:
    // Takes the warp with the hero standing on it; `walk` (if any) is held for
    // `steps` steps after arriving.
    void TakeWarp(const WarpLine& w, const char* walk, int steps = RoomSteps) {
        Enter(w.from, w.x, w.y);
        MakeHold(w.condition);
        Step();
        ASSERT_TRUE(LevelWaiting()) << w.from << ": the warp to " << w.to << " did not load a level";
        Step();
        ASSERT_EQ(CurrentLevel(), w.to) << "the warp in " << w.from;
        EXPECT_EQ(hero->x, w.destx);
        EXPECT_EQ(hero->y, w.desty);
        EXPECT_TRUE(HeroFree()) << w.from << " -> " << w.to << ": arrives in a wall";
        EXPECT_FALSE(LevelWaiting()) << w.from << " -> " << w.to << ": arrives on another way out";
        if (!walk) return;
        Hold(walk, steps);
        EXPECT_EQ(CurrentLevel(), w.to) << w.from << " -> " << w.to << ": " << walk << " held on arrival leads out again";
        EXPECT_FALSE(LevelWaiting()) << w.from << " -> " << w.to << ": " << walk << " held on arrival leads out again";
    }

    // The key that walks into the warp from where the warp back puts the
    // hero, along the longer way; none without a warp back.
    const char* KeyWalkedIn(const WarpLine& w) {
        for (const WarpLine& back : Warps(w.to)) {
            if (back.to != w.from) continue;
            const int32_t dx = w.x - back.destx, dy = w.y - back.desty;
            if (std::abs(dx) > std::abs(dy)) return dx > 0 ? "Right" : "Left";
            return dy > 0 ? "Down" : "Up";
        }
        return nullptr;
    }
};

TEST_F(QuestExits, EveryWarpLeadsWhereItsScriptSaysWithRoomToStepOnArrival) {
    int taken = 0;
    for (const std::string& level : levels) {
        for (const WarpLine& w : Warps(level)) {
            SCOPED_TRACE(w.from + " -> " + w.to);
            TakeWarp(w, nullptr);
            for (const char* k : Keys4) TakeWarp(w, k);
            if (const char* in = KeyWalkedIn(w)) TakeWarp(w, in, GoingOnSteps);
            ++taken;
        }
    }
    EXPECT_GT(taken, 0);
}

TEST_F(QuestExits, EveryOpenEdgeLeadsToItsNeighbourOntoOpenGround) {
    int crossings = 0;
    for (const std::string& level : levels) {
        for (const Side& side : Sides) {
            const std::string next = Beyond(level, side);
            if (next.empty()) continue;
            const auto places = EdgePlaces(level, side);
            EXPECT_FALSE(places.empty()) << level << ": the " << side.name << " edge is closed all along";
            for (auto [x, y] : places) {
                SCOPED_TRACE(level + " " + side.name + " at " + std::to_string(x) + "," + std::to_string(y));
                for (const char* walk : Keys4) {
                    if (std::string(walk) == side.back) continue;
                    Enter(level, x, y);
                    Press(side.key, true);
                    for (int i = 0; i < 3 && !LevelWaiting(); ++i) Step();
                    Press(side.key, false);
                    ASSERT_TRUE(LevelWaiting()) << "the edge did not lead out";
                    Step();
                    ASSERT_EQ(CurrentLevel(), next);
                    ASSERT_TRUE(HeroFree()) << "arrives in a wall at " << hero->x << "," << hero->y;
                    Hold(walk, 4);
                    EXPECT_EQ(CurrentLevel(), next) << "four steps " << walk << " lead out again";
                    EXPECT_FALSE(LevelWaiting()) << "four steps " << walk << " lead out again";
                }
                ++crossings;
            }
        }
    }
    EXPECT_GT(crossings, 0);
}

} // namespace
