#include "support/quest_world.h"

#include "archive/stuff.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/input_script.h"
#include "platform/keymap.h"
#include "player/hooks.h"
#include "script/level_script.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Return pressed every few ticks for as long as any test runs: a talk box
// scrolls on and closes, and nothing else in a level listens to Return.
std::vector<platform::ScriptEvent> ReturnPresses() {
    std::vector<platform::ScriptEvent> events;
    const int key = *platform::KeyByName("Return");
    for (uint64_t t = 10; t < 400000; t += 4) {
        events.push_back({.tick = t, .kind = platform::ScriptEvent::Kind::Down, .key = key});
        events.push_back({.tick = t + 1, .kind = platform::ScriptEvent::Kind::Up, .key = key});
    }
    return events;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool SameLevel(const TLevelInfo& a, const TLevelInfo& b) {
    return a.map == b.map && a.left == b.left && a.right == b.right && a.up == b.up && a.down == b.down;
}

} // namespace

void QuestWorld::SetUp() {
    ShellTest::SetUp();
    if (!std::filesystem::exists(std::string(ZOT_DATA_DIR) + "/maps_n_levels_n_junk.stuff"))
        GTEST_SKIP() << "no data folder built at " << ZOT_DATA_DIR;
    oldDir_ = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(ZOT_DATA_DIR));
    LevelArchive = tStuff::Open("maps_n_levels_n_junk.stuff");
    ASSERT_TRUE(LevelArchive);
    ItemList = std::make_unique<titemlist>("graphics.stuff");
    InstallPlayerHooks();
    Joystick = std::make_unique<Tjoy>();
    platform::SetInputScript(ReturnPresses());
    for (const TStuffEntry& e : LevelArchive->Entries()) {
        const std::string name = Lower(e.NameString());
        if (name.size() > 4 && name.substr(name.size() - 4) == ".lvl" && name != "init.lvl")
            levels.push_back(name.substr(0, name.size() - 4));
    }
    for (const std::string& l : levels) {
        World = std::make_unique<tworld>();
        ASSERT_TRUE(LoadLevel(*World, l, 0, 0, 0, nullptr)) << l;
        headers[l] = World->info;
    }
    World.reset();
}

void QuestWorld::TearDown() {
    platform::ReleaseAllKeys();
    World.reset();
    Joystick.reset();
    ItemList.reset();
    LevelArchive.reset();
    if (!oldDir_.empty()) platform::ChangeDirectory(oldDir_);
    ShellTest::TearDown();
}

void QuestWorld::Enter(const std::string& level, int32_t x, int32_t y) {
    platform::ReleaseAllKeys();
    World = std::make_unique<tworld>();
    ASSERT_TRUE(LoadLevel(*World, level, 0, 0, 0, nullptr)) << level;
    World->ActivateLevel();
    hero = new tTeenPlayer(x, y);
    World->objects.Add(hero);
}

void QuestWorld::Step(int n) {
    for (int i = 0; i < n; ++i) WorldStep();
}

void QuestWorld::Press(const char* key, bool down) { platform::SetKey(*platform::KeyByName(key), down); }

void QuestWorld::Hold(const char* key, int n) {
    Press(key, true);
    Step(n);
    Press(key, false);
}

std::string QuestWorld::CurrentLevel() const {
    if (!World || !World->level) return "";
    for (const auto& [name, info] : headers)
        if (SameLevel(info, World->level->info)) return name;
    return "?" + World->level->info.map;
}

bool QuestWorld::LevelWaiting() const { return World && World->nextlevel != nullptr; }

bool QuestWorld::HeroFree() const {
    return WalkTest(hero->x, hero->y, hero->clip, *World->level) == WalkFree;
}
