// Any bytes as a monster definition, read into a monster that then lives
// 200 steps in a small walled level beside the hero (noticing, chasing,
// leaping, struck and dying as its numbers make it), drawn each step; and the
// same bytes as a monster list file, whose kinds are then built as a level
// script's createobj-line builds them.
#include "archive/stuff_writer.h"
#include "fuzz_file.h"
#include "graphics/display.h"
#include "monsters/hooks.h"
#include "monsters/monster.h"
#include "monsters/monster_file.h"
#include "monsters/monster_list.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/video.h"
#include "script/level_script.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "world/field.h"
#include "world/map_file.h"
#include "world/tiles.h"
#include "world/world.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The data folder: the level archive with a walled arena, and a Monsters
// folder holding one kind.
void Prepare() {
    platform::DisplayOptions o;
    o.headless = true;
    platform::SetDisplayOptions(o);
    InitDisplay(640, 480, 16, 1, true);
    std::filesystem::create_directories("Monsters");
    MapLayers m;
    m.cols = 20;
    m.rows = 15;
    m.base.assign(300, 1);
    m.overlay.assign(300, 0);
    for (int r = 3; r < 12; ++r) m.base[size_t(9 + r * 20)] = 2;  // a wall
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    WriteStuff(LevelArchiveName, {{"init.lvl", text("")},
                                  {"arena.lvl", text("map = 'arena'\n")},
                                  {"arena.map", EncodeMap(m)}});
    LevelArchive = tStuff::Open(LevelArchiveName);
    ClearTiles();
    TileTable[1].shape = 1;
    const std::vector<uint8_t> kind(MonsterFileSize, 1);
    platform::WriteWholeFile("Monsters/a.monster", kind.data(), kind.size());
    InstallMonsterHooks();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InDataFolder here;
    static const bool ready = (Prepare(), true);
    (void)ready;
    const std::vector<uint8_t> bytes(data, data + size);

    World = std::make_unique<tworld>();
    World->LoadLevel("arena", 0, 0, 0, nullptr);
    World->ActivateLevel();
    struct Hero : tobj {
        Hero() { kind = objkind::Player, x = 200, y = 240, w = 16, h = 30; }
    };
    World->objects.AddLast(new Hero);
    auto* m = new tMonster(tMonsterInfo{"x", 400, 240}, "dead = true");
    tmemfile stream(bytes);
    m->LoadFromMemory(stream, "Monsters/x.monster");
    World->objects.AddLast(m);
    for (int step = 0; step < 200; ++step) {
        if (step % 50 == 25)
            World->objects.AddLast(new tField(objkind::HitField, m->x, m->y, 20, 20, 2, 3, nullptr));
        WorldStep();
        m->draw();
    }

    // As a list file: its kinds are read and built.
    platform::WriteWholeFile("Monsters/x.mst", bytes.data(), bytes.size());
    MonsterList.resetlist();
    try {
        MonsterList.LoadList("Monsters/x.mst");
        for (int32_t i = 1; i < MonsterList.nextslot; ++i) {
            const std::string& name = MonsterList.Entry(i).name;
            if (MonsterList.FindName(name) != i || !name.ends_with(".monster")) continue;
            World->objects.AddLast(BuildMonster(name.substr(0, name.size() - 8), 300, 240, ""));
        }
        WorldStep();
    } catch (const IoError&) {
    }
    World.reset();
    MonsterList.resetlist();
    return 0;
}
