// Any bytes as a map (read, drawn with both layers, walked on), as a tile set
// file (both picture paths) and as a level script.
#include "archive/stuff_writer.h"
#include "fuzz_file.h"
#include "graphics/display.h"
#include "platform/io_error.h"
#include "script/level_script.h"
#include "shell/globals.h"
#include "world/map.h"
#include "world/shapes.h"
#include "world/tiles.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    try {
        tlevel level(32, 32, bytes);
        TSprite target;
        CreateSprite(target, 96, 64, true);
        for (int32_t v : {-40, 0, 70}) {
            ScrollX = ScrollY = v;
            level.drawmap(v, v, target);
            level.overmap(v, v, target);
            WalkTest(v + 20, v + 20, TClipRect{-13, 10, 13, 36}, level);
        }
        level.SetTile(1, 1, 7);
    } catch (const IoError&) {
    }
    for (bool fix : {false, true}) {
        UseSoftwareFix = fix;
        try {
            LoadTiles(FuzzFile(data, size));
        } catch (const IoError&) {
        }
        ClearTiles();
    }
    // As a script: the bytes are the text of a member of the level archive.
    const std::vector<uint8_t> archive = BuildStuff({{"x.lvl", bytes}});
    LevelArchive = tStuff::Open(FuzzFile(archive.data(), archive.size()));
    TLevelInfo info;
    tvarlist vars;
    tobjlist objects;
    try {
        RunScript("x.lvl", info, vars, objects);
        TestCondition(std::string(bytes.begin(), bytes.end()), vars);
    } catch (const IoError&) {
    }
    LevelArchive.reset();
    return 0;
}
