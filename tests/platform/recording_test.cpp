// What a recording keeps of the passes between ticks, and how a replay makes
// them again: the "passes" lines, events placed at a pass of their tick, and
// the recorded clock that stays in each tick for as many passes as it had.
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using platform::ScriptEvent;

int ticksCalled = 0;
void CountTick() { ++ticksCalled; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetRunState();
        platform::ResetClock();
        platform::UseVirtualClock(true);
        ticksCalled = 0;
    }
    void TearDown() override {
        platform::StopTimer();
        platform::SetInputScript({});
        platform::UseVirtualClock(true);
        platform::ResetRunState();
    }
};

} // namespace

TEST_F(RecordingTest, PassesLinesNameEveryTickThatHadOtherThanOnePass) {
    struct Case {
        std::vector<uint32_t> passes;
        std::vector<std::string> lines;
    };
    std::string forty = "0 passes";
    for (int i = 0; i < 40; ++i) forty += " 2";
    const Case cases[] = {
        {{1, 1, 1}, {}},
        {{2, 1, 2, 1, 1, 1, 1, 3}, {"0 passes 2 1 2", "7 passes 3"}},  // four ones end a line
        {{1, 0, 0, 1, 1, 1, 2}, {"1 passes 0 0 1 1 1 2"}},             // three do not
        {std::vector<uint32_t>(50, 2), {forty, "40 passes 2 2 2 2 2 2 2 2 2 2"}},  // forty at most
    };
    for (const Case& c : cases) EXPECT_EQ(platform::PassesLines(c.passes), c.lines);
}

TEST_F(RecordingTest, ParsesPassesPlacesFocusAndAudio) {
    const auto events = platform::ParseInputScript("0 passes 2 1 3\n0 audio on\n1:2 down Left\n2 focus off\n"
                                                    "2:1 tap Left\n5 passes 0 4\n");
    using K = ScriptEvent::Kind;
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, K::Passes);
    EXPECT_EQ(events[0].passes, (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_EQ(events[1].kind, K::Audio);
    EXPECT_EQ(events[2].kind, K::Down);
    EXPECT_EQ(events[2].tick, 1u);
    EXPECT_EQ(events[2].pass, 2u);
    EXPECT_EQ(events[3].kind, K::Focus);
    EXPECT_EQ(events[3].text, "off");
    EXPECT_EQ(events[4].kind, K::Down);
    EXPECT_EQ(events[4].pass, 1u);
    // The tap's release comes at the start of the next tick.
    EXPECT_EQ(events[5].kind, K::Up);
    EXPECT_EQ(events[5].tick, 3u);
    EXPECT_EQ(events[5].pass, 0u);
    EXPECT_EQ(events[6].kind, K::Passes);

    platform::SetInputScript(events);
    EXPECT_TRUE(platform::ScriptRecordsPasses());
    EXPECT_EQ(platform::ScriptAudio(), true);
    const std::vector<uint32_t> perTick = {2, 1, 3, 1, 1, 0, 4, 1};
    for (uint64_t tick = 0; tick < perTick.size(); ++tick)
        EXPECT_EQ(platform::ScriptPassesInTick(tick), perTick[tick]) << tick;

    for (const char* bad :
         {"5:2 passes 1", "5 passes", "5 passes 1 x", "5 passes 1 1\n6 passes 2", "5 focus maybe", "5 audio",
          "5:1 quit\n5 quit", "5:1234567 quit", "5: quit", ":1 quit", "0 keys dance D", "0 keys jump Hyper",
          "0 keys jump", "0 keeping maybe", "0 pad 1 2"})
        EXPECT_THROW(platform::ParseInputScript(bad), std::runtime_error) << bad;
}

// A run that made these passes in its ticks is recorded; replayed on the
// recorded clock, every pass falls in the tick it fell in, every tick is
// called once, and a key that came at a later pass of a tick comes there.
TEST_F(RecordingTest, ARecordedRunsPassesFallInTheirTicksWhenReplayed) {
    // Tick 0 had the start and one pass more; tick 2 was passed over in a
    // long sleep; tick 4 had four passes (frames faster than ticks); tick 6
    // one, as a headless frame.
    const std::vector<uint64_t> passTicks = {0, 0, 1, 3, 3, 4, 4, 4, 4, 5, 6, 7, 7};
    const uint32_t keyPass = 7;  // Left went down at the third pass of tick 4
    const std::string path = testing::TempDir() + "passes_record.txt";
    platform::StartRecording(path, 9);
    for (size_t i = 1; i < passTicks.size(); ++i) platform::RecordPass(passTicks[i]);
    platform::FinishRecording();
    std::string text = ReadFile(path);
    ASSERT_NE(text.find("0 passes 2 1 0 2 4 1 1 2\n"), std::string::npos) << text;
    // The clock of this test stood still while it recorded: the end it
    // recorded at tick 0 is no part of the run.
    text.replace(text.find("0 quit\n"), 7, "");
    text += "4:2 down Left\n7:1 up Left\n";

    platform::SetInputScript(platform::ParseInputScript(text));
    platform::SetClockMode(platform::ClockMode::Recorded);
    platform::StartTimer(CountTick, platform::TickMs);
    const uint8_t left = platform::vk::Left;
    for (size_t i = 1; i < passTicks.size(); ++i) {
        if (i % 3 == 0) platform::Sleep(75);
        else if (i % 3 == 1) platform::WaitForInput();
        else platform::AdvanceClockForFrame();
        platform::PumpEvents();
        EXPECT_EQ(platform::CurrentTick(), passTicks[i]) << "pass " << i;
        EXPECT_EQ(ticksCalled, static_cast<int>(passTicks[i])) << "pass " << i;
        EXPECT_EQ(platform::VirtualKeyDown(left), i >= keyPass && i < passTicks.size() - 1) << "pass " << i;
    }
}

// A controller's changes are recorded as "pad" lines; a script with them
// stands in for the controller, which reads as the lines say from their pass.
TEST_F(RecordingTest, PadLinesStandInForTheController) {
    using platform::GamepadState;
    const GamepadState states[] = {{}, {true, 0, 65535, 0x81}, {true, 32767, 32767, 0}};
    for (const GamepadState& s : states) {
        const std::string text = platform::GamepadStateText(s);
        EXPECT_EQ(platform::ParseGamepadState(text), s) << text;
    }
    for (const char* bad : {"", "1 2", "1 2 3 4", "65536 0 0", "0 0 65536", "-1 0 0", "x 0 0"})
        EXPECT_FALSE(platform::ParseGamepadState(bad)) << bad;
    EXPECT_THROW(platform::ParseInputScript("3 pad 1 2"), std::runtime_error);

    platform::SetInputScript(platform::ParseInputScript("3:1 pad 0 32767 1\n5 pad none\n"));
    const std::vector<std::pair<uint64_t, bool>> heldAt = {{1, false}, {2, false}, {3, false}, {3, true},
                                                           {4, true},  {5, false}, {6, false}};
    for (const auto& [tick, pushed] : heldAt) {
        if (tick == platform::CurrentTick()) platform::Sleep(0);  // a second pass in the tick
        else platform::AdvanceClockForFrame();
        platform::PumpEvents();
        const platform::GamepadState pad = platform::ReadGamepad();
        EXPECT_EQ(pad.present && pad.x == 0 && pad.buttons == 1, pushed) << "tick " << tick;
    }
}

// A recording names the keys its run's settings moved and its command-line
// words; the replay takes them up.
TEST_F(RecordingTest, TheRunsKeysAndWordsAreRecorded) {
    using platform::GameControl;
    platform::KeyBindings moved = platform::DefaultKeyBindings();
    moved[size_t(GameControl::Jump)] = {*platform::KeyByName("K"), *platform::KeyByName("Space")};
    platform::SetKeyBindings(moved);
    const std::string path = testing::TempDir() + "keys_record.txt";
    platform::StartRecording(path, 9, {"alpha", "two words"});
    platform::FinishRecording();
    platform::SetKeyBindings(platform::DefaultKeyBindings());
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("0 keys jump K Space\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("keys attack"), std::string::npos) << "a control's own keys go unsaid";

    platform::SetInputScript(platform::ParseInputScript(text));
    EXPECT_EQ(platform::ScriptKeyBindings(), moved);
    EXPECT_EQ(platform::ScriptWords(), (std::vector<std::string>{"alpha", "two words"}));
    platform::SetInputScript({});
    EXPECT_FALSE(platform::ScriptKeyBindings());
}
