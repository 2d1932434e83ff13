/*
 * Checks how file names are judged and how files are found and read. Names are first tested as
 * text alone, with the reason for a refusal, and data paths come back with forward slashes. The
 * later tests put real files and folders into a scratch folder and read them through the platform
 * calls: letter case does not hide a file, and a read that cannot be done throws an IoError
 * carrying the path and the message.
 */
#include "platform/files.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using platform::DataPath;
using platform::IsPlainFileName;

TEST(Files, PlainFileNamesAndWhyOthersAreRefused) {
    // These sit just outside the refusals: "x..y" holds two dots but is not the folder "..",
    // "console.mid" only begins like a device, and com10 and lpt0 are not among the numbered
    // devices.
    for (const char* ok : {"game.cfg", "init.lvl", "a b.map", "x..y", ".hidden", "console.mid", "com10", "lpt0.mid"}) {
        EXPECT_TRUE(IsPlainFileName(ok)) << ok;
        EXPECT_EQ(platform::WhyNotPlain(ok), "") << ok;
    }
    // Some names break more than one rule, so the table also fixes which reason is given: "c:\x"
    // is told of its colon and "a/../b" of its "..", though both have a separator too. Device
    // names count in either case, and an extension or a blank before it does not hide them, as in
    // "nul.tar.gz" and "prn .txt".
    const std::pair<const char*, const char*> refused[] = {
        {"", "it is empty"},
        {".", "it names a folder"},
        {"..", "it names a folder"},
        {"a/b", "it has a path separator"},
        {"a\\b", "it has a path separator"},
        {"c:x", "it has a drive colon"},
        {"c:\\x", "it has a drive colon"},
        {"/etc/passwd", "it is an absolute path"},
        {"\\share\\x", "it is an absolute path"},
        {"..\\x", "it climbs out of its folder with \"..\""},
        {"a/../b", "it climbs out of its folder with \"..\""},
        {"tab\there", "it has a control character"},
        {"con", "it names a device"},
        {"CON.mid", "it names a device"},
        {"nul.tar.gz", "it names a device"},
        {"prn .txt", "it names a device"},
        {"com1.lvl", "it names a device"},
        {"LPT9", "it names a device"},
        {"conout$", "it names a device"},
    };
    for (const auto& [name, why] : refused) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
        EXPECT_EQ(platform::WhyNotPlain(name), why) << name;
    }
    EXPECT_EQ(platform::RefusedName("/etc/x.Tiles"),
              "the name is refused: it is an absolute path, not a plain name inside the data folder");
}

TEST(Files, DataPathsMapBackslashAndRefuseEscapes) {
    EXPECT_EQ(DataPath("music\\zot1.mid"), "music/zot1.mid");
    EXPECT_EQ(DataPath("Monsters/a.mst"), "Monsters/a.mst");
    EXPECT_FALSE(DataPath("music\\..\\..\\x.mid"));
    EXPECT_FALSE(DataPath("\\abs"));
    EXPECT_FALSE(DataPath("c:\\x"));
    // The trailing backslash leaves no file name after the folder.
    EXPECT_FALSE(DataPath("music\\"));
}

#include "support/bad_file.h"
#include "support/scratch_dir.h"

#include <unistd.h>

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
    // Here the folder is found despite its case but holds no such file; in the next check the
    // folder itself is missing.
    EXPECT_FALSE(platform::FileExists(base + "music/zot2.mid"));
    EXPECT_THROW(platform::ReadWholeFile(base + "nothing/zot1.mid"), IoError);
}

// Whatever stands where a file should be is named and said for what it is
// before anything is allocated for it; a pipe is not waited on.
TEST(Files, WhatIsNoFileIsSaidBeforeAnythingIsRead) {
    using platform::PathKind;
    ScratchDir dir;
    // Root may read a file whatever its permission bits, so as root the unreadable case expects a
    // path that fails with ELOOP, too many symbolic links.
    const bool root = geteuid() == 0;
    const struct Case {
        BadFile kind;
        PathKind seen;
        std::string message;  // empty: read whole, and empty
    } cases[] = {
        {BadFile::Folder, PathKind::Folder, ioerr::IsAFolder},
        {BadFile::Pipe, PathKind::Other, ioerr::NotAFile},
        {BadFile::Empty, PathKind::File, ""},
        {BadFile::Unreadable, root ? PathKind::Other : PathKind::File,
         root ? ioerr::Code(ELOOP) + " (" + std::strerror(ELOOP) + ")" : ioerr::AccessDenied},
        {BadFile::Absurd, PathKind::File, ioerr::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BadFileName(c.kind));
        const std::string path = dir / BadFileName(c.kind);
        MakeBadFile(path, c.kind);
        EXPECT_EQ(platform::KindOfPath(path), c.seen);
        // Both ways out are checked. A read that returns must give no bytes and belong to the case
        // with the empty message, so a bad file that reads without throwing fails on the second
        // check.
        try {
            EXPECT_TRUE(platform::ReadWholeFile(path).empty());
            EXPECT_EQ(c.message, "");
        } catch (const IoError& e) {
            EXPECT_EQ(e.Place(), path);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(platform::KindOfPath(dir / "nothing"), PathKind::Missing);
}

TEST(Files, AReaderSetsTheLargestFileItTakes) {
    ScratchDir dir;
    { std::ofstream(dir / "four") << "four"; }
    // The limit is inclusive: four bytes pass with a limit of 4 and throw with 3.
    EXPECT_EQ(platform::ReadWholeFile(dir / "four", 4).size(), 4u);
    try {
        platform::ReadWholeFile(dir / "four", 3);
        // Without this, a read that returned would skip the handler and the test would pass.
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.what(), dir / "four" + ": " + ioerr::TooLarge);
    }
}
