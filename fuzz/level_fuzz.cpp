// Any bytes as a level script, run the way a level change runs it, with the
// game's own builders for every createobj-line (warps, talk fields, people,
// gifts, items lying about, monsters of the lists "fields" and "hollow"): the
// script loads, the level becomes current, and its objects live through a few
// steps and a frame before the world goes.
#include "archive/stuff_writer.h"
#include "fuzz_file.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "graphics/vsp_writer.h"
#include "monsters/hooks.h"
#include "monsters/monster_file.h"
#include "monsters/monster_list.h"
#include "platform/io_error.h"
#include "player/hooks.h"
#include "script/level_script.h"
#include "shell/globals.h"
#include "world/map_file.h"
#include "world/world.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> FrameSet(int frames, int32_t w, int32_t h) {
    return EncodeVsp(std::vector<VspFrame>(size_t(frames), VspFrame{w, h, std::vector<uint16_t>(size_t(w * h), 0x1234)}));
}

// A monster kind that walks, leaps, recoils and dies with the frame sets
// "mwalk", "mjump", "mhit" and "mdie".
std::vector<uint8_t> MonsterKind() {
    const TMonsterFile d{.health = 6, .gridsize = 12, .speed = 2, .jumpspeed = 4, .sight = 300, .reach = 40,
                         .w = 16, .h = 16, .clip = {-6, -6, 6, 6},
                         .blocks = {{{"mwalk.vsp", "", 2, {}}, {"mjump.vsp", "", 2, {}}, {"mhit.vsp", "", 1, {}},
                                     {"mdie.vsp", "", 2, {}}}}};
    return EncodeMonster(d);
}

// The data folder: a map "m", a talk file "t", frame sets under the names the
// builders and our own levels use, and the monster lists of our own levels
// with their kinds in the Monsters folder.
void MakeDataFolder() {
    WriteStuff("graphics.stuff", {{"gem.vsp", FrameSet(4, 8, 8)},
                                  {"heart.vsp", FrameSet(1, 9, 9)},
                                  {"shotgun.vsp", FrameSet(1, 20, 6)},
                                  {"bard.vsp", FrameSet(2, 24, 32)},
                                  {"tavpick.vsp", FrameSet(3, 16, 16)},
                                  {"mwalk.vsp", FrameSet(8, 16, 16)},
                                  {"mjump.vsp", FrameSet(8, 16, 16)},
                                  {"mhit.vsp", FrameSet(4, 16, 16)},
                                  {"mdie.vsp", FrameSet(8, 16, 16)}});
    std::filesystem::create_directories("Monsters");
    const std::vector<uint8_t> kind = MonsterKind();
    for (const char* name : {"slime", "wolf", "orc"})
        platform::WriteWholeFile(std::string("Monsters/") + name + ".monster", kind.data(), kind.size());
    const std::string list = "slime.monster\nwolf.monster\norc.monster\n";
    for (const char* name : {"fields", "hollow"})
        platform::WriteWholeFile(std::string("Monsters/") + name + ".mst", list.data(), list.size());
    CreateSprite(BackBuffer, 640, 480, true);
    ItemList = std::make_unique<titemlist>("graphics.stuff");
    InstallPlayerHooks();
    InstallMonsterHooks();
}

std::vector<uint8_t> Map() {
    MapLayers m;
    m.cols = 24;
    m.rows = 16;
    m.base.assign(24 * 16, 1);
    m.overlay.assign(24 * 16, 0);
    return EncodeMap(m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InDataFolder here;
    static const bool ready = (MakeDataFolder(), true);
    (void)ready;
    static const std::vector<uint8_t> map = Map();
    WriteStuff(LevelArchiveName, {{"init.lvl", Bytes("")},
                                  {"x.lvl", std::vector<uint8_t>(data, data + size)},
                                  {"m.map", map},
                                  {"t.talk", Bytes("Hello.\nGood day.\n")}});
    LevelArchive = tStuff::Open(LevelArchiveName);
    MonsterList.resetlist();  // each script starts with no kinds loaded
    try {
        World = std::make_unique<tworld>();
        if (World->LoadLevel("x", 0, 0, 0, nullptr)) {
            World->ActivateLevel();
            for (int step = 0; step < 4; ++step) {
                World->objects.CalcAll();
                World->objects.Purge();
            }
            World->level->drawmap(0, 0, BackBuffer);
            World->objects.DrawAll();
            World->level->overmap(0, 0, BackBuffer);
        }
    } catch (const IoError&) {
    } catch (const std::runtime_error&) {  // music that cannot be played
    }
    World.reset();
    LevelArchive.reset();
    return 0;
}
