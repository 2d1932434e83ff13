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

    nextlevel = std::make_unique<tlevel>(32, 32, ReadLevelMember(info.map + ".map"));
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
    if (info.tileset != tileset) {
        // Levels that share a tile set keep the loaded one.
        tileset = info.tileset;
        ClearTiles();
        const std::string file = tileset + ".Tiles";
        if (!platform::IsPlainFileName(file)) ioerr::Throw(ioerr::FileNotFound);
        LoadTiles(file);
    }
    objects.MoveAll(shiftx, shifty);
    if (transition != TransitionNone) {
        // One more step for everyone in the new coordinates: the player's
        // camera brings the view to the new level before its picture is drawn.
        objects.CalcAll();
        level->drawmap(ViewX, ViewY, TransBufferB);
        level->overmap(ViewX, ViewY, TransBufferB);
        PlayTransition(transition, TransBufferA, TransBufferB, player);
    }
    objects.PurgeBelow(PersistAcrossLevels);
    if (player && PlayerClipOnHook) PlayerClipOnHook(*player);
    objects.FlushPending();
}
