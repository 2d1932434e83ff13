#include "world/world.h"

#include "audio/music.h"
#include "graphics/display.h"
#include "graphics/draw.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "script/level_script.h"
#include "shell/globals.h"
#include "world/tiles.h"
#include "world/transitions.h"

#include <exception>

std::function<void(tobj&)> PlayerClipOnHook;

tworld::tworld() {
    // init.lvl has a header of its own, thrown away afterwards; what it does
    // to the variables, the objects and the monster list stays.
    TLevelInfo initInfo;
    RunScript("init.lvl", initInfo, vars, objects);
    for (size_t i = 0; i < CommandLineParams.size(); ++i) {
        auto v = std::make_unique<tvariable>();
        v->name = "param" + std::to_string(i + 1);
        v->vtype = VarString;
        v->svalue = CommandLineParams[i].substr(0, MaxStringLength);
        AddVar(vars, std::move(v));  // in front of any param the script set
    }
}

tworld::~tworld() = default;

bool tworld::LoadLevel(const std::string& name, int32_t shiftX, int32_t shiftY, uint8_t trans, tobj* newPlayer) {
    if (name.empty()) return false;
    RunScript(name + ".lvl", info, vars, objects);
    if (info.map.empty()) return false;

    const std::string mapName = info.map + ".map";
    const std::vector<uint8_t> mapFile = ReadLevelMember(mapName);
    nextlevel = ioerr::In(LevelMemberPlace(mapName), [&] { return std::make_unique<tlevel>(32, 32, mapFile); });
    nextlevel->info = info;
    nextlevel->name = name;
    // The scroll position is left alone: the picture drawn before the level
    // becomes current still shows the old level where it was, and the
    // player's camera brings the view to the player in the new level.
    shiftx = shiftX;
    shifty = shiftY;
    transition = trans;
    player = newPlayer;
    objects.Purge();

    // The music changes only when the level names another piece that exists.
    LevelMusic(music, info.music);
    return true;
}

void tworld::ActivateLevel() {
    if (!nextlevel) return;
    // A level becomes current whole or not at all: a tile set that cannot be
    // read leaves the current level, its tiles and its objects as they were,
    // and the waiting level is tried again at the next step.
    std::unique_ptr<TTileTable> tiles;
    if (info.tileset != tileset) {
        // Levels that share a tile set keep the loaded one.
        const std::string file = info.tileset + ".Tiles";
        if (!platform::IsPlainFileName(file)) throw IoError(file, platform::RefusedName(file));
        tiles = std::make_unique<TTileTable>();
        LoadTilesInto(*tiles, file);
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(activating);
    if (level) {
        // The outgoing picture is whatever the last frame left in the back buffer.
        DrawSprite(TransBufferA, 0, 0, BackBuffer, false, KeyNone);
        level.reset();
    }
    level = std::move(nextlevel);
    if (tiles) {
        ClearTiles();
        TileTable = std::move(*tiles);
        tileset = info.tileset;
    }
    objects.MoveAll(shiftx, shifty);
    // An error in the extra step still lets the level change finish: the old
    // level's objects go and the new ones come, then the error goes on.
    std::exception_ptr failed;
    if (transition != TransitionNone) {
        try {
            // One more step for everyone in the new coordinates: the player's
            // camera brings the view to the new level before its picture is drawn.
            objects.CalcAll();
            level->drawview(ViewX, ViewY, TransBufferB, nullptr);
            PlayTransition(transition, TransBufferA, TransBufferB, player);
        } catch (const std::exception&) {
            failed = std::current_exception();
        }
    }
    objects.PurgeBelow(PersistAcrossLevels);
    if (player && PlayerClipOnHook) PlayerClipOnHook(*player);
    objects.FlushPending();
    if (failed) std::rethrow_exception(failed);
}
