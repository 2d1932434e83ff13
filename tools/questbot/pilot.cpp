#include "pilot.h"

#include "fight.h"
#include "pathing.h"

#include "platform/input_script.h"
#include "platform/keymap.h"
#include "player/player.h"
#include "script/variables.h"
#include "shell/front_end.h"
#include "shell/globals.h"
#include "world/world.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace {

using platform::ScriptEvent;

PilotPlan plan;
size_t current = 0;       // the route step under way
uint64_t stepStart = 0;   // the tick the step began
uint64_t lastTick = 0;
std::set<std::string> held;
std::string failure;
bool finished = false;
std::vector<Spot> way;
uint64_t wayTick = 0;
std::string talkShot;  // a screenshot for the next talk box that opens
std::vector<std::string> shots;
bool seen = false;     // the thing a Pick step goes for has been seen
constexpr int32_t FightRange = 120;  // a monster nearer than this (across and down) is fought
constexpr int32_t HeartRange = 100;  // a heart nearer than this is picked up on the way

tPlayer* Hero() {
    if (!World) return nullptr;
    return dynamic_cast<tPlayer*>(World->objects.FindKind(objkind::Player));
}

std::string CurrentMap() { return World && World->level ? World->level->info.map : ""; }

void Queue(uint64_t tick, ScriptEvent::Kind kind, const std::string& key = {}, const std::string& text = {}) {
    ScriptEvent e;
    e.tick = tick;
    e.kind = kind;
    if (!key.empty()) e.key = *platform::KeyByName(key);
    e.text = text;
    // the pictures are not part of the recording; they are kept apart, so
    // that a replay of the recording can take them again
    if (kind == ScriptEvent::Kind::Shot) {
        shots.push_back(std::to_string(tick) + " shot " + text);
        if (!plan.pictures) return;
    }
    platform::QueueInputEvents({e});
}

// Presses and lets go so that exactly the keys in `want` are held.
void HoldOnly(uint64_t tick, const std::set<std::string>& want) {
    for (auto it = held.begin(); it != held.end();) {
        if (!want.count(*it)) {
            Queue(tick, ScriptEvent::Kind::Up, *it);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& k : want)
        if (held.insert(k).second) Queue(tick, ScriptEvent::Kind::Down, k);
}

void Fail(const std::string& why) {
    failure = why;
    const std::string where = current < plan.route.size() ? plan.route[current].level : "after the route";
    std::fprintf(stderr, "questbot: step %zu (%s): %s\n", current, where.c_str(), why.c_str());
    Queue(lastTick + 1, ScriptEvent::Kind::Quit);
}

std::string arrivedIn;  // the level of the last arrival screenshot
int arrivalCount = 0;

void NextStep(uint64_t tick) {
    ++current;
    stepStart = tick + 1;  // the next step plays from the next tick on
    way.clear();
    const tPlayer* hero = Hero();
    if (current < plan.route.size())
        std::fprintf(stderr, "questbot: %6llu step %zu in %s, life %d\n", static_cast<unsigned long long>(tick), current,
                     plan.route[current].level.c_str(), hero ? static_cast<int>(hero->health) : 0);
}

// The arrow keys that walk the hero from where it stands towards `to`.
std::set<std::string> Towards(const tPlayer& hero, Spot to) {
    std::set<std::string> keys;
    const int32_t dx = to.x - hero.x, dy = to.y - hero.y;
    if (dx > 2) keys.insert("Right");
    if (dx < -2) keys.insert("Left");
    if (dy > 2) keys.insert("Down");
    if (dy < -2) keys.insert("Up");
    return keys;
}

// A heart lying near the hero while it has life to gain; one not reached in
// 200 ticks is left where it lies.
const tobj* NearHeart(const tPlayer& hero, uint64_t tick) {
    static const tobj* chased = nullptr;
    static uint64_t since = 0;
    static std::set<const tobj*> given;
    if (hero.health >= hero.maxHealth) return nullptr;
    for (objnode* n = World->objects.head; n; n = n->next) {
        const tobj& o = *n->obj;
        if (o.kind != objkind::Heart || !o.active || given.count(&o) ||
            std::abs(o.x - hero.x) + std::abs(o.y - hero.y) > HeartRange)
            continue;
        if (chased != &o) chased = &o, since = tick;
        if (tick - since > 200) {
            given.insert(&o);
            continue;
        }
        return &o;
    }
    return nullptr;
}

// What the way must keep clear of: people, who stop the hero, and the warps
// that would take it elsewhere (but one at the goal).
std::vector<Box> Obstacles(Spot goal) {
    std::vector<Box> out;
    for (objnode* n = World->objects.head; n; n = n->next) {
        const tobj& o = *n->obj;
        const bool warp = o.kind == objkind::Warp || o.kind == objkind::ConditionWarp;
        if (warp && std::abs(goal.x - o.x) * 2 <= 16 + o.w + 16 && std::abs(goal.y - o.y) * 2 <= 30 + o.h + 16) continue;
        if (o.kind == objkind::Person || warp) out.push_back({o.x, o.y, o.w, o.h});
    }
    return out;
}

// One tick of the step under way: the keys it wants held.
std::set<std::string> Play(const Step& s, tPlayer& hero, uint64_t tick) {
    const uint64_t age = tick >= stepStart ? tick - stepStart : 0;
    switch (s.kind) {
    case Step::Kind::Go: {
        if (std::abs(hero.x - s.x) <= 3 && std::abs(hero.y - s.y) <= 3) {
            NextStep(tick);
            return {};
        }
        if (way.empty() || tick - wayTick >= 16) {
            way = FindWay(*World->level, hero.clip, Obstacles({s.x, s.y}), {hero.x, hero.y}, {s.x, s.y});
            wayTick = tick;
            if (way.empty()) {
                Fail("no way to " + std::to_string(s.x) + "," + std::to_string(s.y) + " from " +
                     std::to_string(hero.x) + "," + std::to_string(hero.y));
                return {};
            }
        }
        while (way.size() > 1 && std::abs(way.front().x - hero.x) <= 3 && std::abs(way.front().y - hero.y) <= 3)
            way.erase(way.begin());
        if (age > 3000) Fail("walking for too long");
        return Towards(hero, way.front());
    }
    case Step::Kind::Leave:
        if (age > 600) Fail("the way out does not lead out");
        return {s.key};
    case Step::Kind::Hold:
        if (age >= uint64_t(s.ticks + s.after)) NextStep(tick);
        if (age < uint64_t(s.ticks)) return {s.key};
        return {};
    case Step::Kind::Until:
        if (TestCondition("(" + s.var + " = " + s.value + ")", World->vars)) NextStep(tick);
        else if (age > 3000) Fail("waited for " + s.var + " = " + s.value + " in vain");
        // a while of waiting, and the monsters that keep away are hunted
        // down (the one that ends the wait may be among them)
        else if (tMonster* foe = NearestFoe(hero, 100000); foe && age > 200) return FightKeys(hero, *foe, tick);
        return {};
    case Step::Kind::Fight:
        NextStep(tick);
        return {};
    case Step::Kind::Pick: {
        // the nearest such thing; until there is one, the nearest monster is
        // hunted down (monsters drop things)
        const tobj* nearest = nullptr;
        for (objnode* n = World->objects.head; n; n = n->next)
            if (n->obj->kind == s.x && n->obj->active &&
                (!nearest || std::abs(n->obj->x - hero.x) + std::abs(n->obj->y - hero.y) <
                                 std::abs(nearest->x - hero.x) + std::abs(nearest->y - hero.y)))
                nearest = n->obj.get();
        if (age > 4000) Fail("found nothing to pick up");
        if (!nearest) {
            if (seen) {
                seen = false;
                NextStep(tick);  // picked up
                return {};
            }
            if (tMonster* foe = NearestFoe(hero, 100000)) return FightKeys(hero, *foe, tick);
            return {};
        }
        seen = true;
        if (way.empty() || tick - wayTick >= 16) {
            way = FindWay(*World->level, hero.clip, Obstacles({nearest->x, nearest->y}), {hero.x, hero.y},
                          {nearest->x, nearest->y});
            wayTick = tick;
        }
        while (way.size() > 1 && std::abs(way.front().x - hero.x) <= 3 && std::abs(way.front().y - hero.y) <= 3)
            way.erase(way.begin());
        return Towards(hero, way.empty() ? Spot{nearest->x, nearest->y} : way.front());
    }
    case Step::Kind::Type:
        Queue(tick, ScriptEvent::Kind::Type, "", s.key);
        NextStep(tick);
        return {};
    case Step::Kind::Shot:
        if (s.ticks < 0) talkShot = s.key;
        else Queue(tick + uint64_t(s.ticks), ScriptEvent::Kind::Shot, "", s.key + ".png");
        NextStep(tick);
        return {};
    }
    return {};
}

void InGameTick(uint64_t tick) {
    tPlayer* hero = Hero();
    if (!hero || !World->level) return;
    // No frame of the game since the last tick: a talk box (or another
    // display that holds the game) is open. Return, and nothing else.
    // It reads for a moment (a screenshot may want the box), then presses on.
    static uint32_t lastFrame = 0;
    static int frozenFor = 0;
    frozenFor = FrameCount == lastFrame ? frozenFor + 1 : 0;
    lastFrame = FrameCount;
    if (frozenFor > 0) {
        if (frozenFor == 12 && !talkShot.empty()) {
            Queue(tick, ScriptEvent::Kind::Shot, "", talkShot + ".png");
            talkShot.clear();
        }
        if (frozenFor == 1 && current < plan.route.size() && plan.route[current].kind == Step::Kind::Shot &&
            plan.route[current].ticks < 0) {
            talkShot = plan.route[current].key;  // the box is open already
            NextStep(tick);
        }
        const bool press = frozenFor > 20 && tick % 8 < 2;
        HoldOnly(tick, press ? std::set<std::string>{"Return"} : std::set<std::string>{});
        return;
    }
    std::set<std::string> want;
    if (plan.arrivals && CurrentMap() != arrivedIn) {
        arrivedIn = CurrentMap();
        char name[64];
        std::snprintf(name, sizeof name, "arrival-%02d-%s.png", ++arrivalCount, arrivedIn.c_str());
        Queue(tick + 1, ScriptEvent::Kind::Shot, "", name);
    }
    if (current >= plan.route.size()) {
        Fail("the route ended before the ending");
        return;
    }
    if (tick - stepStart > 8000) {
        Fail("stuck in one step (fighting?) for 8000 ticks");
        return;
    }
    const Step& s = plan.route[current];
    const bool leavesNext = current + 1 < plan.route.size() && plan.route[current + 1].kind == Step::Kind::Leave &&
                            plan.route[current + 1].level == s.level;
    if (s.kind == Step::Kind::Leave && CurrentMap() != s.level) {
        NextStep(tick);  // out: the next step begins in the next level
    } else if (s.kind == Step::Kind::Go && leavesNext && CurrentMap() != s.level) {
        NextStep(tick);  // the way there already led out
        NextStep(tick);
    } else if (CurrentMap() != s.level) {
        if (tick - stepStart > 200) Fail("expected to be in " + s.level + ", not " + CurrentMap());
    } else if (tMonster* foe = NearestFoe(*hero, FightRange); foe && s.kind != Step::Kind::Leave) {
        want = FightKeys(*hero, *foe, tick);
        way.clear();
    } else if (const tobj* heart = NearHeart(*hero, tick); heart && s.kind != Step::Kind::Leave) {
        // a player takes the hearts a fight leaves
        const std::vector<Spot> to =
            FindWay(*World->level, hero->clip, Obstacles({heart->x, heart->y}), {hero->x, hero->y}, {heart->x, heart->y});
        want = Towards(*hero, to.empty() ? Spot{heart->x, heart->y} : to.front());
        way.clear();
    } else {
        want = Play(s, *hero, tick);
    }
    HoldOnly(tick, want);
}

} // namespace

void StartPilot(PilotPlan p) {
    plan = std::move(p);
    current = 0;
    stepStart = 0;
    held.clear();
    shots.clear();
    failure.clear();
    finished = false;
}

void Fly(uint64_t tick) {
    lastTick = tick;
    if (!failure.empty() || finished) return;
    platform::SetAutoQuit(false);
    if (GameState == Menu) {
        HoldOnly(tick, tick % 16 < 2 ? std::set<std::string>{"Return"} : std::set<std::string>{});
    } else if (GameState == InGame) {
        if (GameOver) {
            Fail("the hero died");
            return;
        }
        if (current == 0 && stepStart == 0) stepStart = tick;
        InGameTick(tick);
    } else if (GameState == EndingPages || GameState == EndingStart) {
        if (EndPage >= 4) {
            HoldOnly(tick, {});
            finished = true;
            Queue(tick + 40, ScriptEvent::Kind::Shot, "", "17-ending-4.png");
            Queue(tick + 80, ScriptEvent::Kind::Quit);
        } else {
            // a picture of each page, then the press that turns it
            static int32_t shotPage = 0;
            if (tick % 40 == 20 && shotPage != EndPage) {
                shotPage = EndPage;
                Queue(tick, ScriptEvent::Kind::Shot, "", "17-ending-" + std::to_string(EndPage) + ".png");
            }
            const bool press = shotPage == EndPage && tick % 40 < 4;
            HoldOnly(tick, press ? std::set<std::string>{"Return"} : std::set<std::string>{});
        }
    }
}

bool PilotFinished() { return finished; }
std::string PilotFailure() { return failure; }
std::vector<std::string> PilotShots() { return shots; }
