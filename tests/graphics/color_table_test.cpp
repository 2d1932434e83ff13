#include "graphics/display.h"
#include "support/scratch_dir.h"
#include "support/temp_dir.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

TEST(Colour, RGBTo16PacksFiveSixFive) {
    EXPECT_EQ(RGBTo16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(RGBTo16(8, 4, 8), 0x0821);
    EXPECT_EQ(RGBTo16(7, 3, 7), 0);
    EXPECT_EQ(RGBTo16(255, 0, 0), 0xF800);
    EXPECT_EQ(RGBTo16(0, 255, 0), 0x07E0);
}

TEST(Colour, TableIsBuiltCachedAndReadBack) {
    TempDir dir;
    auto first = LoadColorTable();
    EXPECT_EQ(((*first)[0xFFFF]), (TColorEntry{255, 255, 255, 0}));
    EXPECT_EQ(((*first)[0]), (TColorEntry{7, 3, 7, 0}));
    EXPECT_EQ(((*first)[0x0821]), (TColorEntry{15, 7, 15, 0}));
    EXPECT_EQ(((*first)[65536]), (TColorEntry{0, 0, 0, 0}));
    ASSERT_TRUE(platform::FileExists(ColorTableFile));
    EXPECT_EQ(platform::ReadWholeFile(ColorTableFile).size(), 0x40004u);

    // The second run reads the file: mark it so we can tell.
    {
        std::fstream f(ColorTableFile, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4 * 0x1234);
        f.put(char(99));
    }
    auto second = LoadColorTable();
    EXPECT_EQ((*second)[0x1234].r, 99);
}

TEST(Colour, ShortOrUnwritableCacheIsNoError) {
    TempDir dir;
    {
        std::ofstream f(ColorTableFile, std::ios::binary);
        f << "too short";
    }
    auto table = LoadColorTable();
    EXPECT_EQ(((*table)[0xFFFF]), (TColorEntry{255, 255, 255, 0}));
    // A folder where the cache should be: it cannot be written, the game goes on.
    platform::RemoveFile(ColorTableFile);
    std::filesystem::create_directory(ColorTableFile);
    auto again = LoadColorTable();
    EXPECT_EQ(((*again)[0]), (TColorEntry{7, 3, 7, 0}));
}

// A cache that is a link to a file elsewhere in the data folder is read
// through when it is a table, and otherwise replaced: never written through.
TEST(Colour, ALinkedCacheIsNeverWrittenThrough) {
    TempDir dir;
    { std::ofstream("elsewhere.txt") << "keep me"; }
    std::filesystem::create_symlink("elsewhere.txt", ColorTableFile);
    testing::internal::CaptureStderr();
    auto table = LoadColorTable();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(std::string(ColorTableFile) + ": not a colour table"),
              std::string::npos);
    EXPECT_EQ(((*table)[0xFFFF]), (TColorEntry{255, 255, 255, 0}));
    std::ifstream kept("elsewhere.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(ColorTableFile));
    EXPECT_EQ(platform::ReadWholeFile(ColorTableFile).size(), 0x40004u);
}

namespace {

// Runs `body` in a child process without the right to write into folders of
// others: root, who may write anywhere, becomes "nobody" there. The child's
// exit code comes back.
int AsOrdinaryUser(int (*body)(const std::string&, const std::string&), const std::string& a, const std::string& b) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body(a, b));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

} // namespace

// An installed game's data folder is read-only: the cache goes to the
// player's cache folder, and the next run reads it from there.
TEST(Colour, AReadOnlyDataFolderKeepsTheCacheInTheCacheFolder) {
    ScratchDir dir;
    const std::string data = dir / "data", cache = dir / "cache/zot2";
    std::filesystem::create_directories(data);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);  // the cache may be made below it
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const int code = AsOrdinaryUser(
        [](const std::string& dataDir, const std::string& cacheDir) {
            if (!platform::ChangeDirectory(dataDir)) return 2;
            auto table = LoadColorTable(cacheDir);
            return (*table)[0xFFFF] == TColorEntry{255, 255, 255, 0} ? 0 : 3;
        },
        data, cache);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(platform::FileExists(data + "/" + ColorTableFile));
    const std::string cached = cache + "/" + ColorTableFile;
    ASSERT_TRUE(platform::FileExists(cached));
    EXPECT_EQ(platform::ReadWholeFile(cached).size(), 0x40004u);

    // The next run finds it there (marked, to tell it from a new build).
    {
        std::fstream f(cached, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4 * 0x1234);
        f.put(char(99));
    }
    const std::string previous = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(data));
    auto table = LoadColorTable(cache);
    platform::ChangeDirectory(previous);
    EXPECT_EQ((*table)[0x1234].r, 99);
}
