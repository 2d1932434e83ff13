#include "world/world.h"

#include "platform/files.h"
#include "script/level_script.h"
#include "shell/globals.h"

std::function<void(tobj&)> PlayerClipOnHook;
std::function<void(const std::string&)> StartLevelMusicHook;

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

// "music\<name>.mid" when the name is safe to use as a file name.
static std::optional<std::string> MusicPath(const std::string& name) {
    const std::string file = name + ".mid";
    if (!platform::IsPlainFileName(file)) return std::nullopt;
    return platform::DataPath("music\\" + file);
}

bool tworld::LoadLevel(const std::string& name, int32_t shiftX, int32_t shiftY, uint8_t trans, tobj* newPlayer) {
    if (name.empty()) return false;
    RunScript(name + ".lvl", info, vars, objects);
    if (info.map.empty()) return false;

    nextlevel = std::make_unique<tlevel>(32, 32, ReadLevelMember(info.map + ".map"));
    nextlevel->info = info;
    // The scroll position is left alone: the picture drawn before the level
    // becomes current still shows the old level where it was, and the
    // player's camera brings the view to the player in the new level.
    shiftx = shiftX;
    shifty = shiftY;
    transition = trans;
    player = newPlayer;
    objects.Purge();

    if (!info.music.empty() && info.music != music && SoundReady) {
        std::optional<std::string> path = MusicPath(info.music);
        if (path && platform::FileExists(*path)) {
            music = info.music;
            if (MainForm && MainForm->MusicOn && StartLevelMusicHook) StartLevelMusicHook(*path);
        }
    }
    return true;
}

void tworld::ActivateLevel() {}
