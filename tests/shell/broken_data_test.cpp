// Broken data folders: each ends with a message that names the broken file
// (stderr when headless) within a bounded time, instead of a frozen picture.
// A broken game goes back to the menu, marked not started; a broken way to
// the menu (title, menu picture) or start-up ends the run with exit code 1.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
    EXPECT_NE(err.find(std::string("Zot 2: ") + c.expected), std::string::npos) << err;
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
