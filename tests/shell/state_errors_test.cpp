// Errors of the game states: an error that goes away is retried as it always
// was; one that keeps coming is shown after about a second and the game goes
// back to the menu; a game that cannot go on at all goes there at once.
#include "graphics/itemlist.h"
#include "platform/clock.h"
#include "platform/io_error.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "shell/state_errors.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

int calls = 0;
int failuresLeft = 0;  // the next passes that fail; negative: every pass fails

void FailingState() {
    ++calls;
    if (failuresLeft == 0) return;
    if (failuresLeft > 0) --failuresLeft;
    throw IoError("gone.lvl in maps_n_levels_n_junk.stuff", ioerr::FileNotFound);
}

class StateErrors : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        calls = 0;
        levels.Text("init.lvl", "");
        levels.Open();
        World = std::make_unique<tworld>();
        GameStarted = true;
    }
    // Runs the idle handler until the state changes or `limit` passes went by.
    void Idle(int limit) {
        const TGameState state = GameState;
        bool done = true;
        for (int i = 0; i < limit && GameState == state; ++i) AppIdle(done);
    }
    LevelFixture levels;
};

TEST_F(StateErrors, AnErrorThatGoesAwayIsRetriedAndTheStateStays) {
    failuresLeft = 2;
    GameState = FailingState;
    const uint64_t start = platform::NowMs();
    Idle(10);
    EXPECT_EQ(GameState, FailingState);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(StateIsFailing());
    EXPECT_NE(World, nullptr);
    EXPECT_TRUE(GameStarted);
    // Only the failing passes waited before the next try.
    EXPECT_EQ(platform::NowMs() - start, 2 * RetryPauseMs);
}

TEST_F(StateErrors, AnErrorThatKeepsComingIsShownAfterASecondAndTheGameEnds) {
    failuresLeft = -1;
    GameState = FailingState;
    const uint64_t start = platform::NowMs();
    Idle(100);
    EXPECT_EQ(GameState, MenuStart);
    // About a second of tries, a few of them, not one per pass of the loop.
    EXPECT_GE(platform::NowMs() - start, GiveUpAfterMs);
    EXPECT_LE(platform::NowMs() - start, GiveUpAfterMs + RetryPauseMs);
    EXPECT_EQ(calls, int(GiveUpAfterMs / RetryPauseMs) + 1);
    EXPECT_FALSE(GameStarted);
    EXPECT_EQ(World, nullptr);
    EXPECT_FALSE(StateIsFailing());
}

TEST_F(StateErrors, ErrorsThatComeAndGoNeverAddUpToAGiveUp) {
    GameState = FailingState;
    for (int round = 0; round < 10; ++round) {
        failuresLeft = 3;  // 600 ms of errors, then a clean pass
        Idle(4);
    }
    EXPECT_EQ(GameState, FailingState);
    EXPECT_TRUE(GameStarted);
}

TEST_F(StateErrors, AGameThatCannotGoOnIsShownAtOnce) {
    GameState = [] {
        ++calls;
        throw GameCannotGoOn("game.cfg in maps_n_levels_n_junk.stuff", "no start level");
    };
    Idle(1);
    EXPECT_EQ(GameState, MenuStart);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(GameStarted);
}

// The help page is no part of the game: when it cannot be shown, the menu
// comes back with the game still there to resume.
TEST_F(StateErrors, AFailingHelpPageKeepsTheGame) {
    GiveUpOnState(Help, "help.pcx in title.stuff: Read beyond end of file");
    EXPECT_EQ(GameState, MenuStart);
    EXPECT_TRUE(GameStarted);
    EXPECT_NE(World, nullptr);
}

// A new game whose start level cannot become current: no map line, an empty
// start level, a start level that is missing.
TEST_F(StateErrors, NewGameWithoutALevelCannotGoOn) {
    levels.Text("nomap.lvl", "music = 'x'\n");
    levels.Open();
    WriteStuff("graphics.stuff", {{"none.vsp", {}}});  // a graphics archive holds something
    struct Case {
        const char* start;
        const char* place;
        const char* message;
    } const cases[] = {
        {"nomap", "nomap.lvl in maps_n_levels_n_junk.stuff", "the level names no map"},
        {"", "game.cfg in maps_n_levels_n_junk.stuff", "no start level"},
        {"missing", "missing.lvl in maps_n_levels_n_junk.stuff", ioerr::FileNotFound},
    };
    for (const Case& c : cases) {
        StartLevel = c.start;
        try {
            NewGame();
            ADD_FAILURE() << c.start << ": the new game went on";
        } catch (const GameCannotGoOn& e) {
            EXPECT_EQ(e.Place(), c.place);
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_NE(GameState, InGame) << c.start;
    }
    World.reset();
    ItemList.reset();
}

} // namespace
