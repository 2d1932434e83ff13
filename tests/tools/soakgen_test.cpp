// The soak's script generator: one script per seed, a script the game can
// play, ending where it was asked to, with every kind of play in it.
#include "platform/input_script.h"
#include "support/test_data.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace {

TEST(SoakGen, OneScriptPerSeedThatPlaysEveryPartOfTheGameAndEndsOnTime) {
    TestData data(false);
    data.AddText(data.levels, "init.lvl", "");
    data.AddText(data.levels, "town.lvl", "map = 'm'\n");
    data.AddText(data.levels, "cave.lvl", "map = 'm'\n");
    data.Write();
    const ToolResult a = RunTool("soakgen", {"--levels", data.Folder(), "7", "30000"});
    ASSERT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(RunTool("soakgen", {"--levels", data.Folder(), "7", "30000"}).output, a.output);
    EXPECT_NE(RunTool("soakgen", {"--levels", data.Folder(), "8", "30000"}).output, a.output);

    const std::vector<platform::ScriptEvent> events = platform::ParseInputScript(a.output);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().kind, platform::ScriptEvent::Kind::Quit);
    EXPECT_EQ(events.back().tick, 30000u);
    EXPECT_EQ(events[events.size() - 2].kind, platform::ScriptEvent::Kind::Dump);
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_LT(events[i].tick, 30000u);
        EXPECT_NE(events[i].kind, platform::ScriptEvent::Kind::Quit);
    }
    for (const char* part : {"level town ", "level cave ", "state MenuStart", "state EndingStart", "down Tab",
                             "down Shift", "down Control", "down Space", "type zzzzplivex", "down X"})
        EXPECT_NE(a.output.find(part), std::string::npos) << part;
    EXPECT_EQ(a.output.find("init"), std::string::npos);

    EXPECT_EQ(RunTool("soakgen", {"7"}).status, 2);
}

} // namespace
