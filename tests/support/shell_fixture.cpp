/*
 * Gives each test a known start: SetUp chooses the headless display and virtual clock, resets the
 * platform and the shell's globals, and only then opens the display. TearDown resets the globals
 * again, so nothing a test set reaches the next one.
 */
#include "support/shell_fixture.h"

#include "graphics/display.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "platform/video.h"
#include "shell/globals.h"
#include "shell/state_errors.h"
#include "world/world.h"

void ResetShellGlobals() {
    GameState = nullptr;
    PendingTicks = 0;
    World.reset();
    ViewX = ViewY = ScrollX = ScrollY = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
    CheatBuffer = "lszesxtunu";
    FrameCount = 0;
    EscReleased = false;
    GameStarted = false;
    GameOver = false;
    SoundReady = true;
    UseSoftwareFix = false;
    StartX = StartY = 0;
    StartLevel.clear();
    FlipCount = 0;
    ResetStateErrors();
}

void ShellTest::SetUp() {
    platform::DisplayOptions o;
    o.headless = true;
    platform::SetDisplayOptions(o);
    platform::UseVirtualClock(true);
    platform::ResetRunState();
    platform::SetInputScript({});
    platform::SetAutoQuit(false);
    ResetShellGlobals();
    // TearDown leaves Keys alone, so the first one made serves the later tests too.
    if (!Keys) Keys = std::make_unique<TKey>();
    ASSERT_TRUE(InitDisplay(640, 480, 16, 1, true));
}

void ShellTest::TearDown() {
    platform::StopTimer();
    // The world goes while the display is still open.
    World.reset();
    DoneDisplay();
    ResetShellGlobals();
    platform::ResetRunState();
}
