// The archives the game runs on are checked whole when they are opened: what
// is no archive, holds nothing the game could draw, or places a member
// outside the file is said at once, naming the archive and the member.
#include "archive/game_archive.h"
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Stores v lowest byte first, overwriting four bytes that must already exist. Going through
// uint32_t makes the shifts of a negative v well defined: -5 is stored as FB FF FF FF.
void Poke32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Two members of 3 and 5 bytes; the second entry's size is at 12 + 40 + 32.
std::vector<uint8_t> TwoMembers() {
    ScratchDir dir;
    WriteStuff(dir / "a.stuff", {{"one.vsp", {1, 2, 3}}, {"two.vsp", {4, 5, 6, 7, 8}}});
    return platform::ReadWholeFile(dir / "a.stuff");
}
// The data starts after the 12-byte header and two 40-byte entries, at 92. So two.vsp lies at 95
// and ends at 100, which is also the end of the file.
constexpr size_t SecondSize = 12 + 40 + 32, SecondOffset = SecondSize + 4;

} // namespace

TEST(GameArchive, WhatIsNoUsableArchiveIsSaidNamingIt) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool needsMembers;
        std::string said;  // empty: it opens
    };
    const std::string outside = std::string(NotAnArchive) + ": the member two.vsp ";
    // Cutting to 12 bytes with a count of 0 leaves a bare header, which opens only when no members
    // are needed. Size 6 at 95 ends at 101, one byte past the file. INT32_MAX + 5 does not fit in
    // 32 bits, so a range check summing in int32_t could miss that offset.
    const Case cases[] = {
        {"whole", [](std::vector<uint8_t>&) {}, true, ""},
        {"signature", [](std::vector<uint8_t>& b) { b[0] = 's'; }, false, NotAnArchive},
        {"no members, needed", [](std::vector<uint8_t>& b) { b.resize(12), Poke32(b, 8, 0); }, true,
         std::string(NotAnArchive) + ": it holds no members"},
        {"no members, not needed", [](std::vector<uint8_t>& b) { b.resize(12), Poke32(b, 8, 0); }, false, ""},
        {"negative size", [](std::vector<uint8_t>& b) { Poke32(b, SecondSize, -5); }, false,
         outside + "(-5 bytes at " + std::to_string(12 + 80 + 3) + ") lies outside the file"},
        {"negative offset", [](std::vector<uint8_t>& b) { Poke32(b, SecondOffset, -1); }, false,
         outside + "(5 bytes at -1) lies outside the file"},
        {"past the end", [](std::vector<uint8_t>& b) { Poke32(b, SecondSize, 6); }, false,
         outside + "(6 bytes at " + std::to_string(12 + 80 + 3) + ") lies outside the file"},
        {"far past the end", [](std::vector<uint8_t>& b) { Poke32(b, SecondOffset, INT32_MAX); }, false,
         outside + "(5 bytes at " + std::to_string(INT32_MAX) + ") lies outside the file"},
    };
    ScratchDir dir;
    const std::string path = dir / "g.stuff";
    for (const Case& c : cases) {
        // Built anew for each case, because the damage is done in place.
        std::vector<uint8_t> bytes = TwoMembers();
        c.damage(bytes);
        platform::WriteWholeFile(path, bytes.data(), bytes.size());
        try {
            // A throw skips the next line. A case that should be refused therefore fails there if
            // it opens, and one that should open fails on its empty message.
            EXPECT_NE(OpenGameArchive(path, c.needsMembers), nullptr) << c.what;
            EXPECT_EQ(c.said, "") << c.what << " opened";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Place(), path) << c.what;
            EXPECT_EQ(e.Message(), c.said) << c.what;
        }
    }
}

TEST(GameArchive, AFileLargerThanAnyMemberCanReachIsNoArchive) {
    ScratchDir dir;
    const std::string path = dir / "huge.stuff";
    WriteStuff(path, {{"one.vsp", {1, 2, 3}}});
    // Growing the file keeps its signature and directory intact, so the length alone is wrong. The
    // cast comes first so that the 1 is added in the wide type.
    std::filesystem::resize_file(path, uintmax_t(MaxStuffFileSize) + 1);
    try {
        OpenGameArchive(path, true);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.what(), path + ": " + ioerr::TooLarge);
    }
}
