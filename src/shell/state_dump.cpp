#include "shell/state_dump.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/json_writer.h"
#include "world/world.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

struct NamedState {
    TGameState state;
    const char* name;
};

const NamedState states[] = {
    {TitleStart, "TitleStart"}, {TitleFrames, "TitleFrames"}, {MenuStart, "MenuStart"},
    {Menu, "Menu"},             {Help, "Help"},               {HelpWait, "HelpWait"},
    {NewGame, "NewGame"},       {InGame, "InGame"},           {Resume, "Resume"},
    {ResumeKeptGame, "ResumeKeptGame"},
    {EndingStart, "EndingStart"}, {EndingPages, "EndingPages"}, {EndingDone, "EndingDone"},
};

std::string ClassName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

void DumpObject(JsonWriter& j, const tobj& o) {
    j.BeginObject()
        .Field("class", ClassName(typeid(o)))
        .Field("kind", o.kind)
        .Field("x", o.x)
        .Field("y", o.y)
        .Field("w", o.w)
        .Field("h", o.h)
        .Field("active", o.active)
        .EndObject();
}

// The hero: where it is, how it fares, what it does and what it has.
void DumpPlayer(JsonWriter& j, const tPlayer& p) {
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
        .Field("weaponCount", p.weaponCount)
        .Field("itemCount", p.itemCount)
        .Field("equippedWeapon", p.equippedWeapon)
        .Field("equippedItem", p.equippedItem)
        .Field("page", p.page);
    j.Key("weapons");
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
    j.Field("levelWaiting", World && World->nextlevel != nullptr);
    if (World) {
        j.Field("tileset", World->tileset).Field("music", World->music);
        j.Key("loadedInfo");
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
    j.Key("scroll").BeginObject().Field("x", ScrollX).Field("y", ScrollY).EndObject();
    j.Key("view").BeginObject().Field("x", ViewX).Field("y", ViewY).EndObject();
    j.Field("cheatBuffer", CheatBuffer);
    if (MainForm) j.Field("musicOn", MainForm->MusicOn).Field("soundOn", MainForm->SoundOn);
    DumpWorld(j);
    j.EndObject();
    return j.Text() + "\n";
}
