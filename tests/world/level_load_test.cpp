/*
 * Checks what a tworld does up to the moment a level waits: its constructor runs init.lvl, and
 * LoadLevel runs a level script, reads the map into nextlevel and picks the music. Each test
 * writes its scripts and maps, calls data.Open(), and only then builds a world. Object creation is
 * hooked to make Markers, so the fixture's alive counter shows which objects exist. ActivateLevel
 * is not called here, so a loaded level stays in nextlevel.
 */
#include "platform/io_error.h"
#include "shell/globals.h"
#include "support/level_fixture.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An object a createobj-line makes; it counts the objects alive.
struct Marker : tobj {
    // The counter belongs to the fixture, so a Marker must die before it does; the worlds that own
    // Markers are locals of the test bodies.
    explicit Marker(int& alive) : alive(alive) { ++alive; }
    ~Marker() override { --alive; }
    int& alive;
};

struct LevelLoad : ::testing::Test {
    LevelFixture data;
    int alive = 0;
    TMainForm form;
    void SetUp() override {
        // The text of the line is ignored: one Marker per createobj line, whatever its argument.
        CreateObjLineHook = [this](const std::string&, tobjlist& objects) { objects.AddLater(new Marker(alive)); };
        form.MusicOn = false;  // the names are recorded, no piece is opened
        MainForm = &form;
        SoundReady = true;
        data.Text("init.lvl", "started = true\n");
    }
    void TearDown() override {
        CreateObjLineHook = nullptr;
        MainForm = nullptr;
        SoundReady = true;
    }
};

} // namespace

TEST_F(LevelLoad, NewWorldRunsInitAndPutsTheCommandLineFirst) {
    int lists = 0;
    LoadMonsterListHook = [&](const std::string&) { ++lists; };
    data.Text("init.lvl", "param1 = 'script'\nmap = 'nowhere'\nmonsterlist = 'all'\ncreateobj(x)\n");
    data.Open();
    CommandLineParams = {"a", "b"};
    {
        tworld w;
        EXPECT_EQ(FindVar(w.vars, "param1")->svalue, "a");
        EXPECT_EQ(FindVar(w.vars, "param2")->svalue, "b");
        // Of the two parameters the later one stands nearer the head, and both come before the
        // script's own param1, which is why the lookup gives a and not script.
        EXPECT_EQ(w.vars.head->name, "param2");
        EXPECT_EQ(w.info.map, "");  // init.lvl's header is its own
        EXPECT_EQ(lists, 1);        // but its monster list is loaded
        EXPECT_EQ(alive, 1);        // and its objects wait
    }
    EXPECT_EQ(alive, 0);
    CommandLineParams.clear();
    tworld w;
    EXPECT_EQ(FindVar(w.vars, "param1")->svalue, "script");
    EXPECT_EQ(FindVar(w.vars, "param2"), nullptr);
    // The hook holds a reference to the local counter and TearDown does not reset it, so it must
    // be cleared before the test returns.
    LoadMonsterListHook = nullptr;
}

TEST_F(LevelLoad, LoadingPutsTheMapInWaiting) {
    data.Text("town.lvl", "map = 'townmap'\ntileset = 'grass'\nleft = 'field'\ncreateobj(a)\ncreateobj(b)\n");
    data.Text("nomap.lvl", "seen = true\ncreateobj(c)\n");
    data.Text("broken.lvl", "map = 'missing'\n");
    data.Map("townmap", 20, 15);
    data.Open();
    tworld w;
    tobj* doomed = new Marker(alive);
    w.objects.AddLast(doomed);
    w.objects.Kill(doomed);

    // The shift and transition arguments are nonzero so that the zero shiftx checked below proves
    // a refused load stored nothing.
    EXPECT_FALSE(w.LoadLevel("", 1, 1, 1, nullptr));
    EXPECT_FALSE(w.LoadLevel("nomap", 1, 1, 1, nullptr));
    EXPECT_TRUE(w.vars.head && FindVar(w.vars, "seen"));  // the script ran all the same
    EXPECT_EQ(w.nextlevel, nullptr);
    EXPECT_EQ(w.shiftx, 0);
    EXPECT_EQ(alive, 2);  // its object waits, the marked one too

    tobj player;
    ASSERT_TRUE(w.LoadLevel("town", -640, 0, 2, &player));
    ASSERT_NE(w.nextlevel, nullptr);
    EXPECT_EQ(w.nextlevel->cols, 20);
    EXPECT_EQ(w.nextlevel->pixh, 15 * 32);
    EXPECT_EQ(w.nextlevel->info.tileset, "grass");
    EXPECT_EQ(w.nextlevel->info.left, "field");
    EXPECT_EQ(w.level, nullptr);  // not current before the next step
    EXPECT_EQ(w.shiftx, -640);
    EXPECT_EQ(w.transition, 2);
    EXPECT_EQ(w.player, &player);
    // 2 - 1 + 2 = 3: this load frees doomed and adds a and b, while c still waits from nomap.
    EXPECT_EQ(alive, 3);  // the marked object is gone, three wait

    tlevel* waiting = w.nextlevel.get();
    try {
        w.LoadLevel("broken", 5, 5, 3, nullptr);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.Message(), ioerr::FileNotFound);
        EXPECT_EQ(e.Place(), "missing.map in maps_n_levels_n_junk.stuff");
    }
    EXPECT_EQ(w.nextlevel.get(), waiting);
    EXPECT_EQ(w.shiftx, -640);
    EXPECT_THROW(w.LoadLevel("../town", 0, 0, 0, nullptr), IoError);
}

TEST_F(LevelLoad, LevelMusicChangesOnlyWhenItReallyChanges) {
    std::filesystem::create_directory(data / "music");
    platform::WriteWholeFile(data / "music/cave.mid", "x", 1);
    platform::WriteWholeFile(data / "music/town.mid", "x", 1);
    data.Text("cave.lvl", "map = 'm'\nmusic = 'cave'\n");
    data.Text("quiet.lvl", "map = 'm'\n");
    data.Text("lost.lvl", "map = 'm'\nmusic = 'nofile'\n");
    // Followed literally from the music folder, this path reaches the existing town.mid, so
    // keeping cave shows that the name itself is refused, not that a file is lacking.
    data.Text("sneaky.lvl", "map = 'm'\nmusic = '../music/town'\n");
    data.Text("town.lvl", "map = 'm'\nmusic = 'town'\n");
    data.Map("m", 2, 2);
    data.Open();
    tworld w;
    struct Step {
        const char* level;
        const char* music;  // the world's music afterwards
    } steps[] = {{"cave", "cave"}, {"quiet", "cave"}, {"lost", "cave"}, {"sneaky", "cave"}, {"town", "town"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(w.LoadLevel(s.level, 0, 0, 0, nullptr));
        EXPECT_EQ(w.music, s.music) << s.level;
    }
    // The piece asked for next exists and differs from the current one, so only the missing sound
    // output can keep town.
    SoundReady = false;  // without sound output the music is left alone
    ASSERT_TRUE(w.LoadLevel("cave", 0, 0, 0, nullptr));
    EXPECT_EQ(w.music, "town");
}
