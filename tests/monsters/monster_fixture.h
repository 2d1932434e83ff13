#pragma once
// A world for monster tests: levels of tile 1 (open ground) with walls of
// tile 2 where a test asks, frame sets in the graphics archive (picture i of
// a set is i + 1 pixels wide, so the width tells which picture a monster
// shows), and monster definitions built in the test.
#include "archive/memfile.h"
#include "graphics/vsp_writer.h"
#include "monsters/hooks.h"
#include "monsters/monster.h"
#include "monsters/monster_action.h"
#include "monsters/monster_file.h"
#include "monsters/monster_list.h"
#include "script/create_obj.h"
#include "support/world_fixture.h"
#include "world/field.h"
#include "world/map_file.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An object of a given kind and box, standing still (the hero is kind 1).
struct Body : tobj {
    Body(int32_t k, int32_t px, int32_t py, int32_t pw = 16, int32_t ph = 16) {
        kind = k;
        x = px, y = py, w = pw, h = ph;
    }
};

// A definition that moves 2 pixels a step, sees 100 pixels far and leaps
// from 40; every block names its own set ("walk", "jump", "hit", "die").
inline TMonsterFile SampleMonster() {
    TMonsterFile d;
    d.health = 10;
    d.gridsize = 20;
    d.speed = 2;
    d.jumpspeed = 4;
    d.sight = 100;
    d.reach = 40;
    d.w = 16;
    d.h = 16;
    d.clip = {-6, -6, 6, 6};
    d.blocks[MonsterWalk] = {"walk.vsp", "", 2, {}};
    d.blocks[MonsterAttack] = {"jump", "", 4, {{{0, 1}, {2, 3}, {4, 5}, {6, 7}}}};
    d.blocks[MonsterHit] = {"hit", "", 1, {{{10, 11}, {12, 13}, {14, 15}, {16, 17}}}};
    d.blocks[MonsterDeath] = {"die", "", 3, {}};
    return d;
}

class MonsterTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ClearTiles();
        TileTable[1].shape = 1;  // tile 2 and every other stays solid
        data.Text("start.lvl", "map = 'start'\n");
        InstallMonsterHooks();
        MonsterList.resetlist();
    }
    void TearDown() override {
        World.reset();
        MonsterList.resetlist();
        MonsterBuilder = nullptr;
        ResetMonsterListHook = nullptr;
        LoadMonsterListHook = nullptr;
        ClearTiles();
        WorldTest::TearDown();
    }

    // A set of n pictures, picture i being i + 1 pixels wide.
    void Set(const std::string& name, int n) {
        std::vector<VspFrame> frames;
        for (int i = 0; i < n; ++i) {
            VspFrame f;
            f.width = i + 1;
            f.height = 2;
            f.pixels.assign(size_t(2 * (i + 1)), uint16_t(0x1234));
            frames.push_back(f);
        }
        Frames(name, frames);
    }
    void SampleSets(int perFacing = 4) {
        for (const char* s : {"walk", "jump", "hit", "die"}) Set(s, 4 * perFacing);
    }
    // A map of cols x rows open cells with walls of tile 2 at the given cells.
    static std::vector<uint8_t> MapBytes(uint16_t cols, uint16_t rows, const std::vector<std::pair<int, int>>& walls) {
        MapLayers m;
        m.cols = cols;
        m.rows = rows;
        m.base.assign(size_t(cols) * rows, 1);
        m.overlay.assign(size_t(cols) * rows, 0);
        for (auto [c, r] : walls) m.base[size_t(c + r * cols)] = 2;
        return EncodeMap(m);
    }
    void MapWithWalls(const std::string& name, uint16_t cols, uint16_t rows,
                      const std::vector<std::pair<int, int>>& walls) {
        data.Add(name + ".map", MapBytes(cols, rows, walls));
    }
    // A monster read from def, linked at the tail of the running world.
    tMonster* Place(const TMonsterFile& def, int32_t px, int32_t py, const std::string& deathscript = "") {
        bytes_.push_back(std::make_unique<std::vector<uint8_t>>(EncodeMonster(def)));
        auto* m = new tMonster(tMonsterInfo{"sample", px, py}, deathscript);
        tmemfile f(*bytes_.back());
        m->LoadFromMemory(f);
        return Link(m);
    }
    // A file of the Monsters folder (the working directory is the data folder).
    void MonsterFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(data / "Monsters");
        platform::WriteWholeFile(data / ("Monsters/" + name), bytes.data(), bytes.size());
    }
    void MonsterFile(const std::string& name, const std::string& text) {
        MonsterFile(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    std::vector<std::unique_ptr<std::vector<uint8_t>>> bytes_;
};
