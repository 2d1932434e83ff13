#pragma once
// Between the running game and its kept form: what a kept game takes from
// the world and its hero, and how a new world and hero take it back.
#include "shell/kept_game.h"

#include <optional>

class tlevel;
class tPlayer;
class tvarlist;

// The game in progress as it would be kept: the current level, or the level
// that waits to become current with the hero where it will arrive. Nothing
// without a world, a hero or a level.
std::optional<TKeptGame> CaptureKeptGame();

// The list becomes the kept variables, in their order.
void RestoreKeptVariables(tvarlist& vars, const std::vector<TKeptVariable>& kept);
// A hero fresh from tTeenPlayer takes the kept facing, health, money,
// weapons, items and equipment (its position is given when it is created).
void RestoreKeptHero(tPlayer& hero, const TKeptGame& kept);
// The level's base layer takes the kept cells (throws KeptGameError for a
// cell outside it).
void RestoreKeptTiles(tlevel& level, const std::vector<TKeptTile>& kept);
