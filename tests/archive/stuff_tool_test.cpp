/*
 * Runs the stuff command-line tool as a child process and judges it by its exit code, its printed
 * text and the files it leaves. One test packs a folder, lists the archive and extracts each
 * member again, comparing bytes; the other feeds it bad arguments and damaged archives. BuildStuff
 * makes the archives with names the tool has to refuse.
 */
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Result {
    int code = -1;
    std::string output; // stdout and stderr together
};

// Runs the stuff tool in folder dir with the given arguments (already quoted).
Result Stuff(const std::string& dir, const std::string& args) {
    // The tool runs inside dir, so relative paths in args resolve there. dir stands in single
    // quotes and must not contain one itself.
    const std::string cmd = "cd '" + dir + "' && '" ZOT_TOOLS_DIR "/stuff' " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    // The code stays -1, which no case expects.
    if (!p) return r;
    char buf[4096];
    size_t n;
    // The output is drained before pclose, because a child blocked on a full pipe would never
    // exit.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    const int status = pclose(p);
    // A child ended by a signal has no exit code and counts as -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

} // namespace

TEST(StuffTool, PackListAndExtractRoundTripAFolder) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "in");
    std::filesystem::create_directories(dir.Path() / "out");
    std::map<std::string, std::vector<uint8_t>> files{
        {"game.cfg", {'1', '\n', '2', '\n'}},
        {"empty.talk", {}},
        {"Name With Space.lvl", {'x'}},
        {"abcdefghijklmnopqrstuvwxyz012345", {0, 1, 2}}, // 32 bytes: fills the entry
    };
    // Larger than 65536 bytes, so a 16-bit length would not do. i * 131 repeats every 256 bytes,
    // and adding i / 256 makes neighbouring blocks differ, so a repeated or swapped block is
    // noticed.
    std::vector<uint8_t> big(70000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 131 + i / 256);
    files["hero.vsp"] = big;
    for (const auto& [name, bytes] : files)
        Write(dir / ("in/" + name), bytes);

    Result r = Stuff(dir.Path(), "pack a.stuff in");
    ASSERT_EQ(r.code, 0) << r.output;

    r = Stuff(dir.Path(), "list a.stuff");
    ASSERT_EQ(r.code, 0) << r.output;
    std::map<std::string, size_t> listed;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        // A listed line has the size in its first 10 characters and the name from column 23 to the
        // end, spaces included. The check keeps substr from throwing or giving an empty name.
        ASSERT_GT(line.size(), 23u) << line;
        listed[line.substr(23)] = std::stoul(line.substr(0, 10));
    }
    // Comes before the lookups below, because listed[name] adds a missing name with size 0, which
    // would pass for empty.talk.
    ASSERT_EQ(listed.size(), files.size()) << r.output;
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(listed[name], bytes.size()) << name;
        r = Stuff(dir.Path(), "extract a.stuff '" + name + "' out");
        ASSERT_EQ(r.code, 0) << name << ": " << r.output;
        EXPECT_EQ(platform::ReadWholeFile(dir / ("out/" + name)), bytes) << name;
    }

    // Without TO the member lands in the current folder, under its stored
    // name; an existing file is replaced.
    Write(dir / "game.cfg", std::vector<uint8_t>(100, 'z'));
    r = Stuff(dir.Path(), "extract a.stuff GAME.CFG");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(platform::ReadWholeFile(dir / "game.cfg"), files["game.cfg"]);
    // copy.bin is not a folder, so it becomes the name of the new file; "out" above was a folder
    // and received the member under its own name.
    r = Stuff(dir.Path(), "extract a.stuff hero.vsp copy.bin");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(platform::ReadWholeFile(dir / "copy.bin"), big);
}

TEST(StuffTool, RefusesBadInputWithAMessage) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "sub");
    Write(dir / "evil.stuff", BuildStuff({{"../escape", {1}}, {"sub\\x", {2}}, {"ok", {3}}}));
    std::vector<uint8_t> cut = BuildStuff({{"a", std::vector<uint8_t>(10, 1)}, {"b", {2}}});
    // Two entries need 12 + 80 = 92 bytes, so 40 cuts the directory short while the signature
    // stays whole.
    cut.resize(40);
    Write(dir / "cut.stuff", cut);
    // Longer than the 12-byte header, so it is refused for its signature and not for being too
    // short.
    Write(dir / "plain.txt", std::vector<uint8_t>(20, 'h'));
    std::filesystem::create_directories(dir.Path() / "other");
    // Differs from plain.txt only in case. Lookups ignore case, so packing both would leave one of
    // them out of reach.
    Write(dir / "other/plain.TXT", {});
    Write(dir / "abcdefghijklmnopqrstuvwxyz0123456", {}); // 33 bytes

    struct Case {
        const char* args;
        // 2 means the command line was not understood, 1 that the command was understood but
        // failed.
        int code;
        const char* says;
    } cases[] = {
        {"", 2, "usage"},
        {"list", 2, "usage"},
        {"frobnicate a b", 2, "usage"},
        {"list missing.stuff", 1, "File not found"},
        {"list plain.txt", 1, "not a .stuff archive"},
        {"list cut.stuff", 1, "Read beyond end of file"},
        {"extract evil.stuff nothing", 1, "no member \"nothing\""},
        {"extract evil.stuff ../escape", 1, "refusing"},
        {"extract evil.stuff ../ESCAPE sub", 1, "refusing"},
        {"extract evil.stuff 'sub\\x'", 1, "refusing"},
        {"pack new.stuff plain.txt missing.txt", 1, "File not found"},
        {"pack new.stuff plain.txt other", 1, "already packed"},
        {"pack new.stuff abcdefghijklmnopqrstuvwxyz0123456", 1, "longer than 32"},
    };
    for (const Case& c : cases) {
        const Result r = Stuff(dir.Path(), c.args);
        EXPECT_EQ(r.code, c.code) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
    // The message alone is not enough: nothing may have been written above the folder or in sub,
    // and a failed pack must leave no archive.
    EXPECT_FALSE(platform::FileExists((dir.Path().parent_path() / "escape").string()));
    EXPECT_FALSE(platform::FileExists(dir / "sub/escape"));
    EXPECT_FALSE(platform::FileExists(dir / "new.stuff"));
}
