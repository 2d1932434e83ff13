// Where the monsters start, seen from every place the hero comes in by:
// the game's start, every warp and every open stretch of every edge (a
// continue after a death comes in again at one of them). At each arrival no
// monster stands where the player bar hides it; no monster starts within
// three cells of a way out, where a blow would throw the hero through it;
// and nobody who talks stands in sight of a monster's start, so that nobody
// speaks over a fight. (That an arrival leaves room before the way it came
// in by is walked in QuestExits.)
#include "support/quest_world.h"

#include "monsters/monster.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr int32_t Cell = 32;
constexpr int32_t ExitClearance = 3 * Cell;  // monsters start this far from a way out
constexpr int32_t TalkClearance = 2 * Cell;  // beyond a monster's sight, people stand this much farther

struct Box {
    int32_t left, top, right, bottom;
};

Box Around(int32_t x, int32_t y, int32_t w, int32_t h) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }

// How far apart two boxes are (0 when they touch).
double Gap(const Box& a, const Box& b) {
    const int32_t gx = std::max({0, b.left - a.right, a.left - b.right});
    const int32_t gy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(gx, gy);
}

class QuestPlacement : public QuestWorld {
protected:
    std::vector<tMonster*> Monsters() const {
        std::vector<tMonster*> out;
        for (objnode* n = World->objects.head; n; n = n->next)
            if (auto* m = dynamic_cast<tMonster*>(n->obj.get())) out.push_back(m);
        return out;
    }

    // The ways out of the level entered: its warp fields, and a strip along
    // every edge that leads to a neighbour.
    std::vector<Box> WaysOut(const std::string& level) {
        std::vector<Box> out;
        for (const WarpLine& w : Warps(level)) out.push_back(Around(w.x, w.y, w.w, w.h));
        Enter(level, 0, 0);
        const int32_t W = World->level->pixw, H = World->level->pixh;
        for (const Side& side : Sides) {
            if (Beyond(level, side).empty()) continue;
            switch (side.name[0]) {
            case 'l': out.push_back({-1, 0, 0, H}); break;
            case 'r': out.push_back({W, 0, W + 1, H}); break;
            case 'u': out.push_back({0, -1, W, 0}); break;
            default: out.push_back({0, H, W, H + 1}); break;
            }
        }
        return out;
    }

    // The hero has just come in (the new level is current, the camera has
    // followed): what the player sees.
    void CheckArrival(const std::string& how) {
        SCOPED_TRACE(how + " (hero at " + std::to_string(hero->x) + "," + std::to_string(hero->y) + ")");
        const tPlayer::TBarArea bar = hero->BarArea();
        const Box onScreen{bar.left + ViewX, bar.top + ViewY, bar.right + ViewX, bar.bottom + ViewY};
        for (tMonster* m : Monsters()) {
            // what the player sees of it: its picture, else its hit box
            const int32_t w = m->frame.Width > 0 ? m->frame.Width : m->w,
                          h = m->frame.Height > 0 ? m->frame.Height : m->h;
            const Box seen = Around(m->x + m->offx, m->y + m->offy - m->z, w, h);
            EXPECT_GT(Gap(seen, onScreen), 0) << "the " << m->kindname << " at " << m->x << "," << m->y
                                              << " stands under the player bar (" << onScreen.left << ","
                                              << onScreen.top << " - " << onScreen.right << "," << onScreen.bottom
                                              << " in the level)";
        }
    }

    std::map<std::string, std::vector<Box>> waysOut_;

    void SetUp() override {
        QuestWorld::SetUp();
        if (IsSkipped()) return;
        for (const std::string& level : levels) waysOut_[level] = WaysOut(level);
    }
};

TEST_F(QuestPlacement, NoMonsterStartsNearAWayOut) {
    for (const std::string& level : levels) {
        Enter(level, 0, 0);
        for (tMonster* m : Monsters()) {
            const Box at = Around(m->x, m->y, 0, 0);
            for (const Box& out : waysOut_[level])
                EXPECT_GE(Gap(at, out), ExitClearance)
                    << level << ": the " << m->kindname << " at " << m->x << "," << m->y << " starts by the way out at "
                    << out.left << "," << out.top << " - " << out.right << "," << out.bottom;
        }
    }
}

TEST_F(QuestPlacement, PeopleStandOutOfSightOfEveryMonster) {
    for (const std::string& level : levels) {
        Enter(level, 0, 0);
        for (objnode* n = World->objects.head; n; n = n->next) {
            const tobj& p = *n->obj;
            if (p.kind != objkind::Person) continue;
            for (tMonster* m : Monsters())
                EXPECT_GE(std::hypot(p.x - m->x, p.y - m->y), m->sight + TalkClearance)
                    << level << ": the " << m->kindname << " at " << m->x << "," << m->y
                    << " starts in sight of the person at " << p.x << "," << p.y;
        }
    }
}

TEST_F(QuestPlacement, NoMonsterStandsUnderThePlayerBarAtAnyArrival) {
    ReadGameConfig();
    Enter(StartLevel, StartX, StartY);
    Step();
    CheckArrival("the start in " + StartLevel);

    for (const std::string& level : levels) {
        for (const WarpLine& w : Warps(level)) {
            Enter(level, w.x, w.y);
            MakeHold(w.condition);
            Step();
            ASSERT_TRUE(LevelWaiting()) << level << ": the warp to " << w.to;
            Step();
            CheckArrival(level + " -> " + w.to + " by the warp");
        }
        for (const Side& side : Sides) {
            const std::string next = Beyond(level, side);
            if (next.empty()) continue;
            for (auto [x, y] : EdgePlaces(level, side)) {
                Enter(level, x, y);
                Press(side.key, true);
                for (int i = 0; i < 3 && !LevelWaiting(); ++i) Step();
                Press(side.key, false);
                ASSERT_TRUE(LevelWaiting()) << level << ": the " << side.name << " edge at " << x << "," << y;
                Step();
                CheckArrival(level + " -> " + next + " over the " + side.name + " edge");
            }
        }
    }
}

} // namespace
