#pragma once
// A running world for object tests: the shell's globals reset, a level
// archive with an empty init.lvl and a start level "start" (20 x 15 cells of
// tile 1), a graphics archive of the frame sets a test adds, and the world
// with the start level current. Step() is one world step of the game.
#include "graphics/itemlist.h"
#include "graphics/vsp_writer.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"
#include "world/world.h"

#include <memory>
#include <string>
#include <vector>

class WorldTest : public ShellTest {
protected:
    LevelFixture data;

    void SetUp() override {
        ShellTest::SetUp();
        data.Text("init.lvl", "");
        data.Text("start.lvl", "map = 'start'\n");
        data.Map("start", 20, 15, 1);
    }
    void TearDown() override {
        World.reset();
        ItemList.reset();
        ShellTest::TearDown();
    }
    // A frame set in the graphics archive.
    void Frames(const std::string& name, const std::vector<VspFrame>& frames) {
        graphics_.push_back({name + ".vsp", EncodeVsp(frames)});
    }
    // Writes the archives, creates the item list and the world, and makes the
    // level current (no effect, so nothing is drawn or stepped).
    void Start(const std::string& level = "start") {
        data.Open();
        WriteStuff(data / "graphics.stuff", graphics_);
        ItemList = std::make_unique<titemlist>(data / "graphics.stuff");
        World = std::make_unique<tworld>();
        ASSERT_TRUE(World->LoadLevel(level, 0, 0, 0, nullptr));
        World->ActivateLevel();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) WorldStep();
    }
    // Links an object at the tail of the world's list and returns it.
    template <class T>
    T* Link(T* o) {
        World->objects.AddLast(o);
        return o;
    }
    bool Linked(const tobj* o) const {
        for (objnode* n = World->objects.head; n; n = n->next)
            if (n->obj.get() == o) return true;
        return false;
    }
    int Count(int32_t kind) const {
        int c = 0;
        for (objnode* n = World->objects.head; n; n = n->next) c += n->obj->kind == kind;
        return c;
    }

private:
    std::vector<StuffMember> graphics_;
};
