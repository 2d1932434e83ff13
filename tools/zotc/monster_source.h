#pragma once
// Monster kinds as text ("<kind>.mon" in the monsters folder), compiled to the
// 2240-byte ".monster" file:
//
//   health 12          # hit points
//   gridsize 20        # side of the path grid, in cells
//   speed 2            # pixels per step
//   jumpspeed 6        # greatest jump speed per axis
//   sight 220          # how far it sees the hero, in pixels
//   reach 64           # how near it must be to jump at the hero
//   size 24 28         # hit box width and height
//   clip -10 -4 10 14  # walk box left top right bottom, from the centre
//   walk   frames orcwalk.vsp sound orc.wav rate 3
//   attack frames orcjump sound orcjump.wav rate 2 down 0 4 right 6 0 up 0 -4 left -6 0
//   hit    frames orchit rate 4
//   death  frames orcdie sound orcdie.wav rate 5
//
// Every value must be given once; an action's frame set, sound and offsets
// may be left out (empty, none, 0 0).
#include "monsters/monster_file.h"
#include "source_error.h"

#include <string>

TMonsterFile CompileMonsterSource(const std::string& text, const std::string& fileName);
