/*
 * Feeds argument lists straight to ParseCommandLine and checks both outcomes: a filled result
 * carrying the parsed fields, or an empty one with the reason in the string passed by reference.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, OptionsAndWords) {
    std::string error;
    // A value may follow as the next word (--seed 42) or after an equals sign (--frames=10). The
    // bare -- ends the options, so --gamma lands in params, in order behind alpha and beta.
    auto cl = ParseCommandLine({"alpha", "--headless", "--seed", "42", "--window=3", "beta", "--frames=10",
                                "--data", "d", "--", "--gamma"},
                               error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->play);  // headless implies it
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_TRUE(cl->window);
    EXPECT_EQ(cl->windowScale, 3);
    EXPECT_EQ(cl->frames, 10u);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->params, (std::vector<std::string>{"alpha", "beta", "--gamma"}));
}

TEST(CommandLine, TheDisplayModeIsChosenOnlyWhenAnOptionSaysSo) {
    std::string error;
    auto plain = ParseCommandLine({"--config", "my.ini"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->config, "my.ini");
    EXPECT_FALSE(plain->displayChosen);  // the settings file chooses
    // Each option is parsed alone, so none can owe the flag to another.
    for (const char* option : {"--window", "--fullscreen", "--window=2"}) {
        auto chosen = ParseCommandLine({option}, error);
        ASSERT_TRUE(chosen) << error;
        EXPECT_TRUE(chosen->displayChosen) << option;
    }
}

TEST(CommandLine, RefusesWhatItCannotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The message need only occur somewhere in the error. A missing value and a non-numeric one
    // must be told apart.
    for (const Case& c : {Case{{"--seed"}, "--seed needs a value"}, Case{{"--seed", "x"}, "--seed needs a number"},
                          Case{{"--window=0"}, "--window=SCALE"}, Case{{"--play=1"}, "--play takes no value"},
                          Case{{"--what"}, "unknown option --what"}}) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
