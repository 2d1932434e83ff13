#include "platform/files.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

using platform::DataPath;
using platform::IsPlainFileName;

TEST(Files, PlainFileNames) {
    for (const char* ok : {"game.cfg", "init.lvl", "a b.map", "x..y", ".hidden", "console.mid", "com10", "lpt0.mid", "nully"})
        EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x", "/etc/passwd", "..\\x", "tab\there", "con", "CON.mid",
                            "nul.tar.gz", "Aux", "prn .txt", "com1.lvl", "LPT9", "conout$"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(Files, DataPathsMapBackslashAndRefuseEscapes) {
    EXPECT_EQ(DataPath("music\\zot1.mid"), "music/zot1.mid");
    EXPECT_EQ(DataPath("Monsters/a.mst"), "Monsters/a.mst");
    EXPECT_FALSE(DataPath("music\\..\\..\\x.mid"));
    EXPECT_FALSE(DataPath("\\abs"));
    EXPECT_FALSE(DataPath("c:\\x"));
    EXPECT_FALSE(DataPath("music\\"));
}

#include "support/scratch_dir.h"

#include <fstream>

TEST(Files, ReadsFindFilesWhateverTheCaseOfTheirNames) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "Music");
    { std::ofstream(dir / "Music/Zot1.MID") << "tune"; }
    { std::ofstream(dir / "bland.tiles") << "lower"; }
    { std::ofstream(dir / "Bland.Tiles") << "exact"; }
    const std::string base = dir.Path().string() + "/";
    EXPECT_TRUE(platform::FileExists(base + "music/zot1.mid"));
    auto bytes = platform::ReadWholeFile(base + "MUSIC/zot1.mid");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "tune");
    // The exact name wins when it exists.
    bytes = platform::ReadWholeFile(base + "Bland.Tiles");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "exact");
    EXPECT_FALSE(platform::FileExists(base + "music/zot2.mid"));
    EXPECT_THROW(platform::ReadWholeFile(base + "nothing/zot1.mid"), IoError);
}
