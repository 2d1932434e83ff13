// Doors, gates and gaps are walked by people, not by pixel-perfect bots: a
// hero walking straight at any of them, anywhere within 8 pixels either side
// of its centre, gets through. The passages are found in the built levels
// themselves: every warp field, and every place where the ground between
// two walls is too narrow to walk about in and which, closed, would cut off
// a way in or out, a person or anything else the level's script placed;
// with the gates opened, the walls that shots break broken and the brambles
// cut, as the quest leaves them.
#include "support/quest_world.h"
#include "support/walk_grid.h"

#include "player/pick_up.h"
#include "monsters/monster.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "world/projectile.h"
#include "world/shapes.h"
#include "world/warp.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

constexpr int32_t Off = 8;        // how far off centre a person may walk at a passage
constexpr int32_t RunUp = 48;     // the straight walk before it
constexpr int32_t Narrow = 2 * Off + 26 + 1;  // a gap the feet box has less room than this in is a passage

struct Way {
    const char* key;
    int32_t dx, dy;  // the direction walked
};
constexpr Way Ways[] = {{"Up", 0, -1}, {"Down", 0, 1}, {"Left", -1, 0}, {"Right", 1, 0}};

class QuestPassages : public QuestWorld {
protected:
    // The level as the quest leaves it, with the hero at (x, y) and nothing
    // else in it but people and, if `warps`, the warp fields (each made to
    // lead whatever its condition).
    void EnterOpened(const std::string& level, int32_t x, int32_t y, bool warps) {
        Enter(level, x, y);
        fields_.clear();
        people_.clear();
        for (objnode* n = World->objects.head; n; n = n->next) {
            tobj* o = n->obj.get();
            const int32_t grow = o->kind == objkind::Person ? 35 : 0;  // how near a person talks
            if (o->kind == objkind::Person) people_.push_back(Edges(o->x, o->y, o->w, o->h));
            if (o->kind != objkind::Player && o->kind != objkind::MonsterHitField &&
                dynamic_cast<tMonster*>(o) == nullptr)
                fields_.push_back(Edges(o->x, o->y, o->w + grow, o->h + grow));
            const bool warp = dynamic_cast<tWarpField*>(o) != nullptr;
            if (o != hero && o->kind != objkind::Person && !(warps && warp)) World->objects.Kill(o);
            if (auto* c = dynamic_cast<tConditionWarpField*>(o)) MakeHold(c->condition);
        }
        World->objects.Purge();
        tlevel& map = *World->level;
        for (int32_t r = 0; r < map.rows; ++r) {
            for (int32_t c = 0; c < map.cols; ++c) {
                int32_t t = map.GetTile(c, r);
                if (t == 307 && r > 0) {  // a gate or door, opened
                    const TLiftResult open = Lift(*hero, t, map.GetTile(c, r - 1), World->tileset);
                    map.SetTile(c, r - 1, open.u);
                    t = open.t;
                }
                if (World->tileset == "bland" && (t == 330 || t == 331)) t = 365;  // the sword's cut
                map.SetTile(c, r, ProjectileTile(World->tileset, t));
            }
        }
    }

    static TClipRect Edges(int32_t x, int32_t y, int32_t w, int32_t h) {
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }

    // What the level is for, as boxes the hero can touch: its fields and
    // people (found on entering), the arrivals of the warps into it and of
    // the game's start, and the stretches of edge that lead on.
    std::vector<TClipRect> PlacesThatMatter(const std::string& level) {
        std::vector<TClipRect> out = fields_;
        for (const auto& [from, warps] : warps_)
            for (const WarpLine& w : warps)
                if (w.to == level) out.push_back(Edges(w.destx, w.desty, 0, 0));
        if (level == StartLevel) out.push_back(Edges(StartX, StartY, 0, 0));
        const int32_t W = World->level->pixw, H = World->level->pixh;
        for (const Side& side : Sides) {
            if (Beyond(level, side).empty()) continue;
            switch (side.name[0]) {
            case 'l': out.push_back({-8, 0, 8, H}); break;
            case 'r': out.push_back({W - 8, 0, W + 8, H}); break;
            case 'u': out.push_back({0, -8, W, 15}); break;
            default: out.push_back({0, H - 25, W, H + 8}); break;
            }
        }
        return out;
    }

    // Whether closing the box parts two of the places that are joined now.
    static bool Parts(const WalkGrid& grid, const std::vector<std::vector<int>>& places, const TClipRect& box) {
        const std::vector<int> open = grid.Components(nullptr), shut = grid.Components(&box);
        auto joined = [&](const std::vector<int>& label, size_t a, size_t b) {
            for (int i : places[a])
                for (int j : places[b])
                    if (label[size_t(i)] >= 0 && label[size_t(i)] == label[size_t(j)]) return true;
            return false;
        };
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size(); ++b)
                if (joined(open, a, b) && !joined(shut, a, b)) return true;
        return false;
    }

    // Whether a warp field lies in or by the box: the gap is its door, and
    // walking into the warp is tried on its own.
    bool NearAWarp(const std::string& level, const TClipRect& box) {
        for (const WarpLine& w : warps_[level])
            if (w.x + w.w / 2 + 32 >= box.left && w.x - w.w / 2 - 32 <= box.right && w.y + w.h / 2 + 32 >= box.top &&
                w.y - w.h / 2 - 32 <= box.bottom)
                return true;
        return false;
    }

    std::vector<TClipRect> fields_, people_;
    std::map<std::string, std::vector<WarpLine>> warps_;

    void SetUp() override {
        QuestWorld::SetUp();
        if (IsSkipped()) return;
        ReadGameConfig();
        for (const std::string& level : levels) warps_[level] = Warps(level);
    }

    bool Free(int32_t x, int32_t y) const { return WalkTest(x, y, hero->clip, *World->level) == WalkFree; }

    // Whether the hero (its hit box grown by `grow`) at (x, y) touches a person.
    bool ByAPerson(int32_t x, int32_t y, int32_t grow) const {
        for (const TClipRect& p : people_)
            if (x + hero->w / 2 + grow >= p.left && x - hero->w / 2 - grow <= p.right &&
                y + hero->h / 2 + grow >= p.top && y - hero->h / 2 - grow <= p.bottom)
                return true;
        return false;
    }
    // The hero can be put down there: clear of walls and people.
    bool Stands(int32_t x, int32_t y) const { return Free(x, y) && !ByAPerson(x, y, 0); }

    bool TouchesAWarp() const {
        for (objnode* n = World->objects.head; n; n = n->next)
            if (dynamic_cast<tWarpField*>(n->obj.get()) && n->obj->overlaps(*hero)) return true;
        return false;
    }

    // Holds the key from (x, y) for at most `steps` steps, until the level
    // changes: the level it changed to, or "" when it did not.
    std::string WalkIntoWarp(const std::string& level, int32_t x, int32_t y, const Way& way, int steps) {
        EnterOpened(level, x, y, true);
        if (!Stands(x, y) || TouchesAWarp()) return "?";
        Press(way.key, true);
        for (int i = 0; i < steps && !LevelWaiting(); ++i) Step();
        Press(way.key, false);
        if (!LevelWaiting()) return "";
        Step();
        return CurrentLevel();
    }

    // The hero put down at (x, y), walking and unhurt, in the level entered.
    void Place(int32_t x, int32_t y) {
        hero->x = hero->oldX = hero->restX = x;
        hero->y = hero->oldY = hero->restY = y;
        hero->action = hero->DefaultAction.get();
        hero->NewAction = nullptr;
        hero->hurtTimer = 0;
    }

    // Holds the key from (x, y) until the hero has come `distance` pixels
    // along the way, or stopped at a person it walked up to; false when it
    // could not.
    bool WalkThrough(int32_t x, int32_t y, const Way& way, int32_t distance) {
        Place(x, y);
        Press(way.key, true);
        const int32_t start = x * way.dx + y * way.dy;
        for (int i = 0; i < distance / 2 && hero->x * way.dx + hero->y * way.dy - start < distance; ++i) Step();
        Press(way.key, false);
        return hero->x * way.dx + hero->y * way.dy - start >= distance || ByAPerson(hero->x, hero->y, 4);
    }

    // The free positions across the way, through (x, y), that the feet box
    // can stand on: the first and the last.
    std::pair<int32_t, int32_t> Span(int32_t x, int32_t y, const Way& way) const {
        const int32_t ax = way.dy != 0 ? 1 : 0, ay = way.dx != 0 ? 1 : 0;  // across
        int32_t lo = 0, hi = 0;
        while (lo > -Narrow && Free(x + (lo - 1) * ax, y + (lo - 1) * ay)) --lo;
        while (hi < Narrow && Free(x + (hi + 1) * ax, y + (hi + 1) * ay)) ++hi;
        return {lo, hi};
    }
};

TEST_F(QuestPassages, EveryWarpIsReachedWalkingStraightAtItUpToEightPixelsOffCentre) {
    int passages = 0;
    for (const std::string& level : levels) {
        for (const WarpLine& w : warps_[level]) {
            int approaches = 0;
            for (const Way& way : Ways) {
                // back from the warp's centre until the hero no longer touches
                // it, and a run-up further
                int32_t touch = 0;
                while (std::abs(touch * way.dy) * 2 <= w.h + 30 && std::abs(touch * way.dx) * 2 <= w.w + 16) touch += 4;
                // a start as far back as a run-up, where the hero can stand
                auto walk = [&](int32_t off) {
                    EnterOpened(level, 0, 0, true);
                    for (int32_t back = touch + RunUp; back >= touch; back -= 2) {
                        const int32_t x = w.x - way.dx * back + (way.dy != 0 ? off : 0);
                        const int32_t y = w.y - way.dy * back + (way.dx != 0 ? off : 0);
                        Place(x, y);
                        if (!Stands(x, y) || TouchesAWarp()) continue;
                        return std::pair{WalkIntoWarp(level, x, y, way, back + 8),
                                         std::to_string(x) + "," + std::to_string(y)};
                    }
                    return std::pair{std::string("?"), std::string("nowhere")};
                };
                if (walk(0).first != w.to) continue;  // no straight way in from there
                ++approaches;
                const std::pair<std::string, std::string> sides[2] = {walk(-Off), walk(Off)};
                for (int i = 0; i < 2; ++i) {
                    const auto& [to, from] = sides[i];
                    // walking along a wall, only its open side is there to stray to
                    if (to == "?" && sides[1 - i].first != "?") continue;
                    EXPECT_EQ(to, w.to) << level << ": walking " << way.key << " from " << from << " ("
                                        << (i ? Off : -Off) << " off the centre) does not lead into the warp to "
                                        << w.to << " at " << w.x << "," << w.y;
                }
            }
            EXPECT_GT(approaches, 0) << level << ": no straight walk leads into the warp to " << w.to << " at " << w.x
                                     << "," << w.y;
            ++passages;
        }
    }
    EXPECT_GT(passages, 0);
}

TEST_F(QuestPassages, EveryNarrowGapIsWalkedThroughUpToEightPixelsOffCentre) {
    int passages = 0;
    for (const std::string& level : levels) {
        EnterOpened(level, 0, 0, false);
        const int32_t cols = World->level->cols, rows = World->level->rows;
        const WalkGrid grid(*World->level, hero->clip, hero->w, hero->h, people_);
        std::vector<std::vector<int>> places;
        for (const TClipRect& box : PlacesThatMatter(level)) places.push_back(grid.Touching(box));
        std::set<std::tuple<int, int32_t, int32_t>> seen;  // way, and the gap's centre
        for (int32_t r = 1; r + 1 < rows; ++r) {
            for (int32_t c = 1; c + 1 < cols; ++c) {
                for (int wi = 0; wi < 4; wi += 2) {  // up and down, left and right: one look at each gap
                    const Way& way = Ways[wi];
                    // the hero with its feet box in the middle of the cell
                    const int32_t x = c * 32 + 16, y = r * 32 + 16 - (hero->clip.top + hero->clip.bottom) / 2;
                    if (!Free(x, y)) continue;
                    const auto [lo, hi] = Span(x, y, way);
                    if (hi - lo >= Narrow) continue;  // room enough
                    const int32_t mid = (lo + hi) / 2;
                    const int32_t gx = x + (way.dy != 0 ? mid : 0), gy = y + (way.dx != 0 ? mid : 0);
                    if (!seen.insert({wi, gx, gy}).second) continue;
                    const int32_t along = 16 + 13, across = Narrow / 2 + 4;  // every place whose feet are in the gap
                    const TClipRect band = way.dy != 0 ? Edges(gx, gy, 2 * across, 2 * along)
                                                       : Edges(gx, gy, 2 * along, 2 * across);
                    if (!Parts(grid, places, band) || NearAWarp(level, band)) continue;  // not needed, or a door
                    ++passages;
                    for (const Way& dir : {Ways[wi], Ways[wi + 1]}) {
                        // from up to two cells before the gap until clear of it
                        auto start = [&](int32_t off) {
                            int32_t back = 64;
                            auto at = [&](int32_t b) {
                                return std::pair{gx - dir.dx * b + (dir.dy != 0 ? off : 0),
                                                 gy - dir.dy * b + (dir.dx != 0 ? off : 0)};
                            };
                            while (back > along + 4 && !Stands(at(back).first, at(back).second)) --back;
                            return std::tuple{at(back).first, at(back).second, back + along + 4};
                        };
                        const auto [cx, cy, cfar] = start(0);
                        // a way that turns in the gap, or leads only one way (a
                        // ledge), is not walked straight through from here
                        if (!Stands(cx, cy) || !WalkThrough(cx, cy, dir, cfar)) continue;
                        for (int32_t off : {-Off, Off}) {
                            const auto [ox, oy, far] = start(off);
                            if (!Stands(ox, oy)) continue;  // inside a longer narrow way, whose ends are tried
                            EXPECT_TRUE(WalkThrough(ox, oy, dir, far))
                                << level << ": walking " << dir.key << " from " << ox << "," << oy << " (" << off
                                << " off the centre) does not get through the gap at " << gx << "," << gy;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(passages, 0);
}

} // namespace
