#pragma once
// What the pilot sees: the screen as a player sees it, a moment late. Every
// tick the screen is looked at and kept; the pilot decides on the screen of
// `reaction` ticks ago, on nothing the player bar hides and nothing off the
// screen. The hero is seen late as well, and moved on by the pilot's own
// walking since, as a player knows where the keys they hold are taking it;
// what pushed the hero meanwhile (a blow, a warp) is seen when it shows.
#include <cstdint>
#include <string>
#include <vector>

struct SeenThing {
    int32_t kind = 0;      // the object's kind (objkind)
    bool monster = false;
    bool dying = false;    // a monster showing its death
    int32_t x = 0, y = 0;  // where it stood, in level pixels
    int32_t dx = 0, dy = 0;  // how far it came in the 8 ticks before
    uintptr_t id = 0;        // to know it again from screen to screen
};

struct SeenHero {
    int32_t x = 0, y = 0;
    int32_t facing = 0, headingX = 0, headingY = 0;
    int32_t health = 0, maxHealth = 0;
    int32_t equippedWeapon = 0;
};

struct Sight {
    std::string map;  // the level on the screen (its map's name)
    SeenHero hero;
    std::vector<SeenThing> things;  // on the screen and not under the bar
};

class tPlayer;
// The hero of the running game, if any.
tPlayer* TheHero();

// Forgets every screen seen; `reaction` is the delay in ticks.
void StartSight(int reaction);
// Looks at the screen of the running game at this tick.
void Look(uint64_t tick);
// What the pilot knows now.
Sight Seen();
