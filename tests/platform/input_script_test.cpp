/*
 * Drives the input script from text to key state. Script text is parsed into events ordered by
 * tick, the events are installed, and each frame of the virtual clock moves one tick on and plays
 * what is due. A pilot callback can queue further events while the clock runs, and those are
 * recorded like the rest. Script, clock, pilot and character handler are shared by the whole
 * process, so the tests count ticks from the current one and clear what they installed.
 */
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using platform::ScriptEvent;

// Eight commands give nine events, because a tap becomes a press and a release one tick later. The
// release of the tap at tick 3 therefore lands at tick 4, after the shot of tick 3 and before the
// typing of tick 5. Comment and blank lines give nothing. In "type" followed by two blanks and a
// carriage return, the first blank ends the command word, the second is the text, and the line
// ending is dropped.
TEST(InputScript, ParsesCommandsAndSplitsTaps) {
    auto events = platform::ParseInputScript("# comment\n0 seed 12\n\n3 tap Return\n3 shot a.png\n"
                                             "5 type hello world\n5 type  \r\n6 down left\n8 dump s.json\n"
                                             "9 quit\n");
    const int ret = *platform::KeyByName("Return");
    const int left = *platform::KeyByName("Left");
    using K = ScriptEvent::Kind;
    struct Want {
        uint64_t tick;
        K kind;
        int key;
        const char* text;
    };
    // A key of -1 marks an event whose key is not compared.
    const Want want[] = {{0, K::Seed, -1, "12"},      {3, K::Down, ret, ""}, {3, K::Shot, -1, "a.png"},
                         {4, K::Up, ret, ""},         {5, K::Type, -1, "hello world"},
                         {5, K::Type, -1, " "},  // a typed blank, as a recording writes it
                         {6, K::Down, left, ""},      {8, K::Dump, -1, "s.json"}, {9, K::Quit, -1, ""}};
    // Must stop the test on a mismatch, since the loop indexes want by the number of events.
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].tick, want[i].tick) << i;
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        if (want[i].key >= 0) {
            EXPECT_EQ(events[i].key, want[i].key) << i;
        }
        EXPECT_EQ(events[i].text, want[i].text) << i;
    }
}

TEST(InputScript, PlaysKeysAsTheVirtualClockReachesThem) {
    platform::ResetRunState();
    platform::UseVirtualClock(true);
    const uint64_t start = platform::CurrentTick();
    // The tap goes down at start + 2 and up at start + 3; nothing else is due until the quit at
    // start + 40.
    const std::string text = std::to_string(start + 2) + " tap Space\n" + std::to_string(start + 40) + " quit\n";
    platform::SetInputScript(platform::ParseInputScript(text));
    const uint8_t space = platform::vk::Space;
    EXPECT_FALSE(platform::VirtualKeyDown(space));
    platform::AdvanceClockForFrame();
    platform::AdvanceClockForFrame();
    EXPECT_TRUE(platform::VirtualKeyDown(space));
    EXPECT_EQ(platform::LastScanCode(), 0x39);
    EXPECT_TRUE(platform::LastScanWasMake());
    platform::AdvanceClockForFrame();
    EXPECT_FALSE(platform::VirtualKeyDown(space));
    EXPECT_FALSE(platform::LastScanWasMake());
    EXPECT_EQ(platform::LastScanCode(), 0x39);  // still names the released key
    // A loop waiting for a key jumps to the next scripted event, then stops.
    EXPECT_THROW(while (true) platform::WaitForInput(), platform::ShutdownRequest);
    // The clock stood at start + 3, so the wait jumped the empty ticks in between, and the quit
    // event threw the ShutdownRequest that ends the endless loop.
    EXPECT_EQ(platform::CurrentTick(), start + 40);
    platform::SetInputScript({});
    platform::ResetRunState();
}

namespace {
// The ticks the pilot was asked at, in order. Its size also tells PressSpaceOnce whether this is
// the first call, so it must be cleared before a run.
std::vector<uint64_t> pilotTicks;
void PressSpaceOnce(uint64_t tick) {
    pilotTicks.push_back(tick);
    if (pilotTicks.size() != 1) return;
    const int space = *platform::KeyByName("Space");
    // The release is listed ahead of the press, so the events have to be played by tick and not in
    // the order given. Asked at start + 1, this holds Space from start + 1 until start + 3.
    platform::QueueInputEvents({{.tick = tick + 2, .kind = ScriptEvent::Kind::Up, .key = space},
                                {.tick = tick, .kind = ScriptEvent::Kind::Down, .key = space}});
}
} // namespace

TEST(InputScript, APilotIsAskedOncePerTickAndItsPressesPlayAndAreRecorded) {
    platform::ResetRunState();
    platform::UseVirtualClock(true);
    const uint64_t start = platform::CurrentTick();
    pilotTicks.clear();
    const std::string record = testing::TempDir() + "pilot_record.txt";
    platform::StartRecording(record, 5);
    // Return goes down on the very tick the pilot's Space comes up, so both sources have to play
    // in one tick.
    platform::SetInputScript(platform::ParseInputScript(std::to_string(start + 3) + " tap Return\n"));
    platform::SetPilot(PressSpaceOnce);
    const uint8_t space = platform::vk::Space;
    platform::AdvanceClockForFrame();
    EXPECT_TRUE(platform::VirtualKeyDown(space));  // queued for the tick it was asked at
    platform::PlayDueScriptEvents();               // the same tick again: the pilot is not asked twice
    platform::AdvanceClockForFrame();
    EXPECT_TRUE(platform::VirtualKeyDown(space));
    platform::AdvanceClockForFrame();
    EXPECT_FALSE(platform::VirtualKeyDown(space));
    EXPECT_TRUE(platform::VirtualKeyDown(platform::vk::Return));  // the script's own events still play
    EXPECT_EQ(pilotTicks, (std::vector<uint64_t>{start + 1, start + 2, start + 3}));
    platform::SetPilot(nullptr);
    // The recording has to be finished before the file is read back below.
    platform::FinishRecording();
    std::ifstream in(record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(std::to_string(start + 1) + " down Space"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(start + 3) + " up Space"), std::string::npos) << text;
    platform::SetInputScript({});
    platform::ResetRunState();
}

TEST(InputScript, Errors) {
    // In turn: a tick that is no number, an unknown key, an unknown command, a picture path
    // leading out of its folder, ticks that run backwards, and a seed that is no number.
    for (const char* bad : {"x tap Return", "5 tap Nokey", "5 jump", "5 shot ../x.png", "9 quit\n5 quit",
                            "5 seed abc"}) {
        EXPECT_THROW(platform::ParseInputScript(bad), std::runtime_error) << bad;
    }
}

// A real press of Return or Escape also types its control character into the
// game window (and Control with a letter types Control-letter); text commands
// cannot carry those characters, so a scripted or recorded press must type
// them, or a replay would not be the run it recorded.
TEST(InputScript, ScriptedPressesTypeTheControlCharactersOfTheirKeys) {
    // Static, so that the lambda can reach it without a capture; it outlives the test, hence the
    // clear.
    static std::string typed;
    typed.clear();
    platform::ResetRunState();
    platform::UseVirtualClock(true);
    platform::SetCharHandler([](char c) { typed.push_back(c); });
    const uint64_t t = platform::CurrentTick() + 1;
    std::string text;
    // Steps of two ticks leave room for the release of a tap, one tick after its press, before the
    // next line plays.
    uint64_t tick = t;
    for (const char* line : {" tap Return", " type ab", " tap Escape", " down Control", " tap X", " up Control",
                             " tap X", " tap Space"})
        text += std::to_string(tick += 2) + line + "\n";
    platform::SetInputScript(platform::ParseInputScript(text));
    // The eight lines end at 17 ticks from now, with the last release at 18, so forty frames play
    // them all. X under Control gives character 24, the \x18 below; the later X and the Space add
    // nothing.
    for (int i = 0; i < 40; ++i) {
        platform::AdvanceClockForFrame();
        platform::PumpEvents();
    }
    // Plain characters come only from text commands.
    EXPECT_EQ(typed, std::string("\rab\x1b\x18"));
    platform::SetCharHandler(nullptr);
    platform::SetInputScript({});
    platform::ResetRunState();
}
