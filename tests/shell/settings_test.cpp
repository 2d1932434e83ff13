// The settings file: what it holds, what it says about lines it cannot use,
// and how a run finds it.
#include "platform/keymap.h"
#include "shell/run_settings.h"
#include "shell/settings.h"
#include "support/scratch_dir.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using platform::GameControl;

// Settings are followed from text to use: SettingsText writes them, ParseSettings reads them and
// lists the lines it cannot use, LoadSettingsFile does this for a file, and ApplySettings brings
// the result into a command line. The first tests work on strings alone. The later ones use
// scratch folders, and the last also changes an environment variable and the key bindings, which
// it must put back for tests that run after it in the same process.
const std::vector<int>& Keys(const TSettings& s, GameControl c) { return s.keys[static_cast<size_t>(c)]; }
// The result is dereferenced at once, so the name must be one that KeyByName knows.
int Key(const char* name) { return *platform::KeyByName(name); }

TEST(Settings, WhatIsWrittenIsReadBackTheSame) {
    TSettings s;
    s.fullScreen = false;
    s.scale = 3;
    s.music = false;
    s.continueAfterDeath = false;
    // Two keys for one control check that a list survives the round trip. Vectors compare in
    // order, so the order of the keys counts too.
    s.keys[size_t(GameControl::Jump)] = {Key("K"), Key("Space")};
    s.keys[size_t(GameControl::Screenshot)] = {Key("F11")};
    std::vector<TSettingsProblem> problems;
    const TSettings back = ParseSettings(SettingsText(s), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(back.fullScreen);
    EXPECT_EQ(back.scale, 3);
    EXPECT_FALSE(back.music);
    // Music was switched off and effects were left on, so a mix-up of the two sound settings would
    // show here.
    EXPECT_TRUE(back.soundEffects);
    EXPECT_FALSE(back.continueAfterDeath);
    EXPECT_EQ(back.keys, s.keys);

    // The defaults, written, are the design's keys and full screen.
    const TSettings defaults = ParseSettings(SettingsText(TSettings{}), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(defaults.fullScreen);
    EXPECT_TRUE(defaults.continueAfterDeath);
    EXPECT_EQ(defaults.keys, platform::DefaultKeyBindings());
    EXPECT_EQ(Keys(defaults, GameControl::Inventory), std::vector<int>{Key("Tab")});
}

// The literals join into one text whose lines count from 1, so adding or removing a line shifts
// the numbers expected below.
TEST(Settings, LinesThatCannotBeUsedAreReportedWithTheirNumberAndIgnored) {
    const char* text =
        "# comment\n"
        "mode = window\n"            // 2: before any section
        "[display]\n"
        "mode = window\n"
        "scale = 12\n"               // 5
        "size = 2\n"                 // 6
        "[sound]\n"
        "music = maybe\n"            // 8
        "effects = off\n"
        "[keys]\n"
        "jump = K\n"
        "attack = Control Hyper\n"   // 12
        "dance = D\n"                // 13
        "item =\n"                   // 14
        "just words\n"               // 15
        "[extras]\n"                 // 16
        "anything = at all\n"
        "[game]\n"
        "after_death = retry\n"      // 19
        "after_death = new_game\n";
    std::vector<TSettingsProblem> problems;
    const TSettings s = ParseSettings(text, problems);
    std::vector<int> lines;
    for (const TSettingsProblem& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 5, 6, 8, 12, 13, 14, 15, 16, 19}));
    EXPECT_NE(problems[4].message.find("Hyper"), std::string::npos) << problems[4].message;
    // What was good still counts; the bad lines left the defaults.
    EXPECT_FALSE(s.fullScreen);
    // A scale of 12 is dropped and not cut down to the nearest allowed value, so the default 0
    // stays.
    EXPECT_EQ(s.scale, 0);
    EXPECT_TRUE(s.music);
    EXPECT_FALSE(s.soundEffects);
    EXPECT_FALSE(s.continueAfterDeath);
    EXPECT_EQ(Keys(s, GameControl::Jump), std::vector<int>{Key("K")});
    // The line named Control but not RControl, so both being here shows that the default stayed
    // whole and the good half of the line was not taken.
    EXPECT_EQ(Keys(s, GameControl::Attack), (std::vector<int>{Key("Control"), Key("RControl")}));
    // An empty value does not unbind the control; its default key stays.
    EXPECT_EQ(Keys(s, GameControl::Item), std::vector<int>{Key("Z")});
}

TEST(Settings, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    std::vector<TSettingsProblem> problems;
    const TSettings s = ParseSettings("\xEF\xBB\xBF[display]\nmode = window\n", problems);
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    // Window mode is taken only if [display] was recognised, since a mode line before any section
    // is ignored.
    EXPECT_FALSE(s.fullScreen);
    // Anywhere else the same bytes are no section name.
    ParseSettings("[display]\n\xEF\xBB\xBF[sound]\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
}

TEST(Settings, AMissingFileIsWrittenWithTheDefaultsAndABadOneIsReportedByLine) {
    ScratchDir dir;
    // Neither folder exists yet, so the load has to make both before it can write the file.
    const std::string path = dir / "deep/er/settings.ini";
    const TSettings first = LoadSettingsFile(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadTextFile(path), SettingsText(TSettings{}));
    EXPECT_EQ(first.keys, platform::DefaultKeyBindings());

    {
        // The inner block closes the stream, which puts the text on disk before the file is loaded
        // again.
        std::ofstream out(path);
        out << "[keys]\njump = K\nrun = Nokey\n";
    }
    testing::internal::CaptureStderr();
    const TSettings second = LoadSettingsFile(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Keys(second, GameControl::Jump), std::vector<int>{Key("K")});
    EXPECT_NE(said.find(path + ":3: unknown key \"Nokey\""), std::string::npos) << said;
}

TEST(Settings, HeadlessRunsReadNoFileAndTheCommandLineWins) {
    ScratchDir home;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. An empty optional
    // means the variable was not set at all, which differs from set but empty.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    {
        std::string error;
        TCommandLine cl = *ParseCommandLine({"--headless"}, error);
        ApplySettings(cl);
        EXPECT_FALSE(std::filesystem::exists(home / "zot2")) << "a headless run touched the settings";
        EXPECT_FALSE(cl.window);
    }
    {
        std::ofstream out(home / "mine.ini");
        out << "[display]\nmode = window\nscale = 2\n";
    }
    std::string error;
    // Naming a file with --config makes even a headless run read it.
    TCommandLine fromFile = *ParseCommandLine({"--headless", "--config", home / "mine.ini"}, error);
    ApplySettings(fromFile);
    EXPECT_TRUE(fromFile.window);
    EXPECT_EQ(fromFile.windowScale, 2);
    TCommandLine overridden = *ParseCommandLine({"--fullscreen", "--config", home / "mine.ini"}, error);
    ApplySettings(overridden);
    EXPECT_FALSE(overridden.window);
    // The checks above are all EXPECT, so a failed one still reaches these lines and the
    // environment is restored.
    if (saved) setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    platform::SetKeyBindings(platform::DefaultKeyBindings());
}

} // namespace
