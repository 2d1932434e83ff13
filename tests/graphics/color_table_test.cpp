#include "graphics/display.h"
#include "support/temp_dir.h"

#include "platform/files.h"

#include <gtest/gtest.h>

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
