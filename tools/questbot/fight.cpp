#include "fight.h"

#include "monsters/monster_action.h"
#include "shell/globals.h"
#include "world/world.h"

#include <cstdlib>

namespace {

bool Shotgun(const tPlayer& hero) { return hero.equippedWeapon == 2; }

// Steps towards (or away from) the foe on one axis.
void Approach(std::set<std::string>& keys, int32_t d, int32_t lo, int32_t hi, const char* less, const char* more) {
    if (d > hi) keys.insert(more);
    else if (d < lo) keys.insert(less);
}

} // namespace

tMonster* NearestFoe(const tobj& hero, int32_t range) {
    if (!World) return nullptr;
    tMonster* best = nullptr;
    int32_t bestD = range + 1;
    for (objnode* n = World->objects.head; n; n = n->next) {
        auto* m = dynamic_cast<tMonster*>(n->obj.get());
        if (!m || m->health <= 0 || m->action == m->DeathAction.get()) continue;
        const int32_t d = std::abs(m->x - hero.x) + std::abs(m->y - hero.y);
        if (d < bestD) best = m, bestD = d;
    }
    return best;
}

std::set<std::string> FightKeys(const tPlayer& hero, const tMonster& foe, uint64_t tick) {
    std::set<std::string> keys;
    const int32_t dx = foe.x - hero.x, dy = foe.y - hero.y;
    const bool across = std::abs(dx) >= std::abs(dy);
    // the facing that looks at it: 0 down, 1 right, 2 up, 3 left
    const int32_t want = across ? (dx > 0 ? 1 : 3) : (dy > 0 ? 0 : 2);
    static const char* const Arrow[] = {"Down", "Right", "Up", "Left"};
    bool inReach = false;
    if (Shotgun(hero)) {
        // on its line, the shot flies the rest
        if (across) {
            Approach(keys, dy, -10, 10, "Up", "Down");
            inReach = std::abs(dy) <= 12;
        } else {
            Approach(keys, dx, -10, 10, "Left", "Right");
            inReach = std::abs(dx) <= 12;
        }
    } else if (across) {
        Approach(keys, dy, -16, 16, "Up", "Down");
        const int32_t ax = std::abs(dx);
        if (ax > 40) keys.insert(dx > 0 ? "Right" : "Left");
        else if (ax < 14) keys.insert(dx > 0 ? "Left" : "Right");
        inReach = std::abs(dy) <= 20 && ax >= 10 && ax <= 44;
    } else if (dy > 0) {
        Approach(keys, dx, -14, 14, "Left", "Right");
        Approach(keys, dy, 30, 64, "Up", "Down");
        inReach = std::abs(dx) <= 18 && dy >= 26 && dy <= 70;
    } else {
        Approach(keys, dx, -14, 14, "Left", "Right");
        Approach(keys, dy, -36, -14, "Up", "Down");
        inReach = std::abs(dx) <= 18 && dy >= -44 && dy <= -8;
    }
    const bool heading = (want == 1 && hero.headingX > 0) || (want == 3 && hero.headingX < 0) ||
                         (want == 0 && hero.headingY > 0) || (want == 2 && hero.headingY < 0);
    if (inReach && !(hero.facing == want && heading)) {
        keys.clear();
        keys.insert(Arrow[want]);  // a step to face it
    } else if (inReach && tick % 4 < 2) {
        keys.clear();
        keys.insert("Control");
    }
    return keys;
}
