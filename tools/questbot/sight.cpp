#include "sight.h"

#include "graphics/display.h"
#include "monsters/monster.h"
#include "player/player.h"
#include "shell/globals.h"
#include "world/world.h"

#include <cstdlib>
#include <algorithm>
#include <deque>

namespace {

// One tick's screen, with what the pilot needs to follow its own hero.
struct Screen {
    uint64_t tick = 0;
    Sight sight;
    const void* level = nullptr;  // the level object: a new one is a level entered
    bool ownMove = false;         // the hero moved by its own walking (not hurt, not dying)
};

std::deque<Screen> screens;
int delay = 0;
constexpr size_t Motion = 8;  // ticks over which a thing's movement is seen

bool Inside(int32_t x, int32_t y, const tPlayer::TBarArea& a) {
    return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
}

} // namespace

tPlayer* TheHero() { return World ? dynamic_cast<tPlayer*>(World->objects.FindKind(objkind::Player)) : nullptr; }

void StartSight(int reaction) {
    screens.clear();
    delay = reaction < 0 ? 0 : reaction;
}

void Look(uint64_t tick) {
    tPlayer* hero = TheHero();
    if (!hero || !World->level) return;
    Screen s;
    s.tick = tick;
    s.level = World->level.get();
    s.sight.map = World->level->info.map;
    s.sight.hero = {hero->x, hero->y, hero->facing, hero->headingX, hero->headingY,
                    hero->health, hero->maxHealth, hero->equippedWeapon};
    s.ownMove = hero->action != hero->HitAction.get() && hero->action != hero->DeathAction.get();
    const tPlayer::TBarArea bar = hero->BarArea();
    for (objnode* n = World->objects.head; n; n = n->next) {
        const tobj& o = *n->obj;
        const auto* m = dynamic_cast<const tMonster*>(&o);
        const bool shown = m || o.kind == objkind::Heart || o.kind == objkind::Gem || o.kind == objkind::ShotGun;
        if (!shown || (!o.active && !m)) continue;  // a heart or gem taken is gone
        const int32_t sx = o.x - ViewX, sy = o.y - ViewY;
        if (sx < 0 || sy < 0 || sx >= int32_t(BackBuffer.Width) || sy >= int32_t(BackBuffer.Height) ||
            Inside(sx, sy, bar))
            continue;
        s.sight.things.push_back({o.kind, m != nullptr, m && m->action == m->DeathAction.get(), o.x, o.y, 0, 0,
                                  reinterpret_cast<uintptr_t>(&o)});
    }
    screens.push_back(std::move(s));
    while (screens.size() > size_t(delay) + 1 + Motion) screens.pop_front();
}

Sight Seen() {
    if (screens.size() <= Motion) return {};
    const size_t at = screens.size() - 1 - std::min(size_t(delay), screens.size() - 1 - Motion);
    const Screen& then = screens[at];
    Sight seen = then.sight;
    // how each thing moved over the screens before
    for (SeenThing& t : seen.things)
        for (const SeenThing& before : screens[at - Motion].sight.things)
            if (before.id == t.id) t.dx = t.x - before.x, t.dy = t.y - before.y;
    // the hero's own walking since: each step the keys moved it, in the
    // level seen then; no more once another level has come
    for (size_t i = at + 1; i < screens.size(); ++i) {
        const Screen &a = screens[i - 1], &b = screens[i];
        if (b.level != then.level) break;
        const int32_t dx = b.sight.hero.x - a.sight.hero.x, dy = b.sight.hero.y - a.sight.hero.y;
        if (!b.ownMove || std::abs(dx) > 16 || std::abs(dy) > 16) continue;  // pushed, or warped
        seen.hero.x += dx;
        seen.hero.y += dy;
    }
    // which way it faces and what it holds, the player knows
    const SeenHero& now = screens.back().sight.hero;
    seen.hero.facing = now.facing;
    seen.hero.headingX = now.headingX;
    seen.hero.headingY = now.headingY;
    seen.hero.equippedWeapon = now.equippedWeapon;
    return seen;
}
