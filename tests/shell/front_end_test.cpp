// The menu, the help page and the ending, driven through the keys as a
// player would, on a small data folder.
#include "archive/stuff.h"
#include "graphics/display.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "platform/keymap.h"
#include "shell/front_end.h"
#include "shell/globals.h"
#include "support/shell_fixture.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FrontEndTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        data.Write();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(data.Folder());
        MainForm = &form;
        MenuItem = MenuSlide = MenuTick = 0;
        MenuUpMoving = MenuDownMoving = false;
        GameState = Menu;
    }
    void TearDown() override {
        MainForm = nullptr;
        TitleArchive.reset();
        platform::SetInputScript({});
        std::filesystem::current_path(previous);
        ShellTest::TearDown();
    }
    static void Key(const char* name, bool down) { platform::SetKey(*platform::KeyByName(name), down); }
    // Scripted key events, `after` ticks from now.
    static void Script(const std::string& lines) {
        platform::SetInputScript(platform::ParseInputScript(lines));
    }
    static std::string At(uint64_t after) { return std::to_string(platform::CurrentTick() + after); }
    static uint16_t ShownPixel() { return FrontBuffer.Surface->Row(100)[100]; }

    TestData data;
    TMainForm form;
    std::filesystem::path previous;
};

TEST_F(FrontEndTest, ShortPressOfDownSlidesTheCursorAWholeEntryOverEightFrames) {
    Key("Down", true);
    Menu();
    Key("Down", false);
    EXPECT_EQ(MenuSlide, 1);
    for (int frame = 2; frame <= 8; ++frame) Menu();
    EXPECT_EQ(MenuSlide, 8);
    EXPECT_EQ(MenuItem, 0);
    Menu();  // the ninth frame moves the selection
    EXPECT_EQ(MenuItem, 1);
    EXPECT_EQ(MenuSlide, 0);
    Menu();
    EXPECT_EQ(MenuItem, 1);  // nothing held: the cursor rests
    EXPECT_EQ(FlipCount, 10);
}

// A press let go before the menu read the keys counts once, as if it had
// been held in the next pass; a press of up to 200 ms slides the cursor one
// entry, and a key held on goes on after 300 ms (each frame here is a tick).
TEST_F(FrontEndTest, APressMovesTheSelectionOnceAndAHeldKeyGoesOnAfterAPause) {
    Key("Down", true);
    Key("Down", false);
    for (int frame = 0; frame < 30; ++frame) Menu();
    EXPECT_EQ(MenuItem, 1);
    EXPECT_EQ(MenuSlide, 0);

    auto hold = [](int frames) {
        Key("Down", true);
        for (int frame = 0; frame < frames; ++frame) Menu();
        Key("Down", false);
    };
    MenuItem = 0;
    hold(8);  // 200 ms
    for (int frame = 0; frame < 30; ++frame) Menu();
    EXPECT_EQ(MenuItem, 1) << "a press of 200 ms";

    MenuItem = 0;
    hold(12);  // the slide is over after 9 frames; the key waits for its repeat
    EXPECT_EQ(MenuItem, 1);
    EXPECT_EQ(MenuSlide, 0);
    MenuItem = 0;
    hold(13);  // 300 ms: it repeats
    EXPECT_EQ(MenuItem, 1);
    EXPECT_EQ(MenuSlide, 1);
    for (int frame = 0; frame < 30; ++frame) Menu();
    EXPECT_EQ(MenuItem, 2);

    MenuItem = 0;
    hold(40);  // a second: the cursor runs on to the end
    EXPECT_EQ(MenuItem, 3);
}

TEST_F(FrontEndTest, QuickPressesOfReturnLeaveTheHelpPageAndTurnTheEndingPages) {
    GameState = HelpWait;
    Script(At(5) + " down Return\n" + At(5) + " up Return\n");
    for (int pass = 0; pass < 20 && GameState == HelpWait; ++pass) {
        HelpWait();
        platform::Sleep(25);  // the game loop's pause: the events come in here
    }
    EXPECT_EQ(GameState, Menu);

    EndingStart();
    Script(At(5) + " down Return\n" + At(5) + " up Return\n");
    for (int pass = 0; pass < 20; ++pass) {
        EndingPages();
        platform::Sleep(25);
    }
    EXPECT_EQ(EndPage, 2) << "one page for one press";
}

TEST_F(FrontEndTest, CursorStopsAtTheEnds) {
    Key("Up", true);
    Menu();
    EXPECT_EQ(MenuSlide, 0);
    EXPECT_EQ(MenuItem, 0);
    Key("Up", false);
    MenuItem = 3;
    Key("Down", true);
    Menu();
    EXPECT_EQ(MenuSlide, 0);
    EXPECT_EQ(MenuItem, 3);
}

TEST_F(FrontEndTest, ResumeGameIsRefusedBeforeAGameAndAfterDeathWhileEscapeResumes) {
    MenuItem = 1;
    Key("Return", true);
    Menu();
    EXPECT_EQ(GameState, Menu);  // no game yet
    GameStarted = true;
    GameOver = true;
    Menu();
    EXPECT_EQ(GameState, Menu);  // the hero is dead
    Key("Return", false);
    EscReleased = true;
    Key("Escape", true);
    Menu();
    EXPECT_EQ(GameState, Resume);  // Escape does not look at GameOver
    GameOver = false;
    GameState = Menu;
    Key("Escape", false);
    Key("Return", true);
    Menu();
    EXPECT_EQ(GameState, InGame);  // Resume ran at once
}

TEST_F(FrontEndTest, EscapeActsOnlyAfterItWasSeenUp) {
    GameStarted = true;
    EscReleased = false;
    Key("Escape", true);
    Menu();
    EXPECT_EQ(GameState, Menu);
    Key("Escape", false);
    Menu();
    Key("Escape", true);
    Menu();
    EXPECT_EQ(GameState, Resume);
}

TEST_F(FrontEndTest, F5TogglesTheMusicOnEveryPassItIsHeld) {
    form.MusicOn = true;
    Key("F5", true);
    Menu();
    EXPECT_FALSE(form.MusicOn);
    Menu();  // still held: on again (no device here, so nothing plays)
    EXPECT_TRUE(form.MusicOn);
}

TEST_F(FrontEndTest, HelpWaitsForReleaseAndANewPressOfEnter) {
    MenuItem = 2;
    Key("Return", true);
    Menu();
    ASSERT_EQ(GameState, Help);
    // The Enter that chose the entry is let go 10 ticks later; the page waits.
    Script(At(10) + " up Return\n" + At(30) + " down Return\n" + At(40) + " up Return\n");
    Help();
    EXPECT_EQ(GameState, HelpWait);
    EXPECT_FALSE(Keys->Pressed(VK_RETURN));
    const uint16_t helpColour = ShownPixel();
    HelpWait();
    EXPECT_EQ(GameState, HelpWait);  // no new press yet
    while (!Keys->Pressed(VK_RETURN)) platform::WaitForInput();
    HelpWait();  // waits for the release, then back to the menu
    EXPECT_EQ(GameState, Menu);
    EXPECT_FALSE(Keys->Pressed(VK_RETURN));
    EXPECT_EQ(ShownPixel(), helpColour);  // the page stayed until the menu draws again
}

TEST_F(FrontEndTest, EveryEndingShowsAllFourPagesThenStartsANewGame) {
    for (int ending = 0; ending < 2; ++ending) {
        GameState = EndingStart;
        EndingStart();
        ASSERT_EQ(GameState, EndingPages);
        std::vector<uint16_t> shown{ShownPixel()};
        for (int press = 0; press < 4; ++press) {
            Script(At(1) + " tap Return\n");
            while (!Keys->Pressed(VK_RETURN)) platform::WaitForInput();
            EndingPages();
            if (GameState == EndingPages) shown.push_back(ShownPixel());
        }
        EXPECT_EQ(GameState, EndingDone) << "ending " << ending;
        ASSERT_EQ(shown.size(), 4u);
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "page " << i + 1;
        EndingDone();
        EXPECT_EQ(GameState, NewGame);
    }
}

TEST_F(FrontEndTest, TitleShowsThirtyTwoFramesThenTheMenu) {
    TitleStart();
    ASSERT_EQ(GameState, TitleFrames);
    int frames = 0;
    while (GameState == TitleFrames && frames < 40) {
        TitleFrames();
        ++frames;
    }
    EXPECT_EQ(frames, 33);  // 32 frames, then the call that loads the menu picture
    EXPECT_EQ(FlipCount, 32);
    EXPECT_EQ(GameState, MenuStart);
    EXPECT_FALSE(MenuBackground.Empty());
    EXPECT_TRUE(TitleSurface.Empty());
}

} // namespace
