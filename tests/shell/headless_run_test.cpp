// End-to-end runs of the real game binary on a small data folder.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The title shows 32 frames, so a limit of 10 stops the run inside it: the dump must name
// TitleFrames and count 10 flips.
TEST(HeadlessRun, FramesLimitEndsTheRunAndTheDumpNamesTheState) {
    TestData data;
    data.Write();
    std::string err;
    int code = RunGame({"--headless", "--data", data.Folder(), "--frames", "10", "--dump-state", data / "s.json"}, &err);
    EXPECT_EQ(code, 0) << err;
    std::string dump = ReadTextFile(data / "s.json");
    EXPECT_NE(dump.find("\"state\":\"TitleFrames\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"flipCount\":10"), std::string::npos) << dump;
}

TEST(HeadlessRun, SameScriptAndSeedGiveIdenticalDumpsAndScreenshots) {
    TestData data;
    data.Write();
    const std::string script = data / "path.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before the game opens
        // it. The title is over at about tick 33: the shot at 20 shows it, the one at 80 shows the
        // menu. Down at 60 and Up at 90 bring the cursor back to the first entry, so Return at 110
        // starts a new game.
        std::ofstream out(script);
        out << "# title, menu, new game\n20 shot title.png\n60 tap Down\n80 shot menu.png\n"
               "90 tap Up\n110 tap Return\n150 shot game.png\n151 dump game.json\n152 quit\n";
    }
    std::string dumps[2], shots[2];
    for (int run = 0; run < 2; ++run) {
        // A folder for each run keeps files of the first from standing in for files the second
        // failed to write.
        const std::string dir = data / ("run" + std::to_string(run));
        std::filesystem::create_directories(dir);
        std::string err;
        int code = RunGame({"--headless", "--data", data.Folder(), "--seed", "7", "--input", script, "--shot-dir",
                            dir, "--", "hello"},
                           &err);
        ASSERT_EQ(code, 0) << err;
        dumps[run] = ReadTextFile(dir + "/game.json");
        shots[run] = ReadTextFile(dir + "/menu.png") + ReadTextFile(dir + "/game.png") + ReadTextFile(dir + "/title.png");
    }
    // Two runs that failed alike would also compare equal, so first make sure that the game was
    // reached and pictures were written.
    EXPECT_NE(dumps[0].find("\"state\":\"InGame\""), std::string::npos) << dumps[0];
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(shots[0], shots[1]);
}

TEST(HeadlessRun, ScriptWithoutQuitEndsAfterAGracePeriod) {
    TestData data;
    data.Write();
    {
        std::ofstream out(data / "s.txt");
        // Neither a quit nor a frame limit follows, so the run has to end by itself after this
        // last event.
        out << "5 tap Return\n";
    }
    EXPECT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", data / "s.txt"}), 0);
}

TEST(HeadlessRun, HelpAndBadOptions) {
    std::string err;
    EXPECT_EQ(RunGame({"--help"}), 0);
    // A bad command line gives 2, unlike the 1 of a run that cannot open its window or find its
    // archive.
    EXPECT_EQ(RunGame({"--frames"}, &err), 2);
    EXPECT_NE(err.find("--frames needs a value"), std::string::npos) << err;
    EXPECT_EQ(RunGame({"--bogus"}, &err), 2);
}

TEST(HeadlessRun, AWindowedRunWithNoDisplayEndsAndSaysWhy) {
    // Where no display can be reached the only video drivers left draw into
    // memory: the game must not run there unseen, with and without the
    // start-up dialog.
    TestData data;
    data.Write();
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. The null pointer
    // itself is still needed below to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string err[2];
    const int code[2] = {RunGame({"--data", data.Folder(), "--window=1", "--seed", "1"}, &err[0]),
                         RunGame({"--data", data.Folder(), "--play", "--window=1"}, &err[1])};
    // Put back before the checks, since games started by later tests of this process would inherit
    // the changed driver.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(code[i], 1) << err[i];
        EXPECT_NE(err[i].find("zot2: cannot open a window: no display could be opened"), std::string::npos)
            << err[i];
    }
}

TEST(HeadlessRun, MissingArchiveIsReportedAndTheRunStillEnds) {
    ScratchDir empty;
    std::string err;
    int code = RunGame({"--headless", "--data", empty.Path().string()}, &err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("File not found"), std::string::npos) << err;
}

} // namespace

namespace {

// The colour of a presented pixel, read back from a screenshot.
struct Rgb {
    int r, g, b;
};

TEST(HeadlessRun, MenuPathThroughHelpToANewGame) {
    TestData data;
    data.Write();
    const std::string script = data / "path.txt";
    {
        std::ofstream out(script);
        // A slide takes nine frames, so taps 20 ticks apart each move one whole entry: Down at 40
        // and 60 goes from entry 0 to 2, the help page. Return at 120 leaves it with the cursor
        // still on 2, and Up at 140 and 160 goes back to 0 for the new game.
        out << "24 shot title.png\n40 tap Down\n50 shot sliding.png\n60 tap Down\n75 shot menu.png\n80 tap Return\n"
               "90 shot help.png\n120 tap Return\n140 tap Up\n160 tap Up\n180 tap Return\n220 dump game.json\n"
               "221 quit\n";
    }
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", script, "--shot-dir", data.Folder()}, &err),
              0)
        << err;
    const std::string dump = ReadTextFile(data / "game.json");
    EXPECT_NE(dump.find("\"state\":\"InGame\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"gameStarted\":true"), std::string::npos) << dump;
    for (const char* shot : {"title.png", "sliding.png", "menu.png", "help.png"})
        EXPECT_GT(ReadTextFile(data / shot).size(), 100u) << shot;
    // The help page and the menu are different pictures.
    EXPECT_TRUE(ReadTextFile(data / "help.png") != ReadTextFile(data / "menu.png"));
}

} // namespace

namespace {

TEST(HeadlessRun, StateCommandReachesTheEndingWhosePagesLeadToANewGame) {
    TestData data;
    data.Write();
    {
        std::ofstream out(data / "s.txt");
        // The command comes after the title is over, and the dump at 60 is taken before the first
        // tap can turn a page.
        out << "50 state EndingStart\n60 dump ending.json\n";
        // Taps fall at ticks 70, 90, 110 and 130. Three turn to pages two, three and four; the
        // last leaves the ending, and the new game has until 160 to start.
        for (int i = 0; i < 4; ++i) out << 70 + 20 * i << " tap Return\n";
        out << "160 dump after.json\n161 quit\n";
    }
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", data / "s.txt", "--shot-dir", data.Folder()},
                      &err),
              0)
        << err;
    EXPECT_NE(ReadTextFile(data / "ending.json").find("\"state\":\"EndingPages\""), std::string::npos);
    EXPECT_NE(ReadTextFile(data / "after.json").find("\"state\":\"InGame\""), std::string::npos)
        << ReadTextFile(data / "after.json");
}

} // namespace

namespace {

// A state that needs what its usual way in prepares (a game, the title
// archive) is refused without it, instead of running on nothing.
TEST(HeadlessRun, StateCommandRefusesStatesThatHaveNothingToRunOn) {
    TestData data;
    data.Write();
    for (const char* state : {"InGame", "Resume", "EndingPages", "TitleFrames"}) {
        {
            std::ofstream out(data / "s.txt");
            // By tick 40 the title has passed and no game was started, so each of the four states
            // lacks what it needs.
            out << "40 state MenuStart\n45 state " << state << "\n50 tap Return\n70 dump s.json\n71 quit\n";
        }
        // Fresh for each state, so a message from an earlier pass cannot satisfy the check.
        std::string err;
        EXPECT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", data / "s.txt", "--shot-dir",
                           data.Folder()},
                          &err),
                  0)
            << state << ": " << err;
        // A refusal does not fail the run: the script goes on to its quit with code 0, and the
        // message alone tells that the state was refused.
        EXPECT_NE(err.find(std::string("cannot go to ") + state), std::string::npos) << err;
    }
}

} // namespace
