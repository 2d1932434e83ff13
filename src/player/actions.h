#pragma once
// Every action of the hero.
#include "player/death.h"
#include "player/hurt.h"
#include "player/jump.h"
#include "player/pick_up.h"
#include "player/run.h"
#include "player/throw.h"
#include "player/wait.h"
#include "player/walk.h"
#include "player/weapon_attack.h"
