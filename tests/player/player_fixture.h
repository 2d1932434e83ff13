#pragma once
// A world of small levels built in the test, with the hero in it: tile 1 is
// open ground and every other tile solid; frame sets for the hero's actions
// can be added (frame i of a set is a small picture of colour i + 1, so a
// picture tells which frame it is).
#include "archive/stuff_writer.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "graphics/vsp_writer.h"
#include "input/keys.h"
#include "platform/events.h"
#include "platform/keymap.h"
#include "player/hooks.h"
#include "player/player.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"
#include "world/tiles.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object of a given kind and box, standing still.
struct Thing : tobj {
    Thing(int32_t k, int32_t px, int32_t py, int32_t pw, int32_t ph) {
        kind = k;
        x = px, y = py, w = pw, h = ph;
    }
};

class PlayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ClearTiles();
        TileTable[1].shape = 1;
        data.Text("init.lvl", "");
        MainForm = &form;
        form.SoundOn = form.MusicOn = false;
        F5Released = F6Released = TabReleased = false;
    }
    void TearDown() override {
        World.reset();
        ItemList.reset();
        MainForm = nullptr;
        PlayerClipOnHook = nullptr;
        platform::ReleaseAllKeys();
        ClearTiles();
        ShellTest::TearDown();
    }

    // A level named `name` on a map of cols x rows cells of tile 1, with the
    // extra header lines given.
    void Level(const std::string& name, uint16_t cols, uint16_t rows, const std::string& header = "") {
        data.Text(name + ".lvl", "map = '" + name + "'\n" + header);
        data.Map(name, cols, rows, 1);
    }
    // A frame set of `count` w x h pictures, frame i of colour base + i.
    void FrameSet(const std::string& name, int count, int w = 2, int h = 2, uint16_t base = 1) {
        std::vector<VspFrame> frames;
        for (int i = 0; i < count; ++i) {
            VspFrame f;
            f.width = w, f.height = h;
            f.pixels.assign(size_t(w * h), uint16_t(base + i));
            frames.push_back(f);
        }
        graphics.push_back({name + ".vsp", EncodeVsp(frames)});
    }
    void FrameSet(const std::string& name, const std::vector<VspFrame>& frames) {
        graphics.push_back({name + ".vsp", EncodeVsp(frames)});
    }
    static VspFrame Solid(int w, int h, uint16_t colour) {
        VspFrame f;
        f.width = w, f.height = h;
        f.pixels.assign(size_t(w * h), colour);
        return f;
    }
    // Makes the world with `level` current and the hero at (x, y) at the tail.
    void Start(const std::string& level, int32_t x, int32_t y) {
        data.Open();
        if (!graphics.empty()) {
            WriteStuff("graphics.stuff", graphics);
            ItemList = std::make_unique<titemlist>("graphics.stuff");
        }
        InstallPlayerHooks();
        World = std::make_unique<tworld>();
        ASSERT_TRUE(LoadLevel(*World, level, 0, 0, 0, nullptr));
        World->ActivateLevel();
        hero = new tTeenPlayer(x, y);
        World->objects.Add(hero);
    }
    void SetTile(int32_t col, int32_t row, int32_t tile) { World->level->SetTile(col, row, tile); }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) WorldStep();
    }
    static void Key(const char* name, bool down) { platform::SetKey(*platform::KeyByName(name), down); }
    // The frame a picture is of its set, -1 for an empty picture.
    static int FrameOf(const TSprite& s) { return s.Surface ? s.Surface->Row(0)[0] - 1 : -1; }

    LevelFixture data;
    std::vector<StuffMember> graphics;
    TMainForm form;
    tPlayer* hero = nullptr;
};
