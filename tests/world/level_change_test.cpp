#include "graphics/display.h"
#include "graphics/draw.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "shell/globals.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"
#include "world/tile_set_file.h"
#include "world/level_request.h"
#include "world/tiles.h"
#include "world/transitions.h"
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

// An object that remembers what the world did to it.
struct Probe : tobj {
    Probe(std::string name, std::vector<std::string>* gone) : name(std::move(name)), gone(gone) {}
    ~Probe() override {
        if (gone) gone->push_back(name);
    }
    void calc() override { ++calcs; }
    void drawat(int32_t sx, int32_t sy) override { drawn.emplace_back(sx, sy); }
    std::string name;
    std::vector<std::string>* gone;
    int calcs = 0;
    std::vector<std::pair<int32_t, int32_t>> drawn;
};

// A picture whose pixels tell where they came from: the column (or row) + 1,
// plus 1000 for the incoming picture.
TSprite Pattern(bool incoming, bool byRow) {
    TSprite s;
    CreateSprite(s, 640, 480, true);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) s.Surface->Row(y)[x] = uint16_t((byRow ? y : x) + 1 + (incoming ? 1000 : 0));
    return s;
}

uint16_t Back(int x, int y) { return BackBuffer.Surface->Row(y)[x]; }

class LevelChange : public ShellTest {
protected:
    LevelFixture data;
    std::vector<std::string> gone;
    std::vector<tobj*> clipOn;

    void SetUp() override {
        ShellTest::SetUp();
        CreateSprite(TransBufferA, 640, 480, true);
        CreateSprite(TransBufferB, 640, 480, true);
        // createobj(name) makes a probe of that name
        CreateObjLineHook = [this](const std::string& line, tobjlist& objects) {
            objects.AddLater(new Probe(line.substr(10, line.size() - 11), &gone));
        };
        PlayerClipOnHook = [this](tobj& p) { clipOn.push_back(&p); };
        WriteTileSet("ts.Tiles", 0x1111);
        WriteTileSet("other.Tiles", 0x2222);
        data.Text("init.lvl", "");
        data.Text("a.lvl", "map = 'ma'\ntileset = 'ts'\nright = 'b'\ncreateobj(a1)\ncreateobj(a2)\n");
        data.Text("b.lvl", "map = 'mb'\nleft = 'a'\ncreateobj(b1)\n");
        data.Text("c.lvl", "map = 'ma'\ntileset = 'other'\n");
        data.Text("d.lvl", "map = 'ma'\ntileset = '../ts'\n");
        data.Map("ma", 20, 15, 1);
        data.Map("mb", 20, 15, 2);
        data.Open();
    }
    void TearDown() override {
        CreateObjLineHook = nullptr;
        PlayerClipOnHook = nullptr;
        FreeSprites(TransBufferA);
        FreeSprites(TransBufferB);
        ClearTiles();
        ShellTest::TearDown();
    }
    void WriteTileSet(const std::string& name, uint16_t colour) {
        std::vector<TileRecord> recs;
        for (int t = 1; t <= 2; ++t) {
            TileRecord r;
            r.number = t;
            r.shape = 1;
            r.width = r.height = 32;
            r.pixels.assign(32 * 32, uint16_t(colour * t));
            recs.push_back(r);
        }
        std::vector<uint8_t> bytes = EncodeTileSet(recs);
        platform::WriteWholeFile(name, bytes.data(), bytes.size());
    }
    std::vector<std::string> Names(tworld& w) {
        std::vector<std::string> out;
        for (objnode* n = w.objects.head; n; n = n->next) out.push_back(static_cast<Probe*>(n->obj.get())->name);
        return out;
    }
};

} // namespace

TEST_F(LevelChange, StartLevelHasNoEffect) {
    tworld w;
    w.ActivateLevel();  // nothing waits: nothing happens
    EXPECT_EQ(w.level, nullptr);
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    auto* player = new Probe("hero", &gone);
    player->persist = PersistAcrossLevels;
    w.objects.AddLast(player);
    ClearSprite(BackBuffer, 0x5555);
    w.ActivateLevel();
    ASSERT_NE(w.level, nullptr);
    EXPECT_EQ(w.nextlevel, nullptr);
    EXPECT_EQ(w.level->info.map, "ma");
    EXPECT_EQ(w.tileset, "ts");
    EXPECT_EQ(TileTable[1].image.Surface->Row(0)[0], 0x1111);
    EXPECT_EQ(FlipCount, 0);
    EXPECT_EQ(player->calcs, 0);
    EXPECT_EQ(TransBufferA.Surface->Row(0)[0], 0);  // no outgoing picture was taken
    EXPECT_EQ(Names(w), (std::vector<std::string>{"a1", "a2", "hero"}));
    EXPECT_TRUE(clipOn.empty());  // no player was passed
}

TEST_F(LevelChange, LeavingLeftSlidesAndSwapsTheObjects) {
    tworld w;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, TransitionNone, nullptr));  // keeps the tile set of a
    w.ActivateLevel();
    gone.clear();
    auto* player = new Probe("hero", &gone);
    player->persist = PersistAcrossLevels;
    player->x = 10;
    player->w = 24;
    w.objects.AddLast(player);
    const auto tilesBefore = TileTable[1].image.Surface;

    // the player's edge exit: the left neighbour, shifted by the level width
    ASSERT_TRUE(w.LoadLevel(w.level->info.left, w.level->pixw, 0, TransitionLeft, player));
    player->x -= 2 * player->w;
    TSprite last = Pattern(false, false);
    DrawSprite(BackBuffer, 0, 0, last, false, KeyNone);
    w.ActivateLevel();

    EXPECT_EQ(player->x, 602);
    EXPECT_EQ(player->calcs, 1);  // the extra step in the new level
    EXPECT_EQ(gone, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(Names(w), (std::vector<std::string>{"a1", "a2", "hero"}));
    EXPECT_EQ(FlipCount, 10);
    EXPECT_EQ(TransBufferA.Surface->Row(7)[123], 124);  // the last frame's picture went out
    EXPECT_EQ(TransBufferB.Surface->Row(0)[0], 0x1111);  // the new level, drawn without objects
    EXPECT_EQ(TileTable[1].image.Surface, tilesBefore);    // same tile set: not reloaded
    EXPECT_EQ(clipOn, (std::vector<tobj*>{player}));
    EXPECT_TRUE(player->drawn.empty());  // the left slide does not draw the player
}

TEST_F(LevelChange, TwoLoadsBeforeOneActivation) {
    tworld w;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    ASSERT_TRUE(w.LoadLevel("b", 640, 0, TransitionRight, nullptr));
    ASSERT_TRUE(w.LoadLevel("a", 0, 480, TransitionDown, nullptr));
    EXPECT_EQ(gone.size(), 0u);
    w.ActivateLevel();
    EXPECT_EQ(w.level->info.map, "ma");
    EXPECT_EQ(w.shifty, 480);
    EXPECT_EQ(FlipCount, 8);  // the effect of the last request
    // the first level's objects are gone; both scripts' objects are linked
    EXPECT_EQ(gone, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Names(w), (std::vector<std::string>{"b1", "a1", "a2"}));
}

TEST_F(LevelChange, AnotherTileSetIsLoadedAndAnUnsafeOneRefused) {
    tworld w;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    ASSERT_TRUE(w.LoadLevel("c", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    EXPECT_EQ(w.tileset, "other");
    EXPECT_EQ(TileTable[2].image.Surface->Row(0)[0], 0x4444);
    ASSERT_TRUE(w.LoadLevel("d", 0, 0, TransitionNone, nullptr));
    EXPECT_THROW(w.ActivateLevel(), IoError);  // treated as a missing file
    EXPECT_EQ(w.tileset, "other");
    EXPECT_EQ(TileTable[2].image.Surface->Row(0)[0], 0x4444);
}

// A level whose tile set cannot be read does not become current at all: the
// old level stays with its tiles and objects, the new one keeps waiting and
// is tried again at the next step, so a tile set that turns up is used.
TEST_F(LevelChange, MissingTileSetLeavesTheOldLevelWholeUntilItCanBeRead) {
    data.Text("e.lvl", "map = 'mb'\ntileset = 'later'\ncreateobj(e1)\n");
    data.Open();
    tworld w;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    auto* player = new Probe("hero", &gone);
    player->persist = PersistAcrossLevels;
    player->x = 600;
    w.objects.AddLast(player);
    ASSERT_TRUE(w.LoadLevel("e", -640, 0, TransitionRight, player));
    for (int step = 0; step < 2; ++step) {
        try {
            w.ActivateLevel();
            ADD_FAILURE() << "a missing tile set activated the level";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Place(), "later.Tiles");
            EXPECT_EQ(e.Message(), ioerr::FileNotFound);
        }
        EXPECT_EQ(w.level->info.map, "ma");
        ASSERT_NE(w.nextlevel, nullptr);
        EXPECT_EQ(w.tileset, "ts");
        EXPECT_EQ(TileTable[1].image.Surface->Row(0)[0], 0x1111);
        EXPECT_EQ(Names(w), (std::vector<std::string>{"a1", "a2", "hero"}));
        EXPECT_EQ(player->x, 600);  // not shifted
        EXPECT_EQ(player->calcs, 0);
        EXPECT_EQ(FlipCount, 0);
        EXPECT_TRUE(clipOn.empty());
    }
    WriteTileSet("later.Tiles", 0x0333);
    w.ActivateLevel();
    EXPECT_EQ(w.level->info.map, "mb");
    EXPECT_EQ(w.tileset, "later");
    EXPECT_EQ(TileTable[1].image.Surface->Row(0)[0], 0x0333);
    EXPECT_EQ(Names(w), (std::vector<std::string>{"e1", "hero"}));
    EXPECT_EQ(player->x, -40);
    EXPECT_EQ(clipOn, (std::vector<tobj*>{player}));
}

// An error in the extra step of a level change (an object's calc) still lets
// the change finish: the old level's objects go, the new ones are linked.
TEST_F(LevelChange, AnErrorInTheExtraStepStillSwapsTheObjects) {
    struct Failing : Probe {
        using Probe::Probe;
        void calc() override { throw IoError("x.lvl in levels", ioerr::FileNotFound); }
    };
    tworld w;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, TransitionNone, nullptr));
    w.ActivateLevel();
    auto* player = new Failing("hero", &gone);
    player->persist = PersistAcrossLevels;
    w.objects.AddLast(player);
    ASSERT_TRUE(w.LoadLevel("b", -640, 0, TransitionRight, player));
    EXPECT_THROW(w.ActivateLevel(), IoError);
    EXPECT_EQ(w.level->info.map, "mb");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"b1", "hero"}));
    EXPECT_EQ(gone, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(LevelChange, RequestsFromInputScripts) {
    RequestLevelChange("a 1");  // no game yet: refused
    World = std::make_unique<tworld>();
    ASSERT_TRUE(World->LoadLevel("a", 0, 0, TransitionNone, nullptr));
    World->ActivateLevel();
    for (const char* bad : {"b", "b 5", "b 2 3", "b x", "nosuch 2", "../a 2"}) {
        RequestLevelChange(bad);
        EXPECT_EQ(World->nextlevel, nullptr) << bad;
    }
    RequestLevelChange("b 3");
    ASSERT_NE(World->nextlevel, nullptr);
    EXPECT_EQ(World->nextlevel->info.map, "mb");
    EXPECT_EQ(World->shiftx, 0);
    EXPECT_EQ(World->shifty, 480);
    EXPECT_EQ(World->transition, TransitionUp);
}

class Transitions : public ShellTest {};

TEST_F(Transitions, SlidesFrameCountsFinalPositionsAndThePlayer) {
    struct Case {
        uint8_t transition;
        int frames;
        bool byRow;
        std::vector<std::pair<int, uint16_t>> probes;  // column or row, value on the last frame
        std::vector<std::pair<int32_t, int32_t>> drawn;
    } cases[] = {
        {TransitionLeft, 10, false, {{0, 1065}, {575, 1640}, {576, 1}}, {}},
        {TransitionRight, 10, false, {{62, 640}, {63, 1001}}, {}},
        {TransitionUp, 8, true, {{0, 1033}, {447, 1480}, {448, 1}}, {}},
        {TransitionDown, 8, true, {{30, 480}, {31, 1001}}, {}},
    };
    // the player is asked to draw itself where it stands in the moving picture
    for (int32_t n = 639; n > 0; n -= 64) cases[1].drawn.emplace_back(n, 200);
    for (int32_t off = 0; off < 480; off += 64) cases[2].drawn.emplace_back(250, off);
    for (int32_t n = 479; n > 0; n -= 64) cases[3].drawn.emplace_back(250, n);

    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.transition));
        FlipCount = 0;
        Probe player("hero", nullptr);
        player.x = 300;
        player.y = 300;
        ViewX = 50;
        ViewY = 100;
        TSprite a = Pattern(false, c.byRow), b = Pattern(true, c.byRow);
        PlayTransition(c.transition, a, b, &player);
        EXPECT_EQ(FlipCount, c.frames);
        for (auto [at, value] : c.probes) EXPECT_EQ(c.byRow ? Back(17, at) : Back(at, 17), value) << at;
        EXPECT_EQ(player.drawn, c.drawn);
    }
}

TEST_F(Transitions, FadeEndsOnTheNewPictureStillDarkened) {
    TSprite a, b;
    CreateSprite(a, 640, 480, true);
    CreateSprite(b, 640, 480, true);
    ClearSprite(a, RGBTo16(200, 200, 200));
    ClearSprite(b, RGBTo16(160, 160, 160));  // 5-6-5: 20, 40, 20
    PlayTransition(TransitionWarp, a, b, nullptr);
    EXPECT_EQ(FlipCount, 12);
    EXPECT_EQ(Back(320, 240), uint16_t((16 << 11) | (32 << 5) | 16));  // darkened by 4 on the last frame
    EXPECT_EQ(a.Surface->Row(0)[0], RGBTo16(200, 200, 200));         // the pictures themselves stay
    EXPECT_EQ(b.Surface->Row(0)[0], RGBTo16(160, 160, 160));
    FlipCount = 0;
    PlayTransition(5, a, b, nullptr);  // no such effect
    EXPECT_EQ(FlipCount, 0);
}
