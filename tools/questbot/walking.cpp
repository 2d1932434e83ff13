#include "walking.h"

#include "player/player.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

#include <algorithm>
#include <cstdlib>

namespace {

// What the way must keep clear of: people, who stop the hero, and the warps
// that would take it elsewhere (but one at the goal), with `spare` pixels
// more round them for a step too many.
std::vector<Box> Obstacles(Spot goal, int32_t spare) {
    std::vector<Box> out;
    for (objnode* n = World->objects.head; n; n = n->next) {
        const tobj& o = *n->obj;
        if (o.kind == objkind::Person) out.push_back({o.x, o.y, o.w, o.h});
        if (o.kind != objkind::Warp && o.kind != objkind::ConditionWarp) continue;
        const Box b{o.x, o.y, o.w + 2 * spare, o.h + 2 * spare};
        if (std::abs(goal.x - b.x) * 2 <= 16 + b.w + 16 && std::abs(goal.y - b.y) * 2 <= 30 + b.h + 16) continue;
        out.push_back(b);
    }
    return out;
}

// Whether the hero's hit box at (x, y) touches the box.
bool Overlaps(int32_t x, int32_t y, const Box& b) {
    return std::abs(x - b.x) * 2 <= 16 + b.w && std::abs(y - b.y) * 2 <= 30 + b.h;
}

// Whether the hero walks from `a` to `b` as Towards' keys take it (straight
// on, or slantwise until level with it) without touching a wall or one of
// `blocks`.
bool Straight(Spot a, Spot b, const std::vector<Box>& blocks) {
    Spot p = a;
    for (int i = 0; i < 400; ++i) {
        const int32_t dx = b.x - p.x, dy = b.y - p.y;
        if (std::abs(dx) <= 2 && std::abs(dy) <= 2) return true;
        p.x += dx > 2 ? 4 : dx < -2 ? -4 : 0;
        p.y += dy > 2 ? 4 : dy < -2 ? -4 : 0;
        if (WalkTest(p.x, p.y, TheHero()->clip, *World->level) != WalkFree) return false;
        for (const Box& o : blocks)
            if (Overlaps(p.x, p.y, o)) return false;
    }
    return false;
}

} // namespace

// The arrow keys that walk the hero from where it stands towards `to`.
std::set<std::string> Towards(const SeenHero& hero, Spot to) {
    std::set<std::string> keys;
    const int32_t dx = to.x - hero.x, dy = to.y - hero.y;
    if (dx > 2) keys.insert("Right");
    if (dx < -2) keys.insert("Left");
    if (dy > 2) keys.insert("Down");
    if (dy < -2) keys.insert("Up");
    return keys;
}

// Where the hero stands to touch a thing lying about: on it, or as near as
// its feet can stand.
Spot Touching(const SeenThing& thing) {
    for (int32_t r = 0; r <= 16; r += 4)
        for (int32_t dy : {0, -r, r})
            for (int32_t dx : {0, -r, r})
                if (WalkTest(thing.x + dx, thing.y + dy, TheHero()->clip, *World->level) == WalkFree)
                    return {thing.x + dx, thing.y + dy};
    return {thing.x, thing.y};
}

std::set<std::string> Walker::To(const SeenHero& hero, Spot goal, uint64_t tick, bool* lost) {
    if (way_.empty() || tick - found_ >= 16) {
        // wide of the warps if it can, else as close as it must
        way_ = FindWay(*World->level, TheHero()->clip, Obstacles(goal, 12), {hero.x, hero.y}, goal);
        if (way_.empty()) way_ = FindWay(*World->level, TheHero()->clip, Obstacles(goal, 0), {hero.x, hero.y}, goal);
        found_ = tick;
        if (way_.empty()) {
            if (lost) *lost = true;
            return {};
        }
    }
    while (way_.size() > 1 && std::abs(way_.front().x - hero.x) <= near_ && std::abs(way_.front().y - hero.y) <= near_)
        way_.erase(way_.begin());
    // the farthest of the next points it walks to straight on
    size_t ahead = 0;
    const std::vector<Box> blocks = Obstacles(goal, 0);
    for (size_t k = 1; k < std::min<size_t>(way_.size(), 6); ++k)
        if (Straight({hero.x, hero.y}, way_[k], blocks)) ahead = k;
    // no step that would take the hero into a warp it is not going for
    // (unless there is no other)
    const std::set<std::string> towards = Towards(hero, way_[ahead]);
    std::set<std::string> keys = towards;
    for (auto it = keys.begin(); it != keys.end();) {
        const int32_t mx = *it == "Left" ? -8 : *it == "Right" ? 8 : 0, my = *it == "Up" ? -8 : *it == "Down" ? 8 : 0;
        bool into = false;
        for (const Box& b : blocks)
            into = into || (Overlaps(hero.x + mx, hero.y + my, b) && !Overlaps(hero.x, hero.y, b));
        it = into ? keys.erase(it) : std::next(it);
    }
    return keys.empty() ? towards : keys;
}

std::set<std::string> Unsticker::Keys(const tPlayer& hero, const std::set<std::string>& want, uint64_t tick,
                                      bool* stuck) {
    const bool walking = !want.empty() && !want.count("Control") && !want.count("Space") &&
                         hero.action == hero.DefaultAction.get();
    if (hero.x != x_ || hero.y != y_ || !walking) x_ = hero.x, y_ = hero.y, still_ = tick;
    if (tick < aside_) return {side_};
    if (tick - still_ > 40) {
        const bool across = want.count("Left") || want.count("Right");
        side_ = across ? (tick % 2 ? "Up" : "Down") : (tick % 2 ? "Left" : "Right");
        aside_ = tick + 8;
        still_ = tick;
        *stuck = true;
    }
    return want;
}
