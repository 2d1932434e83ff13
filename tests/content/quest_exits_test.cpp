// Every way out of every level of the quest, taken for real: each warp and
// each stretch of an edge that has a neighbour leads to the level its script
// names, puts the hero on open ground, and leaves room to walk: four steps
// in any direction (but straight back out through the edge just crossed)
// never lead out of the level again.
#include "support/quest_world.h"

#include "script/variables.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/warp.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WarpLine {
    std::string from, to, condition;
    int32_t x = 0, y = 0, destx = 0, desty = 0;  // the field's centre, the arrival
};

struct Side {
    const char* name;  // the header key and the key that walks that way
    const char* key;
    const char* back;  // the key that walks straight back out on arrival
};
constexpr Side Sides[] = {{"left", "Left", "Right"}, {"right", "Right", "Left"}, {"up", "Up", "Down"},
                          {"down", "Down", "Up"}};
constexpr const char* Keys4[] = {"Left", "Right", "Up", "Down"};

class QuestExits : public QuestWorld {
protected:
    std::vector<WarpLine> Warps(const std::string& level) {
        std::vector<WarpLine> out;
        Enter(level, 0, 0);
        for (objnode* n = World->objects.head; n; n = n->next) {
            auto* w = dynamic_cast<tWarpField*>(n->obj.get());
            if (!w) continue;
            WarpLine line{level, w->levelname, "", w->x, w->y, w->destx, w->desty};
            if (auto* c = dynamic_cast<tConditionWarpField*>(w)) line.condition = c->condition;
            out.push_back(line);
        }
        return out;
    }

    // Takes the warp with the hero standing on it; `walk` (if any) is held for
    // four steps after arriving.
    void TakeWarp(const WarpLine& w, const char* walk) {
        Enter(w.from, w.x, w.y);
        if (!w.condition.empty()) {
            // "(name = value)" holds once the assignment inside has been made
            const size_t open = w.condition.find('('), close = w.condition.find(')');
            AssignLine(w.condition.substr(open + 1, close - open - 1), World->vars);
        }
        Step();
        ASSERT_TRUE(LevelWaiting()) << w.from << ": the warp to " << w.to << " did not load a level";
        Step();
        ASSERT_EQ(CurrentLevel(), w.to) << "the warp in " << w.from;
        EXPECT_EQ(hero->x, w.destx);
        EXPECT_EQ(hero->y, w.desty);
        EXPECT_TRUE(HeroFree()) << w.from << " -> " << w.to << ": arrives in a wall";
        EXPECT_FALSE(LevelWaiting()) << w.from << " -> " << w.to << ": arrives on another way out";
        if (!walk) return;
        Hold(walk, 4);
        EXPECT_EQ(CurrentLevel(), w.to) << w.from << " -> " << w.to << ": four steps " << walk << " lead out again";
        EXPECT_FALSE(LevelWaiting()) << w.from << " -> " << w.to << ": four steps " << walk << " lead out again";
    }

    // The positions just inside a level's edge, one per cell along it, where
    // the hero stands on open ground.
    std::vector<std::pair<int32_t, int32_t>> EdgePlaces(const std::string& level, const Side& side) {
        std::vector<std::pair<int32_t, int32_t>> out;
        Enter(level, 0, 0);
        const tlevel& map = *World->level;
        const TClipRect c = hero->clip;
        const bool across = side.name[0] == 'l' || side.name[0] == 'r';
        const int32_t count = across ? map.rows : map.cols;
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = 0, y = 0;
            if (across) {
                x = side.name[0] == 'l' ? -c.left + 1 : map.pixw - c.right - 1;
                y = i * 32 + 16 - (c.top + c.bottom) / 2;
            } else {
                x = i * 32 + 16;
                y = side.name[0] == 'u' ? -c.top + 1 : map.pixh - c.bottom - 1;
            }
            if (WalkTest(x, y, c, map) == WalkFree) out.push_back({x, y});
        }
        return out;
    }
};

TEST_F(QuestExits, EveryWarpLeadsWhereItsScriptSaysWithRoomToStepOnArrival) {
    int taken = 0;
    for (const std::string& level : levels) {
        for (const WarpLine& w : Warps(level)) {
            SCOPED_TRACE(w.from + " -> " + w.to);
            TakeWarp(w, nullptr);
            for (const char* k : Keys4) TakeWarp(w, k);
            ++taken;
        }
    }
    EXPECT_GT(taken, 0);
}

TEST_F(QuestExits, EveryOpenEdgeLeadsToItsNeighbourOntoOpenGround) {
    int crossings = 0;
    for (const std::string& level : levels) {
        for (const Side& side : Sides) {
            const TLevelInfo& h = headers[level];
            const std::string& next = side.name[0] == 'l' ? h.left : side.name[0] == 'r' ? h.right
                                    : side.name[0] == 'u' ? h.up : h.down;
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
