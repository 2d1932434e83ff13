// Broken data folders: each ends with a message that names the broken file
// (stderr when headless) within a bounded time, instead of a frozen picture.
// A broken game goes back to the menu, marked not started; a broken way to
// the menu (title, menu picture) or start-up ends the run with exit code 1.
#include "platform/files.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

void PrintTo(const struct BrokenCase& c, std::ostream* out);

void SetMember(std::vector<StuffMember>& archive, const std::string& name, std::vector<uint8_t> bytes) {
    for (StuffMember& m : archive)
        if (m.name == name) {
            m.data = std::move(bytes);
            return;
        }
    archive.push_back({name, std::move(bytes)});
}

void SetText(std::vector<StuffMember>& archive, const std::string& name, const std::string& text) {
    SetMember(archive, name, {text.begin(), text.end()});
}

void RemoveMember(std::vector<StuffMember>& archive, const std::string& name) {
    std::erase_if(archive, [&](const StuffMember& m) { return m.name == name; });
}

void Le32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A frame set whose first frame claims 4000 x 4000 pixels and holds four bytes.
std::vector<uint8_t> AbsurdVsp() {
    std::vector<uint8_t> v = {'V', 'S', 'P', 0x10};
    Le32(v, 4000);
    Le32(v, 4000);
    v.insert(v.end(), 4, 0x11);
    return v;
}

// A map that claims 60000 x 60000 cells and holds one row.
std::vector<uint8_t> AbsurdMap() {
    std::vector<uint8_t> v = {'M', 'a', 'p', 'p', 0x60, 0xEA, 0x60, 0xEA};
    v.insert(v.end(), 40, 1);
    return v;
}

// An archive whose directory claims a million entries.
void WriteAbsurdArchive(const std::string& path) {
    std::vector<uint8_t> v = {'S', 't', 'u', 'f', 'f', 's', '3', '2'};
    Le32(v, 1000000);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
}

// The written archive at `path` with its bytes changed by `damage`.
void Rewrite(const std::string& path, const std::function<void(std::vector<uint8_t>&)>& damage) {
    std::vector<uint8_t> bytes = platform::ReadWholeFile(path);
    damage(bytes);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every entry of a written archive's directory claims a size the file cannot hold.
void ImpossibleSizes(std::vector<uint8_t>& bytes) {
    const uint32_t count = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | uint32_t(bytes[11]) << 24;
    for (size_t at = 12 + 32; at < 12 + 40 * size_t(count); at += 40)
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = i == 3 ? 0x7f : 0xff;
}

struct BrokenCase {
    const char* name;
    std::function<void(TestData&)> damage;  // before the archives are written
    std::function<void(TestData&)> after;   // after (for whole archives)
    const char* expected;                   // what stderr must say
    std::string script = "40 tap Return\n140 dump s.json\n141 quit\n";  // the menu's New Game
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// The case's name without blanks and dots, as a test name.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& info) {
    std::string n = info.param.name;
    std::erase(n, ' ');
    std::erase(n, '.');
    return n;
}

// Damage that spoils the game: the run is back in the menu with no game.
const BrokenCase gameCases[] = {
    {"missing start level", [](TestData& d) { SetText(d.levels, "game.cfg", "320\n240\nnowhere\n\n"); }, nullptr,
     "nowhere.lvl in maps_n_levels_n_junk.stuff: File not found"},
    {"empty start level", [](TestData& d) { SetText(d.levels, "game.cfg", "320\n240\n\n\n"); }, nullptr,
     "game.cfg in maps_n_levels_n_junk.stuff: no start level"},
    {"no map line", [](TestData& d) { SetText(d.levels, "start.lvl", "music = 'none'\n"); }, nullptr,
     "start.lvl in maps_n_levels_n_junk.stuff: the level names no map"},
    {"missing init.lvl", [](TestData& d) { RemoveMember(d.levels, "init.lvl"); }, nullptr,
     "init.lvl in maps_n_levels_n_junk.stuff: File not found"},
    {"missing map", [](TestData& d) { RemoveMember(d.levels, "start.map"); }, nullptr,
     "start.map in maps_n_levels_n_junk.stuff: File not found"},
    {"absurd map", [](TestData& d) { SetMember(d.levels, "start.map", AbsurdMap()); }, nullptr,
     "start.map in maps_n_levels_n_junk.stuff: Read beyond end of file"},
    {"absurd hero frames", [](TestData& d) { SetMember(d.graphics, "tav.vsp", AbsurdVsp()); }, nullptr,
     "tav.vsp in graphics.stuff: Read beyond end of file"},
    {"missing tile set", [](TestData& d) { SetText(d.levels, "start.lvl", "map = 'start'\ntileset = 'gone'\n"); },
     nullptr, "gone.Tiles: File not found"},
    {"refused tile set name",
     [](TestData& d) {
         // The file is there, but a level may only name one in the data folder.
         d.WriteTiles("fields", {SolidTileRecord(1, 0x07e0)});
         SetText(d.levels, "start.lvl", "map = 'start'\ntileset = '" + d.Folder() + "/fields'\n");
     },
     nullptr, "{data}/fields.Tiles: the name is refused: it is an absolute path, not a plain name inside the data folder"},
    {"missing monster list", [](TestData& d) { SetText(d.levels, "start.lvl", "map = 'start'\nmonsterlist = 'gone'\n"); },
     nullptr, "Monsters/gone.mst: File not found"},
    {"missing monster kind",
     [](TestData& d) {
         std::filesystem::create_directories(d / "Monsters");
         std::ofstream(d / "Monsters/l.mst") << "gone.monster\n";
         SetText(d.levels, "start.lvl", "map = 'start'\nmonsterlist = 'l'\n");
     },
     nullptr, "Monsters/gone.monster: File not found"},
    {"warp to a missing level",
     [](TestData& d) {
         SetText(d.levels, "start.lvl", "map = 'start'\ncreateobj(warp, gone, 300, 220, 340, 260, 100, 100)\n");
     },
     nullptr, "gone.lvl in maps_n_levels_n_junk.stuff: File not found"},
    {"edge to a missing level",
     [](TestData& d) {
         // The hero stands just past the right edge (every tile of the test map blocks).
         SetText(d.levels, "game.cfg", "700\n240\nstart\n\n");
         SetText(d.levels, "start.lvl", "map = 'start'\nright = 'gone'\n");
     },
     nullptr, "gone.lvl in maps_n_levels_n_junk.stuff: File not found",
     "40 tap Return\n50 down Right\n140 dump s.json\n141 quit\n"},
};

class BrokenGame : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenGame, IsShownAndTheMenuComesBackWithNoGame) {
    const BrokenCase& c = GetParam();
    TestData data;
    c.damage(data);
    data.Write();
    {
        std::ofstream(data / "s.txt") << c.script;
    }
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", data / "s.txt", "--shot-dir", data.Folder()},
                      &err),
              0)
        << err;
    // "{data}" in what is expected stands for the data folder.
    std::string expected = c.expected;
    if (const size_t at = expected.find("{data}"); at != std::string::npos) expected.replace(at, 6, data.Folder());
    EXPECT_NE(err.find("Zot 2: " + expected), std::string::npos) << err;
    const std::string dump = ReadTextFile(data / "s.json");
    EXPECT_NE(dump.find("\"state\":\"Menu\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"gameStarted\":false"), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(Folders, BrokenGame, ::testing::ValuesIn(gameCases),
                         CaseName);

// Damage that leaves nothing to run: the title, the menu picture, or what
// start-up loads. The run ends with exit code 1 and the file named.
const BrokenCase endCases[] = {
    {"absurd title archive", nullptr, [](TestData& d) { WriteAbsurdArchive(d / "title.stuff"); },
     "title.stuff: Read beyond end of file"},
    {"no title archive", nullptr, [](TestData& d) { std::ofstream(d / "title.stuff") << "not an archive"; },
     "title.stuff: not an archive"},
    {"absurd menu picture", [](TestData& d) { SetMember(d.title, "nt1.pcx", AbsurdVsp()); }, nullptr,
     "nt1.pcx in title.stuff: Read beyond end of file"},
    {"short game.cfg", [](TestData& d) { SetText(d.levels, "game.cfg", "320\n240\n"); }, nullptr,
     "game.cfg in maps_n_levels_n_junk.stuff: Read beyond end of file"},
    {"bad number in game.cfg", [](TestData& d) { SetText(d.levels, "game.cfg", "320\nabc\nstart\n\n"); }, nullptr,
     "game.cfg in maps_n_levels_n_junk.stuff: Invalid numeric format"},
    {"absurd graphics archive", nullptr, [](TestData& d) { WriteAbsurdArchive(d / "graphics.stuff"); },
     "graphics.stuff: Read beyond end of file"},
    {"absurd sounds archive", nullptr, [](TestData& d) { WriteAbsurdArchive(d / "sounds.stuff"); },
     "sounds.stuff: Read beyond end of file"},
    {"no sounds archive", nullptr, [](TestData& d) { std::ofstream(d / "sounds.stuff") << "not an archive"; },
     "sounds.stuff: not an archive"},
    // A graphics archive that could give no picture at all.
    {"graphics archive of another signature", nullptr,
     [](TestData& d) { Rewrite(d / "graphics.stuff", [](std::vector<uint8_t>& b) { b[7] = '3'; }); },
     "graphics.stuff: not an archive"},
    {"graphics archive without members", nullptr,
     [](TestData& d) {
         Rewrite(d / "graphics.stuff", [](std::vector<uint8_t>& b) {
             b.resize(12);
             b[8] = b[9] = b[10] = b[11] = 0;
         });
     },
     "graphics.stuff: not an archive: it holds no members"},
    {"graphics archive of impossible sizes", nullptr, [](TestData& d) { Rewrite(d / "graphics.stuff", ImpossibleSizes); },
     "graphics.stuff: not an archive: the member gamefont.vsp (2147483647 bytes at"},
    {"absurd menu cursor", [](TestData& d) { SetMember(d.graphics, "spinsword.vsp", AbsurdVsp()); }, nullptr,
     "spinsword.vsp in graphics.stuff: Read beyond end of file"},
    {"absurd text box", [](TestData& d) { SetMember(d.graphics, "textbox.vsp", AbsurdVsp()); }, nullptr,
     "textbox.vsp in graphics.stuff: Read beyond end of file"},
    {"absurd font", [](TestData& d) { SetMember(d.graphics, "gamefont.vsp", AbsurdVsp()); }, nullptr,
     "gamefont.vsp in graphics.stuff: Read beyond end of file"},
};

class BrokenRun : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRun, IsShownAndEndsWithExitCodeOne) {
    const BrokenCase& c = GetParam();
    TestData data;
    if (c.damage) c.damage(data);
    data.Write();
    if (c.after) c.after(data);
    std::string err;
    // No script: only the error can end this run before the frame limit.
    EXPECT_EQ(RunGame({"--headless", "--data", data.Folder(), "--frames", "2000"}, &err), 1) << err;
    EXPECT_NE(err.find(std::string("Zot 2: ") + c.expected), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Folders, BrokenRun, ::testing::ValuesIn(endCases),
                         CaseName);

} // namespace
