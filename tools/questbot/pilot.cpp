#include "pilot.h"

#include "fight.h"
#include "presses.h"
#include "sight.h"
#include "walking.h"

#include "platform/input_script.h"
#include "monsters/monster.h"
#include "player/player.h"
#include "script/variables.h"
#include "shell/front_end.h"
#include "shell/globals.h"
#include "world/world.h"

#include <algorithm>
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
std::string failure;
bool finished = false;
Walker walker;
Unsticker unsticker;
std::string talkShot;  // a screenshot for the next talk box that opens
std::vector<std::string> shots;
size_t searched = 0;   // the search place a hunt walks to next
uint64_t searchSince = 0; // when the walk to it began
const void* levelNow = nullptr;  // the level object current at the last tick
size_t entryStep = 0;  // the route step the last level entry began
bool dead = false;     // the "GAME OVER" text is up
int deaths = 0;
int lowest = 0;
constexpr int32_t FightRange = 120;  // a monster nearer than this (across and down) is fought
constexpr int32_t ShotRange = 240;   // with the shotgun, from farther
constexpr int32_t HeartRange = 100;  // a heart nearer than this is picked up on the way

tPlayer* Hero() { return TheHero(); }

void Queue(uint64_t tick, ScriptEvent::Kind kind, const std::string& text = {}) {
    ScriptEvent e;
    e.tick = tick;
    e.kind = kind;
    e.text = text;
    // the pictures are not part of the recording; they are kept apart, so
    // that a replay of the recording can take them again
    if (kind == ScriptEvent::Kind::Shot) {
        shots.push_back(std::to_string(tick) + " shot " + text);
        if (!plan.pictures) return;
    }
    platform::QueueInputEvents({e});
}

void Fail(const std::string& why) {
    failure = why;
    const std::string where = current < plan.route.size() ? plan.route[current].level : "after the route";
    const tPlayer* hero = Hero();
    std::fprintf(stderr, "questbot: step %zu (%s): %s (the hero at %d,%d in %s)\n", current, where.c_str(), why.c_str(),
                 hero ? int(hero->x) : 0, hero ? int(hero->y) : 0,
                 World && World->level ? World->level->info.map.c_str() : "nowhere");
    Queue(lastTick + 1, ScriptEvent::Kind::Quit);
}

std::string arrivedIn;  // the level of the last arrival screenshot
int arrivalCount = 0;

void NextStep(uint64_t tick) {
    ++current;
    stepStart = tick + 1;  // the next step plays from the next tick on
    walker.Forget();
    searched = 0;
    searchSince = 0;
    const tPlayer* hero = Hero();
    if (current < plan.route.size())
        std::fprintf(stderr, "questbot: %6llu step %zu in %s, life %d\n", static_cast<unsigned long long>(tick), current,
                     plan.route[current].level.c_str(), hero ? static_cast<int>(hero->health) : 0);
}

// A heart seen near the hero while it has life to gain; one not reached in
// 200 ticks is left where it lies.
const SeenThing* NearHeart(const Sight& seen, uint64_t tick) {
    static std::pair<int32_t, int32_t> chased{-1, -1};
    static uint64_t since = 0;
    static std::set<std::pair<int32_t, int32_t>> given;
    if (seen.hero.health >= seen.hero.maxHealth) return nullptr;
    for (const SeenThing& o : seen.things) {
        const std::pair<int32_t, int32_t> at{o.x, o.y};
        if (o.kind != objkind::Heart || given.count(at) ||
            std::abs(o.x - seen.hero.x) + std::abs(o.y - seen.hero.y) > HeartRange)
            continue;
        if (chased != at) chased = at, since = tick;
        if (tick - since > 200) {
            given.insert(at);
            continue;
        }
        return &o;
    }
    return nullptr;
}

// A Go found no way: if it follows things done at the goal of the Go before
// it, they are done again from there (a few times at most).
bool Again(uint64_t tick) {
    static size_t tries = 0, at = 0;
    size_t back = current;
    if (plan.route[current].kind == Step::Kind::Leave) back = current;  // the things before the way out
    while (back > 0 && plan.route[back - 1].level == plan.route[current].level &&
           (plan.route[back - 1].kind == Step::Kind::Face || plan.route[back - 1].kind == Step::Kind::Hold ||
            plan.route[back - 1].kind == Step::Kind::Shot))
        --back;
    if (back == current || back == 0 || plan.route[back - 1].kind != Step::Kind::Go) return false;
    if (at != back) at = back, tries = 0;
    if (++tries > 5) return false;
    std::fprintf(stderr, "questbot: %6llu no way on from step %zu: again from step %zu\n",
                 static_cast<unsigned long long>(tick), current, back - 1);
    current = back - 2;
    NextStep(tick);
    return true;
}

// A blow threw the hero back through the way it came in: the route goes
// back to the walk out of that level (a few times at most).
bool BackIn(uint64_t tick, const std::string& map) {
    static int times = 0;
    if (++times > 5) return false;
    for (size_t j = current; j-- > 1;) {
        if (plan.route[j].kind != Step::Kind::Leave || plan.route[j].level != map) continue;
        const size_t from = plan.route[j - 1].kind == Step::Kind::Go && plan.route[j - 1].level == map ? j - 1 : j;
        std::fprintf(stderr, "questbot: %6llu thrown back into %s: again from step %zu\n",
                     static_cast<unsigned long long>(tick), map.c_str(), from);
        current = from - 1;
        NextStep(tick);
        return true;
    }
    return false;
}

// A fight that goes nowhere for twenty seconds (nobody struck on either
// side: the monsters cannot get at the hero, nor the hero at them, say
// behind boulders) is left for twenty seconds more, with every foe fought
// in it: two that take turns being the nearest are one fight.
std::map<uintptr_t, uint64_t> letBeUntil;
std::set<uintptr_t> fightingWith;
uint64_t fightingSince = 0, lastFought = 0;
int64_t fightMark = -1;

// The hero's life and every monster's, summed: it moves when a blow lands.
int64_t FightMark() {
    int64_t mark = 0;
    for (objnode* n = World->objects.head; n; n = n->next)
        if (auto* m = dynamic_cast<const tMonster*>(n->obj.get())) mark += m->health;
        else if (auto* p = dynamic_cast<const tPlayer*>(n->obj.get())) mark += p->health;
    return mark;
}

void FoughtFor(const SeenThing& foe, uint64_t tick) {
    const int64_t mark = FightMark();
    if (mark != fightMark || tick > lastFought + 40) {
        fightMark = mark;
        fightingSince = tick;
        fightingWith.clear();
    }
    lastFought = tick;
    fightingWith.insert(foe.id);
    if (tick - fightingSince > 800) {
        for (uintptr_t id : fightingWith) letBeUntil[id] = tick + 800;
        fightingWith.clear();
        fightingSince = tick;
    }
}

std::set<uintptr_t> LetBe(uint64_t tick) {
    std::set<uintptr_t> out;
    for (const auto& [id, until] : letBeUntil)
        if (tick < until) out.insert(id);
    return out;
}

// The keys that fight the foe: from afar, a walk round walls to where the
// weapon reaches it. False when no way leads there (it is out of reach).
bool Fight(const SeenHero& hero, const SeenThing& foe, uint64_t tick, std::set<std::string>& keys, bool hunt = false) {
    const FightMove move = FightKeys(hero, foe, tick, plan.reaction, hunt);
    keys = move.keys;
    if (move.inReach || std::abs(move.standX - hero.x) + std::abs(move.standY - hero.y) <= 24) return true;
    // where it strikes from, else the same distance off on another side
    const int32_t keep = std::max(std::abs(move.standX - foe.x), std::abs(move.standY - foe.y));
    const Spot places[] = {{move.standX, move.standY}, {foe.x - keep, foe.y}, {foe.x + keep, foe.y},
                           {foe.x, foe.y - keep}, {foe.x, foe.y + keep}};
    for (const Spot& at : places) {
        bool lost = false;
        const std::set<std::string> walk = walker.To(hero, at, tick, &lost);
        if (!lost) {
            keys = walk;
            return true;
        }
        walker.Forget();
    }
    // no way to it: one that comes on is met where the hero stands; one
    // farther off is let be
    return std::abs(foe.x - hero.x) + std::abs(foe.y - hero.y) <= 80;
}

// While nothing to fight is in sight: the keys that walk on to the next of
// the step's search places (round and round).
std::set<std::string> Search(const Step& s, const SeenHero& hero, uint64_t tick) {
    if (s.search.empty()) return {};
    const auto [x, y] = s.search[searched % s.search.size()];
    if (searchSince == 0) searchSince = tick;
    // There, or ten seconds on the way (a tent or a fight in the way): on
    // to the next place.
    if ((std::abs(hero.x - x) <= 8 && std::abs(hero.y - y) <= 8) || tick - searchSince > 400) {
        ++searched;
        searchSince = 0;
        walker.Forget();
        return {};
    }
    return walker.To(hero, {x, y}, tick);
}

// The monsters that keep away hunted down, nearest first (a fight that goes
// nowhere let be); with none to hunt, on round the step's search places.
std::set<std::string> Hunt(const Step& s, const Sight& seen, uint64_t tick) {
    std::set<std::string> keys;
    if (const SeenThing* foe = NearestFoe(seen, 100000, LetBe(tick)); foe && Fight(seen.hero, *foe, tick, keys, true)) {
        FoughtFor(*foe, tick);
        return keys;
    }
    return Search(s, seen.hero, tick);
}

bool Holds(int32_t kind) {
    const tPlayer* hero = Hero();
    return kind == objkind::ShotGun && hero && hero->weapons[SlotShotgun];
}

// One tick of the step under way: the keys it wants held.
std::set<std::string> Play(const Step& s, const Sight& seen, uint64_t tick) {
    const SeenHero& hero = seen.hero;
    const uint64_t age = tick >= stepStart ? tick - stepStart : 0;
    switch (s.kind) {
    case Step::Kind::Go: {
        if (std::abs(hero.x - s.x) <= walker.Near() && std::abs(hero.y - s.y) <= walker.Near()) {
            NextStep(tick);
            return {};
        }
        bool lost = false;
        std::set<std::string> keys = walker.To(hero, {s.x, s.y}, tick, &lost);
        if (lost && !Again(tick))
            Fail("no way to " + std::to_string(s.x) + "," + std::to_string(s.y) + " from " + std::to_string(hero.x) +
                 "," + std::to_string(hero.y));
        if (age > 3000) Fail("walking for too long");
        return keys;
    }
    case Step::Kind::Face: {
        static const char* const Arrow[] = {"Down", "Right", "Up", "Left"};
        const bool heading = (s.key == "Right" && hero.headingX > 0) || (s.key == "Left" && hero.headingX < 0) ||
                             (s.key == "Down" && hero.headingY > 0) || (s.key == "Up" && hero.headingY < 0);
        if (Arrow[hero.facing & 3] == s.key && heading && age > 4) {
            NextStep(tick);
            return {};
        }
        if (age > 600) Fail("cannot turn " + s.key);
        return age % 8 == 0 ? std::set<std::string>{s.key} : std::set<std::string>{};  // a tap, and a look
    }
    case Step::Kind::Leave:
        if (age > 600 && !Again(tick)) Fail("the way out does not lead out");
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
        else if (age > 200) return Hunt(s, seen, tick);
        return {};
    case Step::Kind::Fight:
        NextStep(tick);
        return {};
    case Step::Kind::Pick: {
        if (Holds(s.x)) {
            NextStep(tick);
            return {};
        }
        if (age > 4000) Fail("found nothing to pick up");
        // the nearest such thing in sight; until there is one, the nearest
        // monster is hunted down (monsters drop things)
        const SeenThing* nearest = nullptr;
        for (const SeenThing& o : seen.things)
            if (o.kind == s.x && (!nearest || std::abs(o.x - hero.x) + std::abs(o.y - hero.y) <
                                                  std::abs(nearest->x - hero.x) + std::abs(nearest->y - hero.y)))
                nearest = &o;
        if (!nearest) return Hunt(s, seen, tick);
        const Spot at = Touching(*nearest);
        const std::set<std::string> keys = walker.To(hero, at, tick);
        return keys.empty() ? Towards(hero, at) : keys;
    }
    case Step::Kind::Type:
        Queue(tick, ScriptEvent::Kind::Type, s.key);
        NextStep(tick);
        return {};
    case Step::Kind::Shot:
        if (s.ticks < 0) talkShot = s.key;
        else Queue(tick + uint64_t(s.ticks), ScriptEvent::Kind::Shot, s.key + ".png");
        NextStep(tick);
        return {};
    }
    return {};
}

// What the pilot is about: a way found for one purpose is no way for another.
enum Aim { Going, Fighting, Healing };
bool Purpose(Aim aim) {
    static Aim now = Going;
    if (aim != now) walker.Forget();
    now = aim;
    return true;
}

// A new level became current: the route step its entry begins, which a
// continue after a death takes up again.
void Entered(const std::string& map) {
    for (size_t i = current; i < plan.route.size() && i <= current + 2; ++i)
        if (plan.route[i].level == map) {
            entryStep = i;
            return;
        }
    entryStep = current;
}

void InGameTick(uint64_t tick) {
    tPlayer* hero = Hero();
    if (!hero || !World->level) return;
    if (World->level.get() != levelNow) {
        levelNow = World->level.get();
        Entered(World->level->info.map);
    }
    if (hero->health < lowest) lowest = std::max(0, int(hero->health));
    static int32_t lastHealth = 0;
    if (hero->health < lastHealth) {
        // what struck: the nearest monster
        const tMonster* by = nullptr;
        for (objnode* n = World->objects.head; n; n = n->next)
            if (auto* m = dynamic_cast<const tMonster*>(n->obj.get());
                m && (!by || std::abs(m->x - hero->x) + std::abs(m->y - hero->y) <
                                 std::abs(by->x - hero->x) + std::abs(by->y - hero->y)))
                by = m;
        std::fprintf(stderr, "questbot: %6llu hurt in %s at %d,%d by the %s at %d,%d, life %d\n",
                     static_cast<unsigned long long>(tick), World->level->info.map.c_str(), int(hero->x), int(hero->y),
                     by ? by->kindname.c_str() : "?", by ? int(by->x) : 0, by ? int(by->y) : 0, int(hero->health));
    }
    lastHealth = hero->health;
    Look(tick);
    // No frame of the game since the last tick: a talk box (or another
    // display that holds the game) is open. Return, and nothing else.
    // It reads for a moment (a screenshot may want the box), then presses on.
    static uint32_t lastFrame = 0;
    static int frozenFor = 0;
    frozenFor = FrameCount == lastFrame ? frozenFor + 1 : 0;
    lastFrame = FrameCount;
    if (frozenFor > 0) {
        if (frozenFor == 12 && !talkShot.empty()) {
            Queue(tick, ScriptEvent::Kind::Shot, talkShot + ".png");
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
    // a level is loading (a warp has put the hero down already where it
    // will stand in it): the next tick shows it
    if (World->nextlevel) return;
    const Sight seen = Seen();
    if (seen.map.empty()) {  // nothing seen yet
        HoldOnly(tick, {});
        return;
    }
    // the level changed and the pilot has not seen it yet: it goes on
    // pressing what it pressed
    if (seen.map != World->level->info.map) return;
    std::set<std::string> want;
    if (plan.arrivals && seen.map != arrivedIn) {
        arrivedIn = seen.map;
        char name[64];
        std::snprintf(name, sizeof name, "arrival-%02d-%s.png", ++arrivalCount, arrivedIn.c_str());
        Queue(tick + 1, ScriptEvent::Kind::Shot, name);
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
    if (s.kind == Step::Kind::Leave && seen.map != s.level) {
        NextStep(tick);  // out: the next step begins in the next level
    } else if (s.kind == Step::Kind::Go && leavesNext && seen.map != s.level) {
        NextStep(tick);  // the way there already led out
        NextStep(tick);
    } else if (seen.map != s.level) {
        if (tick - stepStart > 200 + uint64_t(plan.reaction) && !BackIn(tick, seen.map))
            Fail("expected to be in " + s.level + ", not " + seen.map);
    } else if (const SeenThing* foe =
                   NearestFoe(seen, seen.hero.equippedWeapon == SlotShotgun ? ShotRange : FightRange, LetBe(tick));
               foe && s.kind != Step::Kind::Leave && Purpose(Fighting) && Fight(seen.hero, *foe, tick, want)) {
        FoughtFor(*foe, tick);  // want holds the fight's keys
    } else if (const SeenThing* heart = NearHeart(seen, tick);
               heart && s.kind != Step::Kind::Leave && Purpose(Healing)) {
        // a player takes the hearts a fight leaves
        want = walker.To(seen.hero, Touching(*heart), tick);
        if (want.empty()) want = Towards(seen.hero, Touching(*heart));
    } else {
        Purpose(Going);
        want = Play(s, seen, tick);
    }
    bool stuck = false;
    HoldOnly(tick, unsticker.Keys(*hero, want, tick, &stuck));
    if (stuck) walker.Forget();
}

// The "GAME OVER" text is up: count the death once, and turn the page with
// Space now and then until the game goes on.
void GameOverTick(uint64_t tick) {
    if (!plan.continues) {
        Fail("the hero died");
        return;
    }
    if (!dead) {
        dead = true;
        ++deaths;
        lowest = 0;
        std::fprintf(stderr, "questbot: %6llu died in %s (death %d)\n", static_cast<unsigned long long>(tick),
                     World && World->level ? World->level->info.map.c_str() : "?", deaths);
    }
    HoldOnly(tick, tick % 16 < 2 ? std::set<std::string>{"Space"} : std::set<std::string>{});
}

// The game went on after a death, from the last level entry: so does the route.
void Continued(uint64_t tick) {
    dead = false;
    current = entryStep;
    stepStart = tick;
    walker.Forget();
    searched = 0;
    searchSince = 0;
    StartSight(plan.reaction);
    std::fprintf(stderr, "questbot: %6llu goes on at step %zu in %s\n", static_cast<unsigned long long>(tick), current,
                 current < plan.route.size() ? plan.route[current].level.c_str() : "?");
}

} // namespace

void StartPilot(PilotPlan p) {
    plan = std::move(p);
    current = 0;
    stepStart = 0;
    shots.clear();
    failure.clear();
    finished = false;
    levelNow = nullptr;
    entryStep = 0;
    dead = false;
    deaths = 0;
    lowest = 1 << 30;
    StartSight(plan.reaction);
    StartPresses(plan.jitter, plan.seed);
    walker = Walker(3 + 2 * plan.jitter);
    unsticker = Unsticker();
}

void Fly(uint64_t tick) {
    lastTick = tick;
    if (!failure.empty() || finished) return;
    platform::SetAutoQuit(false);
    if (GameState == Menu) {
        HoldOnly(tick, tick % 16 < 2 ? std::set<std::string>{"Return"} : std::set<std::string>{});
    } else if (GameState == InGame) {
        if (GameOver) {
            GameOverTick(tick);
            return;
        }
        if (dead) Continued(tick);
        if (current == 0 && stepStart == 0) stepStart = tick;
        InGameTick(tick);
    } else if (GameState == EndingPages || GameState == EndingStart) {
        if (EndPage >= 4) {
            HoldOnly(tick, {});
            finished = true;
            Queue(tick + 40, ScriptEvent::Kind::Shot, "17-ending-4.png");
            Queue(tick + 80, ScriptEvent::Kind::Quit);
        } else {
            // a picture of each page, then the press that turns it
            static int32_t shotPage = 0;
            if (tick % 40 == 20 && shotPage != EndPage) {
                shotPage = EndPage;
                Queue(tick, ScriptEvent::Kind::Shot, "17-ending-" + std::to_string(EndPage) + ".png");
            }
            const bool press = shotPage == EndPage && tick % 40 < 4;
            HoldOnly(tick, press ? std::set<std::string>{"Return"} : std::set<std::string>{});
        }
    }
}

bool PilotFinished() { return finished; }
std::string PilotFailure() { return failure; }
int PilotDeaths() { return deaths; }
int PilotLowestLife() { return lowest == (1 << 30) ? 0 : lowest; }
std::vector<std::string> PilotShots() { return shots; }
