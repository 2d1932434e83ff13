/*
 * Writes the globals of a running game into one JSON object and translates between game states and
 * their names. DumpState opens the root object and passes a single JsonWriter by reference through
 * the helpers, so the order of calls is the order of the output. Most helpers write one complete
 * value for a key the caller has just written; DumpWorld instead adds its own keys to the object
 * already open. The parts that may be absent, such as the world, the level or the hero, are tested
 * before they are read.
 */
#include "shell/state_dump.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"
#include "script/open_display.h"
#include "shell/changed_cells.h"
#include "shell/front_end.h"
#include "shell/json_writer.h"
#include "shell/object_dump.h"
#include "world/world.h"

namespace {

struct NamedState {
    TGameState state;
    const char* name;
};

// Both name lookups walk this table. A state left out of it is dumped as "unknown" and cannot be
// found by name.
const NamedState states[] = {
    {TitleStart, "TitleStart"}, {TitleFrames, "TitleFrames"}, {MenuStart, "MenuStart"},
    {Menu, "Menu"},             {Help, "Help"},               {HelpWait, "HelpWait"},
    {NewGame, "NewGame"},       {InGame, "InGame"},           {Resume, "Resume"},
    {ResumeKeptGame, "ResumeKeptGame"}, {ContinueAfterDeath, "ContinueAfterDeath"},
    {EndingStart, "EndingStart"}, {EndingPages, "EndingPages"}, {EndingDone, "EndingDone"},
};

// The hero: where it is, how it fares, what it does and what it has.
void DumpPlayer(JsonWriter& j, const tPlayer& p) {
    // Writes one array element for each slot index below the given bound, so an item's place in
    // the array is its slot number.
    auto page = [&j](const auto& slots, int32_t used) {
        j.BeginArray();
        for (int32_t i = 0; i < used; ++i) {
            if (const tBItem* item = slots[static_cast<size_t>(i)].get()) j.Value(item->name);
            else j.Null();
        }
        j.EndArray();
    };
    j.BeginObject()
        .Field("x", p.x)
        .Field("y", p.y)
        .Field("health", p.health)
        .Field("maxHealth", p.maxHealth)
        .Field("money", p.money)
        .Field("facing", p.facing)
        .Field("action", p.action ? ClassName(typeid(*p.action)) : std::string("none"))
        .Field("carrying", p.carrying)
        .Field("active", p.active)
        .Field("clipOn", p.clipOn)
        .Field("actionsOn", p.actionsOn)
        .Field("hurtTimer", p.hurtTimer)
        .Field("headingX", p.headingX)  // where the controls send it now (not kept with a game)
        .Field("headingY", p.headingY)
        .Field("weaponCount", p.weaponCount)
        .Field("itemCount", p.itemCount)
        .Field("equippedWeapon", p.equippedWeapon)
        .Field("equippedItem", p.equippedItem)
        .Field("page", p.page);
    j.Key("weapons");
    // The bound is the capacity, not weaponCount: a weapon in slot 2 with slots 0 and 1 empty
    // comes out as null, null, then its name, and equippedWeapon can be read beside it.
    page(p.weapons, MaxWeapons);  // the fixed slots, null where empty
    j.Key("items");
    page(p.items, MaxItems);
    j.EndObject();
}

void DumpInfo(JsonWriter& j, const TLevelInfo& info) {
    j.BeginObject()
        .Field("map", info.map)
        .Field("music", info.music)
        .Field("tileset", info.tileset)
        .Field("monsterlist", info.monsterlist)
        .Field("left", info.left)
        .Field("right", info.right)
        .Field("up", info.up)
        .Field("down", info.down)
        .EndObject();
}

// Follows the list from its head and keeps its order; two variables of the same name would give
// two entries. The tag picks which value member is read, and a tag that is neither bool nor int is
// written as a string.
void DumpVariables(JsonWriter& j, const tvarlist& vars) {
    j.BeginArray();
    for (const tvariable* v = vars.head.get(); v; v = v->next.get()) {
        j.BeginObject().Field("name", v->name);
        switch (v->vtype) {
        case VarBool: j.Field("type", "bool").Field("value", v->bvalue); break;
        case VarInt: j.Field("type", "int").Field("value", v->ivalue); break;
        default: j.Field("type", "string").Field("value", v->svalue); break;
        }
        j.EndObject();
    }
    j.EndArray();
}

// The cells of the current level that differ from its map file: cut bushes,
// lifted stones, walls broken by bullets.
void DumpChangedTiles(JsonWriter& j, const tlevel& level) {
    j.BeginArray();
    for (const TChangedCell& c : ChangedCells(level))
        j.BeginObject()
            .Field("col", c.col)
            .Field("row", c.row)
            .Field("layer", c.over ? "over" : "base")
            .Field("old", c.old)
            .Field("new", c.now)
            .EndObject();
    j.EndArray();
}

// The display that runs its own loop, when a dump is taken while it is open.
void DumpOpenDisplay(JsonWriter& j) {
    // An empty name stands for no open display and gives null.
    if (OpenDisplay.name.empty()) {
        j.Null();
        return;
    }
    j.BeginObject().Field("name", OpenDisplay.name);
    // The inventory is described by its cursor fields, any other display by its text; a talkBox
    // gets its offset as well.
    if (OpenDisplay.name == "inventory")
        j.Field("page", OpenDisplay.page).Field("column", OpenDisplay.column).Field("row", OpenDisplay.row);
    else
        j.Field("text", OpenDisplay.text);
    if (OpenDisplay.name == "talkBox") j.Field("offset", OpenDisplay.offset);
    j.EndObject();
}

// Needs an object already open in the writer. A key must be followed by a value, so the else
// branches write null or an empty array. Without a World, the keys from tileset to variables are
// left out altogether.
void DumpWorld(JsonWriter& j) {
    j.Key("level");
    if (World && World->level) {
        const tlevel& l = *World->level;
        j.BeginObject().Field("name", l.name);
        j.Field("cols", l.cols).Field("rows", l.rows).Field("pixw", l.pixw).Field("pixh", l.pixh);
        j.Key("info");
        DumpInfo(j, l.info);
        j.EndObject();
    } else {
        j.Null();
    }
    j.Key("changedTiles");
    if (World && World->level) DumpChangedTiles(j, *World->level);
    else j.BeginArray().EndArray();
    j.Field("levelWaiting", World && World->nextlevel != nullptr);
    if (World) {
        j.Field("tileset", World->tileset).Field("music", World->music);
        j.Key("loadedInfo");
        // The World's own info, written apart from the current level's info above.
        DumpInfo(j, World->info);
        j.Key("variables");
        DumpVariables(j, World->vars);
    }
    j.Key("player");
    if (const tPlayer* hero = FindPlayer()) DumpPlayer(j, *hero);
    else j.Null();
    j.Key("objects").BeginArray();
    if (World)
        for (objnode* n = World->objects.head; n; n = n->next) DumpObject(j, *n->obj);
    j.EndArray();
}

} // namespace

// A null state gives "none", an unlisted one "unknown"; neither word is in the table, so
// GameStateByName returns null for both.
const char* GameStateName(TGameState state) {
    if (!state) return "none";
    for (const NamedState& s : states)
        if (s.state == state) return s.name;
    return "unknown";
}

TGameState GameStateByName(const std::string& name) {
    for (const NamedState& s : states)
        if (name == s.name) return s.state;
    return nullptr;
}

std::string DumpState() {
    JsonWriter j;
    j.BeginObject();
    j.Field("state", GameStateName(GameState));
    j.Field("tick", static_cast<int64_t>(platform::CurrentTick()));
    j.Field("frameCount", FrameCount);
    j.Field("flipCount", FlipCount);
    j.Field("pendingTicks", PendingTicks.load());
    j.Field("gameStarted", GameStarted).Field("gameOver", GameOver).Field("escReleased", EscReleased);
    j.Field("menuItem", MenuItem);
    j.Key("scroll").BeginObject().Field("x", ScrollX).Field("y", ScrollY).EndObject();
    j.Key("view").BeginObject().Field("x", ViewX).Field("y", ViewY).EndObject();
    j.Field("cheatBuffer", CheatBuffer);
    j.Key("display");
    DumpOpenDisplay(j);
    // Both keys are missing until the main form exists.
    if (MainForm) j.Field("musicOn", MainForm->MusicOn).Field("soundOn", MainForm->SoundOn);
    DumpWorld(j);
    j.EndObject();
    return j.Text() + "\n";
}
