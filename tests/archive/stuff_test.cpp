/*
 * Checks the archive format from both sides: BuildStuff and WriteStuff produce the bytes, and
 * tStuff opens them, finds members by name and reads or extracts them. Most tests build an archive
 * in memory, sometimes damage chosen bytes, write it into a scratch folder and open it from there.
 * A tStuff holds a current member and a position within it, which FindMember sets and SeekMember
 * and MemberRead move, so the order of those calls matters.
 */
#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Each call overwrites the same test.stuff in dir. The result is null when the signature is wrong;
// other failures come out as IoError.
std::unique_ptr<tStuff> OpenBytes(const ScratchDir& dir, const std::vector<uint8_t>& bytes) {
    const std::string path = dir / "test.stuff";
    platform::WriteWholeFile(path, bytes.data(), bytes.size());
    return tStuff::Open(path);
}

void Poke32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Turns an IoError into its text so that a test can compare the whole message. When f does not
// throw, the answer is "no error", which matches no expected message; other exception types pass
// through.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const IoError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(Stuff, WriterLaysOutSignatureDirectoryAndMembers) {
    // One member of two bytes with a five-character name: 54 bytes in all.
    const std::vector<uint8_t> b = BuildStuff({{"hello", {0xAB, 0xCD}}});
    // 12 bytes of header (signature and count), one 40-byte entry and 2 bytes of data make 54.
    ASSERT_EQ(b.size(), 54u);
    EXPECT_EQ(std::memcmp(b.data(), "Stuffs32", 8), 0);
    const std::vector<uint8_t> count{1, 0, 0, 0};
    EXPECT_TRUE(std::equal(count.begin(), count.end(), b.begin() + 8));
    EXPECT_EQ(std::memcmp(b.data() + 12, "hello", 5), 0);
    // The name field is 32 bytes, from 12 to 43, and what the name leaves over must be zero.
    for (int i = 17; i < 44; ++i)
        EXPECT_EQ(b[i], 0) << i;
    // Size 2 at 44, offset 52 at 48, both little-endian, then the data at 52. Offsets count from
    // the start of the file, not from the end of the directory.
    const std::vector<uint8_t> sizeAndOffset{2, 0, 0, 0, 52, 0, 0, 0, 0xAB, 0xCD};
    EXPECT_TRUE(std::equal(sizeAndOffset.begin(), sizeAndOffset.end(), b.begin() + 44));

    // A name must fit the 32-byte field, must not be empty and must hold no zero byte, since zeros
    // pad the field. The explicit length 3 keeps the zero inside the string, which would otherwise
    // end at "a".
    EXPECT_THROW(BuildStuff({{std::string(33, 'x'), {}}}), std::invalid_argument);
    EXPECT_THROW(BuildStuff({{"", {}}}), std::invalid_argument);
    EXPECT_THROW(BuildStuff({{std::string("a\0b", 3), {}}}), std::invalid_argument);
}

TEST(Stuff, RoundTripsMembers) {
    ScratchDir dir;
    // The empty member has to come back as present with no bytes, unlike a missing name, which
    // gives no value at all.
    std::vector<StuffMember> members{{"game.cfg", Bytes("100\n200\nstart\n\n")},
                                     {"empty.lvl", {}},
                                     {"Big.vsp", std::vector<uint8_t>(5000, 7)}};
    WriteStuff(dir / "a.stuff", members);
    auto stuff = tStuff::Open(dir / "a.stuff");
    ASSERT_TRUE(stuff);
    EXPECT_EQ(stuff->FileName(), dir / "a.stuff");
    ASSERT_EQ(stuff->Count(), 3);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(stuff->Entries()[i].NameString(), members[i].name);
        EXPECT_EQ(stuff->ReadMember(members[i].name), members[i].data) << members[i].name;
    }
    EXPECT_FALSE(stuff->ReadMember("missing"));
}

TEST(Stuff, LookupIgnoresOnlyTheCaseOfAsciiLetters) {
    ScratchDir dir;
    // Fills the name field completely, so no zero follows it and the reader has to stop at 32
    // bytes.
    const std::string full32 = "abcdefghijklmnopqrstuvwxyz012345";
    // The first two names differ in case alone, so any spelling finds the first of them and
    // "second" is never returned. 0xC9 and 0xE9 are one accented letter in two cases in Latin-1;
    // they must stay distinct because only ASCII letters are folded.
    auto stuff = OpenBytes(dir, BuildStuff({{"game.cfg", Bytes("first")},
                                            {"GAME.CFG", Bytes("second")},
                                            {full32, Bytes("full")},
                                            {"\xC9t\xC9.wav", Bytes("accent")}}));
    ASSERT_TRUE(stuff);
    struct Case {
        const char* name;
        const char* found; // nullptr: no such member
    } cases[] = {
        {"game.cfg", "first"},
        {"GAME.CFG", "first"},
        {"GaMe.CfG", "first"},
        {"game.cfg ", nullptr},
        {" game.cfg", nullptr},
        {"game", nullptr},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "full"},
        {"abcdefghijklmnopqrstuvwxyz01234", nullptr},
        {"\xC9t\xC9.wav", "accent"},
        {"\xE9t\xE9.wav", nullptr},
    };
    for (const Case& c : cases) {
        auto data = stuff->ReadMember(c.name);
        if (c.found) {
            ASSERT_TRUE(data) << c.name;
            EXPECT_EQ(*data, Bytes(c.found)) << c.name;
        } else {
            EXPECT_FALSE(data) << c.name;
        }
    }
}

TEST(Stuff, PositionsAreRelativeToTheCurrentMemberAndSurviveAFailedLookup) {
    ScratchDir dir;
    auto stuff = OpenBytes(dir, BuildStuff({{"one", Bytes("abcd")}, {"two", Bytes("xyz")}}));
    ASSERT_TRUE(stuff);
    ASSERT_TRUE(stuff->FindMember("two"));
    EXPECT_EQ(stuff->MemberPos(), 0);
    char buf[4] = {};
    stuff->MemberRead(buf, 2);
    EXPECT_EQ(std::string(buf, 2), "xy");
    EXPECT_EQ(stuff->MemberPos(), 2);
    EXPECT_FALSE(stuff->MemberEnd());

    // A failed lookup leaves "two" current at position 2, so the next read still yields its last
    // byte.
    EXPECT_FALSE(stuff->FindMember("three"));
    EXPECT_EQ(stuff->MemberSize(), 3);
    EXPECT_EQ(stuff->MemberPos(), 2);
    stuff->MemberRead(buf, 1);
    EXPECT_EQ(buf[0], 'z');
    EXPECT_TRUE(stuff->MemberEnd());
    stuff->SeekMember(1);
    stuff->MemberRead(buf, 1);
    EXPECT_EQ(buf[0], 'y');

    // Reads do not stop at the member's end: "one" is followed by "two".
    ASSERT_TRUE(stuff->FindMember("ONE"));
    // Position 2 plus 4 bytes is 6, beyond the 4 bytes of "one", so MemberEnd must also hold past
    // the end and not just exactly at it.
    stuff->SeekMember(2);
    stuff->MemberRead(buf, 4);
    EXPECT_EQ(std::string(buf, 4), "cdxy");
    EXPECT_TRUE(stuff->MemberEnd());
}

TEST(Stuff, SignatureMustMatchExactly) {
    ScratchDir dir;
    std::vector<uint8_t> b = BuildStuff({{"a", Bytes("x")}});
    b[0] = 's'; // "stuffs32"
    EXPECT_EQ(OpenBytes(dir, b), nullptr);
    // An archive with no members is valid here: it opens with a count of 0, and lookups simply
    // fail.
    auto empty = OpenBytes(dir, BuildStuff({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_FALSE(empty->FindMember("a"));
    // Errors name the file they happened in.
    EXPECT_EQ(Message([&] { tStuff::Open(dir / "nothing.stuff"); }), dir / "nothing.stuff" + ": File not found");
}

TEST(Stuff, BadCountsSizesAndOffsetsReadBeyondEnd) {
    ScratchDir dir;
    // The directory ends at 92, "a" takes 92 to 94 and "b" 95 to 96, so the file is 97 bytes long.
    // The size of "a" is stored at 44 and its offset at 48.
    const std::vector<uint8_t> good = BuildStuff({{"a", Bytes("abc")}, {"b", Bytes("de")}});
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        // Damage to the signature, count or directory length is noticed by Open. A bad size or
        // offset in an entry is not, and shows up when that member is used.
        bool failsAtOpen;
    } cases[] = {
        {"cut inside the directory", [](auto& b) { b.resize(30); }, true},
        {"cut inside the signature", [](auto& b) { b.resize(5); }, true},
        {"huge count", [](auto& b) { Poke32(b, 8, 0x7FFFFFFF); }, true},
        {"negative count", [](auto& b) { Poke32(b, 8, -1); }, true},
        {"member cut short", [](auto& b) { b.pop_back(); }, false},
        {"huge member size", [](auto& b) { Poke32(b, 12 + 32, 0x7FFFFFFF); }, false},
        {"negative member size", [](auto& b) { Poke32(b, 12 + 32, -5); }, false},
        {"offset past the end", [](auto& b) { Poke32(b, 12 + 36, 0x40000000); }, false},
        {"negative offset", [](auto& b) { Poke32(b, 12 + 36, -100); }, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.damage(b);
        const std::string path = dir / "bad.stuff";
        platform::WriteWholeFile(path, b.data(), b.size());
        if (c.failsAtOpen) {
            EXPECT_EQ(Message([&] { tStuff::Open(path); }), path + ": " + ioerr::ReadBeyondEnd) << c.what;
            continue;
        }
        auto stuff = tStuff::Open(path);
        ASSERT_TRUE(stuff) << c.what;
        // Dropping the last byte harms "b", which is stored last; the other cases that open have
        // the entry of "a" changed.
        const std::string name = c.what == std::string("member cut short") ? "b" : "a";
        // The member and its archive are named.
        const std::string beyond = name + " in " + path + ": " + ioerr::ReadBeyondEnd;
        EXPECT_EQ(Message([&] { stuff->ReadMember(name); }), beyond) << c.what;
        EXPECT_EQ(Message([&] { stuff->ExtractMember(name, dir / "out"); }), beyond) << c.what;
        // The failure has to come before the output file is created, so that no partial file is
        // left behind.
        EXPECT_FALSE(platform::FileExists(dir / "out")) << c.what;
        ASSERT_TRUE(stuff->FindMember(name));
        char buf[8];
        // Reads are bounded by the file, not by the member's size. With "a" at 92, 8 bytes would
        // end at 100, past the 97 there are, so this fails even where only the size was changed.
        EXPECT_EQ(Message([&] { stuff->MemberRead(buf, 8); }), beyond) << c.what;
    }
}

TEST(Stuff, ExtractCreatesOrReplacesTheFile) {
    ScratchDir dir;
    auto stuff = OpenBytes(dir, BuildStuff({{"init.lvl", Bytes("short")}, {"zero", {}}}));
    ASSERT_TRUE(stuff);
    const std::string out = dir / "init.lvl";
    // Longer than the 5 bytes of the member, so any tail of the old file left in place would show.
    const std::string longer = "a much longer old file";
    platform::WriteWholeFile(out, longer.data(), longer.size());
    EXPECT_TRUE(stuff->ExtractMember("INIT.LVL", out));
    EXPECT_EQ(platform::ReadWholeFile(out), Bytes("short"));

    // An empty member still creates a file, while an absent one returns false and creates none.
    EXPECT_TRUE(stuff->ExtractMember("zero", dir / "zero"));
    ASSERT_TRUE(platform::FileExists(dir / "zero"));
    EXPECT_TRUE(platform::ReadWholeFile(dir / "zero").empty());

    EXPECT_FALSE(stuff->ExtractMember("absent", dir / "absent"));
    EXPECT_FALSE(platform::FileExists(dir / "absent"));
}
