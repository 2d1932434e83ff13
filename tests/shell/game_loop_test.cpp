#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/io_error.h"
#include "platform/keymap.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "shell/state_errors.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

struct CountingObject : tobj {
    explicit CountingObject(int& calls) : calls(calls) {}
    void calc() override { ++calls; }
    int& calls;
};

class GameLoopTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        levels.Text("init.lvl", "");
        levels.Open();
        World = std::make_unique<tworld>();
        World->objects.AddLast(new CountingObject(steps));
    }
    void GiveLevel() {
        MapLayers map;
        map.cols = 20;
        map.rows = 15;
        map.base.assign(300, 0);
        map.overlay.assign(300, 0);
        World->level = std::make_unique<tlevel>(32, 32, EncodeMap(map));
    }
    void TearDown() override {
        World.reset();
        ShellTest::TearDown();
    }
    LevelFixture levels;
    int steps = 0;
};

TEST_F(GameLoopTest, TickClockCapsAtFour) {
    for (int i = 0; i < 10; ++i) TickProc();
    EXPECT_EQ(PendingTicks.load(), 4);
    GiveLevel();
    InGame();
    EXPECT_EQ(steps, 4);  // ten ticks pending run only four steps
    EXPECT_EQ(PendingTicks.load(), 0);
}

TEST_F(GameLoopTest, FrameIsDrawnWithNoTickPending) {
    GiveLevel();
    InGame();
    InGame();
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(FrameCount, 2u);
    EXPECT_EQ(FlipCount, 2);
}

TEST_F(GameLoopTest, NoLevelYetMeansNoFrame) {
    TickProc();
    InGame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(FrameCount, 0u);
    EXPECT_EQ(FlipCount, 0);
}

TEST_F(GameLoopTest, EscapeUpSetsTheLatch) {
    GiveLevel();
    const int esc = *platform::KeyByName("Escape");
    platform::SetKey(esc, true);
    InGame();
    EXPECT_FALSE(EscReleased);
    platform::SetKey(esc, false);
    InGame();
    EXPECT_TRUE(EscReleased);
    Resume();
    EXPECT_FALSE(EscReleased);
    EXPECT_EQ(GameState, InGame);
}

TEST_F(GameLoopTest, VirtualClockTicksOncePerPresentedFrame) {
    GiveLevel();
    StartTickTimer(TickProc, 25, 14);
    InGame();  // presents: one tick passes
    EXPECT_EQ(PendingTicks.load(), 1);
    InGame();  // steps it, presents: another tick
    EXPECT_EQ(steps, 1);
    platform::Sleep(1000);  // 40 ticks, kept at 4
    EXPECT_EQ(PendingTicks.load(), 4);
    StopTickTimer();
}

TEST_F(GameLoopTest, IdleHandlerDropsIoErrorsAndKeepsTheState) {
    static int calls = 0;
    calls = 0;
    GameState = [] {
        ++calls;
        throw IoError("File not found");
    };
    bool done = true;
    AppIdle(done);
    AppIdle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(GameState, nullptr);
}

// A step that fails uses up its tick: the world never steps faster than the
// clock, however often the error comes.
TEST_F(GameLoopTest, AFailingStepUsesUpItsTick) {
    struct Failing : tobj {
        explicit Failing(int& calls) : calls(calls) {}
        void calc() override {
            ++calls;
            throw IoError("gone.lvl in levels", ioerr::FileNotFound);
        }
        int& calls;
    };
    int failed = 0;
    World->objects.AddLast(new Failing(failed));
    GiveLevel();
    for (int i = 0; i < 3; ++i) TickProc();
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_THROW(InGame(), IoError);
        EXPECT_EQ(PendingTicks.load(), 3 - pass);
        EXPECT_EQ(failed, pass);
        EXPECT_EQ(steps, pass);  // the object before the failing one stepped once per tick
    }
    InGame();  // no tick left: nothing steps, the frame is drawn
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(FrameCount, 1u);
}

// An error that is no file's fault says in which state it came: one that can
// be dropped is dropped and said, and memory that has run out ends the run.
TEST_F(GameLoopTest, ErrorsThatAreNoFilesFaultNameTheirState) {
    struct Throwing : tobj {
        explicit Throwing(bool memory) : memory(memory) {}
        void calc() override {
            if (memory) throw std::bad_alloc();
            throw std::logic_error("a broken rule");
        }
        bool memory;
    };
    GiveLevel();
    auto* thrower = new Throwing(false);
    World->objects.AddLast(thrower);
    TickProc();
    GameState = InGame;
    bool done = true;
    testing::internal::CaptureStderr();
    AppIdle(done);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("a broken rule (in the game state InGame)"), std::string::npos) << said;
    EXPECT_EQ(GameState, InGame);

    thrower->memory = true;
    TickProc();
    try {
        AppIdle(done);
        FAIL();
    } catch (const RunCannotGoOn& e) {
        EXPECT_STREQ(e.what(), "out of memory in the game state InGame");
    }
    ResetStateErrors();
}

// The new game's scroll position is half a screen left of and above the start
// position, kept inside the 32-bit range for one far out; the game then runs
// there like anywhere else: the hero, outside the map, tries every action and
// stays where it is, and the camera comes back to the level.
TEST_F(GameLoopTest, NewGameScrollsHalfAScreenBeforeTheStartEvenFarOut) {
    levels.Text("start.lvl", "map = 'm'\n");
    levels.Map("m", 20, 15);
    levels.Open();
    WriteStuff("graphics.stuff", {{"none.vsp", {}}});  // a graphics archive holds something
    StartLevel = "start";
    struct Case {
        int32_t x, y, scrollX, scrollY;
    } const cases[] = {
        {320, 240, 0, 0},
        {100, 50, -220, -190},
        {INT32_MAX, INT32_MIN, INT32_MAX - 320, INT32_MIN},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 240},
    };
    for (const Case& c : cases) {
        StartX = c.x;
        StartY = c.y;
        NewGame();
        EXPECT_EQ(ScrollX, c.scrollX) << c.x;
        EXPECT_EQ(ScrollY, c.scrollY) << c.y;
        const char* const keys[] = {"Right", "Down", "X", "Left", "Up", "Control", "Space", "J", "Z"};
        for (const char* key : keys) {
            platform::SetKey(*platform::KeyByName(key), true);
            for (int pass = 0; pass < 3; ++pass) {
                for (int i = 0; i < 4; ++i) TickProc();
                InGame();
            }
            platform::SetKey(*platform::KeyByName(key), false);
        }
        const tobj* hero = World->objects.FindKind(objkind::Player);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->x, c.x);
        EXPECT_EQ(hero->y, c.y);
        EXPECT_EQ(ScrollX, 0);
        EXPECT_EQ(ScrollY, 0);
        EXPECT_EQ(FlipCount, FrameCount);
    }
    World.reset();
    ItemList.reset();
}

TEST_F(GameLoopTest, CheatBufferKeepsTheLastTenCharacters) {
    TMainForm form;
    EXPECT_EQ(CheatBuffer, "lszesxtunu");
    for (char c : std::string("abcdefghijkl")) form.FormKeyPress(c);
    EXPECT_EQ(CheatBuffer, "cdefghijkl");
    form.FormKeyPress('\r');  // control characters count too
    EXPECT_EQ(CheatBuffer, "defghijkl\r");
}

} // namespace
