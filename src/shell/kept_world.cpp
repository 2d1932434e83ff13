#include "shell/kept_world.h"

#include "player/item.h"
#include "player/player.h"
#include "script/variables.h"
#include "shell/changed_cells.h"
#include "shell/globals.h"
#include "world/world.h"

std::optional<TKeptGame> CaptureKeptGame() {
    const tPlayer* hero = World ? FindPlayer() : nullptr;
    if (!hero) return std::nullopt;
    // A level loaded in the last step becomes current at the next one; the
    // hero then moves by the level's shift.
    const bool waiting = World->nextlevel != nullptr;
    const tlevel* level = waiting ? World->nextlevel.get() : World->level.get();
    if (!level || level->name.empty()) return std::nullopt;

    TKeptGame g;
    g.level = level->name;
    g.x = hero->x + (waiting ? World->shiftx : 0);
    g.y = hero->y + (waiting ? World->shifty : 0);
    g.facing = hero->facing;
    g.health = hero->health;
    g.maxHealth = hero->maxHealth;
    g.money = hero->money;
    g.weaponCount = hero->weaponCount;
    g.itemCount = hero->itemCount;
    for (size_t i = 0; i < g.weapons.size(); ++i)
        g.weapons[i] = hero->weapons[i] != nullptr;
    for (size_t i = 0; i < g.items.size(); ++i)
        g.items[i] = hero->items[i] != nullptr;
    g.equippedWeapon = hero->equippedWeapon;
    g.equippedItem = hero->equippedItem;
    for (const tvariable* v = World->vars.head.get(); v; v = v->next.get())
        g.variables.push_back({v->name, v->vtype, v->bvalue, v->ivalue, v->svalue});
    // The game changes only the base layer as it is played.
    for (const TChangedCell& c : ChangedCells(*level))
        if (!c.over) g.tiles.push_back({c.col, c.row, c.now});
    return g;
}

void RestoreKeptVariables(tvarlist& vars, const std::vector<TKeptVariable>& kept) {
    while (vars.head)
        vars.head = std::move(vars.head->next);
    // Each goes in front, so the last added is the newest.
    for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
        auto v = std::make_unique<tvariable>();
        v->name = k->name;
        v->vtype = k->vtype;
        v->bvalue = k->bvalue;
        v->ivalue = k->ivalue;
        v->svalue = k->svalue;
        AddVar(vars, std::move(v));
    }
}

void RestoreKeptHero(tPlayer& hero, const TKeptGame& kept) {
    hero.facing = kept.facing;
    hero.health = kept.health;
    hero.maxHealth = kept.maxHealth;
    hero.money = kept.money;
    // The dagger and the herb come with every hero; the rest is given as a
    // gift gives it, and the counts and the equipment are set afterwards.
    if (kept.weapons[SlotSword]) hero.GiveWeapon(SlotSword, KeptWeaponNames[SlotSword], SwordInfo());
    if (kept.weapons[SlotShotgun]) hero.GiveShotgun();
    if (kept.items[SlotBeer]) hero.GiveItem(SlotBeer, KeptItemNames[SlotBeer], HerbInfo());
    hero.weaponCount = kept.weaponCount;
    hero.itemCount = kept.itemCount;
    hero.EquipWeapon(kept.equippedWeapon);
    hero.EquipItem(kept.equippedItem);
}

void RestoreKeptTiles(tlevel& level, const std::vector<TKeptTile>& kept) {
    for (const TKeptTile& t : kept) {
        if (t.col >= level.cols || t.row >= level.rows)
            throw KeptGameError("the tile at column " + std::to_string(t.col) + ", row " + std::to_string(t.row) +
                                " is outside the level " + level.name);
        level.SetTile(t.col, t.row, t.tile);
    }
}
