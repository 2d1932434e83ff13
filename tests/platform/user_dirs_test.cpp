/*
 * Checks which config, data, cache and pictures folders the platform layer reports, and that it
 * can create a folder with its parents. The folder lookups are steered through environment
 * variables, so a test declares an Env, sets its variables there and then asks the platform
 * functions, whose answers follow a change made between two calls. Env puts the variables back in
 * its destructor, which also runs when an assertion ends the test early. Files and folders are
 * made in a ScratchDir, with XDG_CONFIG_HOME pointing into it where user-dirs.dirs is read.
 */
#include "platform/user_dirs.h"
#include "support/bad_file.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets environment variables for one test and puts them back afterwards.
class Env {
public:
    // A null value unsets the variable. The old state is recorded before the change, so one name
    // may be set repeatedly in a test.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copied into a string because setenv may invalidate the pointer getenv returned; nullopt
        // keeps "was unset" apart from "was empty".
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Env() {
        // Newest first matters when a name was set twice: HOME goes back to "/home/tav" and then
        // to its value from before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST(UserDirs, FollowTheXdgVariablesAndFallBackBelowHome) {
    Env env;
    env.Set("HOME", "/home/tav");
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("XDG_DATA_HOME", "/data/tav");
    env.Set("XDG_CACHE_HOME", "relative/is/ignored");
    EXPECT_EQ(platform::UserConfigDir(), "/home/tav/.config/zot2");
    EXPECT_EQ(platform::UserDataDir(), "/data/tav/zot2");
    EXPECT_EQ(platform::UserCacheDir(), "/home/tav/.cache/zot2");
    // Config now has neither variable to build on, while data still has its absolute XDG path.
    env.Set("HOME", nullptr);
    EXPECT_FALSE(platform::UserConfigDir());
    EXPECT_EQ(platform::UserDataDir(), "/data/tav/zot2");
}

TEST(UserDirs, PicturesFolderComesFromTheUserDirsFile) {
    ScratchDir dir;
    Env env;
    const std::string config = dir.Path().string();
    env.Set("HOME", "/home/tav");
    env.Set("XDG_CONFIG_HOME", config.c_str());
    EXPECT_FALSE(platform::UserPicturesDir());  // no file
    struct Case {
        const char* line;
        std::optional<std::string> expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/tav/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", std::nullopt},  // home itself means none
        {"XDG_PICTURES_DIR=\"pics\"", std::nullopt},
    };
    // The stream is a temporary, so the file is flushed and closed before the lookup reads it.
    for (const Case& c : cases) {
        { std::ofstream(dir / "user-dirs.dirs") << "# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n" << c.line << "\n"; }
        EXPECT_EQ(platform::UserPicturesDir(), c.expected) << c.line;
    }
}

// Anything but a file of that name means no pictures folder, said, and is
// never waited on.
TEST(UserDirs, AUserDirsFileThatIsNoFileGivesNoPicturesFolder) {
    for (BadFile kind : AllBadFiles) {
        ScratchDir dir;
        Env env;
        env.Set("HOME", "/home/tav");
        env.Set("XDG_CONFIG_HOME", dir.Path().string().c_str());
        MakeBadFile(dir / "user-dirs.dirs", kind);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::UserPicturesDir()) << BadFileName(kind);
        const std::string said = testing::internal::GetCapturedStderr();
        // An empty file gives no folder either, but needs no message.
        if (kind != BadFile::Empty) {
            EXPECT_NE(said.find(dir / "user-dirs.dirs"), std::string::npos) << said;
        }
    }
}

TEST(UserDirs, EnsureFolderMakesParentsAndFailsOnAFile) {
    ScratchDir dir;
    EXPECT_TRUE(platform::EnsureFolder((dir.Path() / "a/b/c").string()));
    { std::ofstream(dir / "file") << "x"; }
    EXPECT_FALSE(platform::EnsureFolder((dir.Path() / "file/sub").string()));
}
