#pragma once
// Object creation lines: "createobj(kind, arg, arg, ...)" in a level script
// places one object of the level. Arguments are split at commas (a double-
// quoted argument may hold commas and parentheses), trimmed and lowered;
// numbers read as the scripts write them, anything else counting as 0.
//
// Kinds: warp, conditionwarp, talk, person, item; any other name is a
// monster kind of the loaded monster list, or else an item lying in the
// level. Every object goes to the pending list and joins the world when its
// level becomes current.
#include "world/object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Arguments 1 to 10 (index 0 is not used); positions the line leaves out are empty.
using ScriptArgs = std::array<std::string, 11>;

ScriptArgs SplitScriptArgs(const std::string& line);
// An argument as a number: the script integer form, else 0.
int32_t ArgNumber(const std::string& arg);

// Builds the object of a cleaned createobj-line into the pending list.
void CreateObjLine(const std::string& line, tobjlist& objects);

// Builders of the objects that live above the scripts (items and monsters);
// the shell sets them. Each returns none when it builds nothing.
// "item" lines: a field over the area that gives the named item.
extern std::function<tobj*(const std::string& item, const TClipRect& area)> GiveItemBuilder;
// A monster of a kind loaded in the monster list, with the assignment it runs
// while it dies; none when no kind of that name is loaded.
extern std::function<tobj*(const std::string& kind, int32_t x, int32_t y, const std::string& deathAssignment)>
    MonsterBuilder;
// Any other name: an item of that name lying in the level at (x, y).
extern std::function<tobj*(const std::string& name, int32_t x, int32_t y)> LyingItemBuilder;
