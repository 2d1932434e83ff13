// End-to-end runs of the real game for what a desktop player meets: keys from
// the settings file, F12 screenshots with their notice, and headless runs that
// leave the player's own folders alone.
#include "platform/video.h"
#include "support/scratch_dir.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// The player's folders point into a scratch folder for one test.
class PlayerFolders {
public:
    // Must be constructed before RunGame is called, so that the run sees the changed variables. An
    // unset variable is kept as nullopt, apart from one set to an empty string.
    PlayerFolders() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            setenv(name, (home_ / name).c_str(), 1);
        }
    }
    // Variables that did not exist before are removed, not left empty. This body runs before home_
    // is destroyed, so none of them still names the scratch folder when it goes.
    ~PlayerFolders() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // Every file the run left in them.
    std::vector<std::string> Files() const {
        // Counts regular files only; a folder the run created but left empty goes unnoticed.
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home_.Path()))
            if (e.is_regular_file()) files.push_back(e.path().string());
        return files;
    }

private:
    ScratchDir home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The temporary stream closes at the end of the statement, so the file is complete before a run
// reads it. An existing file is overwritten, which lets a test reuse one script name.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Into the game (the title, "New Game"), then a key of the script.
std::string IntoTheGameAnd(const std::string& key) {
    // The dump comes at 102, just after the key at 100, because it has to catch the action while
    // it is still going on.
    return "40 tap Return\n100 tap " + key + "\n102 dump game.json\n103 quit\n";
}

TEST(DesktopRun, TheSettingsFileCanPutTheJumpOnAnotherKey) {
    PlayerFolders folders;
    TestData data;
    data.Write();
    WriteFile(data / "keys.ini", "[keys]\njump = K\n");
    WriteFile(data / "k.txt", IntoTheGameAnd("K"));
    WriteFile(data / "j.txt", IntoTheGameAnd("J"));
    struct Case {
        const char* script;
        bool withSettings;
        bool jumps;
    };
    // The setting must move the jump, not add a second key: with it K jumps and J does not,
    // without it the reverse. The two cases that expect no jump keep the test from passing if both
    // keys worked.
    for (const Case& c : {Case{"k.txt", true, true}, Case{"j.txt", true, false}, Case{"j.txt", false, true},
                          Case{"k.txt", false, false}}) {
        const std::string out = data / "out";
        // Emptied for each case, so a game.json left by the one before cannot be read as this
        // one's result.
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        std::vector<std::string> args{"--headless", "--data", data.Folder(), "--seed", "1", "--input",
                                      data / c.script, "--shot-dir", out};
        if (c.withSettings) args.insert(args.end(), {"--config", data / "keys.ini"});
        std::string err;
        ASSERT_EQ(RunGame(args, &err), 0) << err;
        const std::string dump = ReadTextFile(out + "/game.json");
        // Without this check a run stuck in the menu would pass the cases that expect no jump,
        // since its dump has no tJump either.
        ASSERT_NE(dump.find("\"state\":\"InGame\""), std::string::npos) << dump;
        EXPECT_EQ(dump.find("\"action\":\"tJump\"") != std::string::npos, c.jumps)
            << c.script << (c.withSettings ? " with jump = K" : " with the defaults");
    }
    EXPECT_TRUE(folders.Files().empty()) << "a headless run touched the player's folders";
}

TEST(DesktopRun, F12SavesTheGamePictureAndSaysSo) {
    PlayerFolders folders;
    TestData data;
    data.Write();
    // The same run twice, with F12 and with F11 (which does nothing).
    std::unique_ptr<platform::Surface> after[2];
    std::string saved;
    for (int run = 0; run < 2; ++run) {
        const std::string out = data / ("out" + std::to_string(run));
        std::filesystem::create_directories(out);
        // Seed and timing are equal in both runs, so the two shots can be compared pixel by pixel.
        // The shot at 104 follows the key at 100 closely enough to find the notice still up.
        WriteFile(data / "s.txt", std::string("40 tap Return\n100 tap ") + (run == 0 ? "F12" : "F11") +
                                      "\n104 shot after.png\n105 quit\n");
        std::string err;
        ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "3", "--input", data / "s.txt",
                           "--shot-dir", out},
                          &err),
                  0)
            << err;
        after[run] = platform::LoadPng(out + "/after.png");
        ASSERT_TRUE(after[run]);
        for (const auto& e : std::filesystem::directory_iterator(out))
            if (e.path().filename().string().rfind("zot2-", 0) == 0) {
                // Both output folders are searched, so a screenshot made by the F11 run fails
                // here.
                EXPECT_EQ(run, 0) << "F11 saved a screenshot";
                saved = e.path().string();
            }
    }
    ASSERT_FALSE(saved.empty()) << "no screenshot in the shot folder";
    auto picture = platform::LoadPng(saved);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 640);
    EXPECT_EQ(picture->Height(), 480);
    // The notice is the only difference, at the bottom right; the picture saved has none.
    int inCorner = 0, elsewhere = 0, inPicture = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // A pixel that differs adds one to the counter of its region; the corner is x 200 to
            // 639 and y 440 to 479.
            const bool differs = after[0]->Row(y)[x] != after[1]->Row(y)[x];
            (y >= 440 && x >= 200 ? inCorner : elsewhere) += differs;
            // Compared with the F11 run, which never had a notice.
            if (y >= 440 && x >= 200) inPicture += picture->Row(y)[x] != after[1]->Row(y)[x];
        }
    EXPECT_GT(inCorner, 500);
    EXPECT_EQ(elsewhere, 0);
    // Some difference is allowed, as the saved picture dates from the key press and after.png from
    // slightly later. With 600 differing pixels in the corner, the saved picture may have at most
    // 59.
    EXPECT_LT(inPicture, inCorner / 10) << "the saved picture shows the notice";
    EXPECT_TRUE(folders.Files().empty());
}

} // namespace
