#include "platform/files.h"

#include <gtest/gtest.h>

using platform::DataPath;
using platform::IsPlainFileName;

TEST(Files, PlainFileNames) {
    for (const char* ok : {"game.cfg", "init.lvl", "a b.map", "x..y", ".hidden"}) EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x", "/etc/passwd", "..\\x", "tab\there"})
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
