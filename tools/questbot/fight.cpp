#include "fight.h"

#include "player/player.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Shotgun(const SeenHero& hero) { return hero.equippedWeapon == SlotShotgun; }

// Steps towards (or away from) the foe on one axis.
void Approach(std::set<std::string>& keys, int32_t d, int32_t lo, int32_t hi, const char* less, const char* more) {
    if (d > hi) keys.insert(more);
    else if (d < lo) keys.insert(less);
}

} // namespace

const SeenThing* NearestFoe(const Sight& seen, int32_t range, const std::set<uintptr_t>& letBe) {
    const SeenThing* best = nullptr;
    int32_t bestD = range + 1;
    for (const SeenThing& m : seen.things) {
        if (!m.monster || m.dying || letBe.count(m.id)) continue;
        const int32_t d = std::abs(m.x - seen.hero.x) + std::abs(m.y - seen.hero.y);
        if (d < bestD) best = &m, bestD = d;
    }
    return best;
}

FightMove FightKeys(const SeenHero& hero, const SeenThing& foe, uint64_t tick, int late, bool hunt) {
    FightMove move;
    std::set<std::string>& keys = move.keys;
    const int32_t dx = foe.x - hero.x, dy = foe.y - hero.y;
    const bool across = std::abs(dx) >= std::abs(dy);
    // the facing that looks at it: 0 down, 1 right, 2 up, 3 left
    const int32_t want = across ? (dx > 0 ? 1 : 3) : (dy > 0 ? 0 : 2);
    static const char* const Arrow[] = {"Down", "Right", "Up", "Left"};
    bool& inReach = move.inReach;
    if (Shotgun(hero)) {
        // on its line, the shot flies the rest: the hero lines up where it
        // stands and keeps well back, out of its leap
        const int32_t along = across ? std::abs(dx) : std::abs(dy);
        if (across) Approach(keys, dy, -10, 10, "Up", "Down");
        else Approach(keys, dx, -10, 10, "Left", "Right");
        inReach = across ? std::abs(dy) <= 20 : std::abs(dx) <= 20;  // the shot is 40 across
        if (along < 96) keys.insert(Arrow[(want + 2) % 4]);
        move.standX = hero.x, move.standY = hero.y;
    } else {
        // How far along the blade reaches it, by facing (down, right, up,
        // left); a little farther the blade is swung already, so that what
        // comes on runs into it (the sooner, the later the pilot sees it).
        // Not lined up with it, the hero lines up out of its leap; lined up,
        // it waits for one that comes on, lets one thrown back by a blow
        // come again, and steps up to one that keeps away now and then, or
        // always when it hunts.
        static const int32_t Near[] = {26, 10, 8, 10}, Far[] = {70, 44, 44, 44};
        constexpr int32_t Safe = 64;
        const int32_t Guard = 28 + 2 * late;  // a monster comes on 2 pixels a tick
        const int32_t along = across ? std::abs(dx) : std::abs(dy), cross = across ? dy : dx;
        const int32_t slack = across ? 16 : 14;
        const bool aligned = std::abs(cross) <= slack + 4;
        const int32_t now = std::abs(dx) + std::abs(dy);
        const int32_t before = std::abs(dx - foe.dx) + std::abs(dy - foe.dy);
        const bool coming = before - now >= 4, going = now - before >= 4;
        const char* toward = Arrow[want];
        const char* away = Arrow[(want + 2) % 4];
        move.standX = hero.x, move.standY = hero.y;
        if (!aligned) {
            if (across) Approach(keys, cross, -slack, slack, "Up", "Down");
            else Approach(keys, cross, -slack, slack, "Left", "Right");
            if (along < Safe) keys.insert(away);
            const int32_t keep = std::max(along, Safe);
            if (across) move.standX = foe.x - (dx > 0 ? keep : -keep), move.standY = foe.y;
            else move.standX = foe.x, move.standY = foe.y - (dy > 0 ? keep : -keep);
        } else if (along < Near[want]) {
            keys.insert(away);
        } else if (along <= Far[want] + (coming ? Guard : 4)) {
            inReach = true;
        } else if (!coming && !going && (hunt || tick % 96 < 24)) {
            keys.insert(toward);
        }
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
    return move;
}
