// Every file the game reads, given what is no good as that file: a folder, a
// pipe, an empty file, a file that cannot be read and one of absurd size.
// Each is said, naming the file, and the run then reaches the menu (a game
// that cannot go on is left, a file of the player's is done without) or ends
// with exit code 1 when nothing can run; never another exit code, never a
// wait for ever and never silence. The design's own answer to an empty file
// stands where it has one: an empty monster list is a list of no kinds, and
// an empty definition places a monster that knows nothing, with its message.
#include "support/bad_file.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

enum class Outcome {
    Menu,     // said, and the run is in the menu with no game
    ExitOne,  // said, and the run ends with 1
    Plays,    // the design's answer: the game goes on
};

struct Reader {
    const char* name;
    const char* file;  // where the bad file goes, in the data folder or beside it
    std::function<void(TestData&)> prepare;
    std::vector<std::string> options;  // "@" stands for the bad file's path
    Outcome outcome;
    bool startsAGame = false;  // the script chooses New Game
    // Where an empty file is no fault: what happens then, and whether a
    // message naming the file comes.
    std::optional<Outcome> whenEmpty = std::nullopt;
    bool saidWhenEmpty = true;
};

void SetLevel(TestData& d, const std::string& script) {
    std::erase_if(d.levels, [](const StuffMember& m) { return m.name == "start.lvl"; });
    d.AddText(d.levels, "start.lvl", script);
}

void MonstersFolder(TestData& d) { std::filesystem::create_directories(d / "Monsters"); }

const Reader readers[] = {
    {"LevelArchive", "maps_n_levels_n_junk.stuff", nullptr, {}, Outcome::ExitOne},
    {"GraphicsArchive", "graphics.stuff", nullptr, {}, Outcome::ExitOne},
    {"SoundsArchive", "sounds.stuff", nullptr, {}, Outcome::ExitOne},
    {"TitleArchive", "title.stuff", nullptr, {}, Outcome::ExitOne},
    {"TileSet", "bad.Tiles", [](TestData& d) { SetLevel(d, "map = 'start'\ntileset = 'bad'\n"); }, {},
     Outcome::Menu, true},
    {"MonsterList", "Monsters/bad.mst",
     [](TestData& d) {
         MonstersFolder(d);
         SetLevel(d, "map = 'start'\nmonsterlist = 'bad'\n");
     },
     {}, Outcome::Menu, true, Outcome::Plays, false},
    {"MonsterDefinition", "Monsters/bad.monster",
     [](TestData& d) {
         MonstersFolder(d);
         std::ofstream(d / "Monsters/l.mst") << "bad.monster\n";
         SetLevel(d, "map = 'start'\nmonsterlist = 'l'\ncreateobj(bad, 100, 100, x = 1)\n");
     },
     {}, Outcome::Menu, true, Outcome::Plays},
    {"Settings", "settings.ini", nullptr, {"--config", "@"}, Outcome::Menu},
    {"KeptGame", "kept.txt", nullptr, {"--save", "@"}, Outcome::Menu},
    {"ColourTable", "Color16.Tbl", nullptr, {}, Outcome::Menu},
    {"InputScript", "script.txt", nullptr, {"--input", "@"}, Outcome::ExitOne},
};

struct Case {
    const Reader* reader;
    BadFile kind;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Reader& r : readers)
        for (BadFile kind : AllBadFiles) cases.push_back({&r, kind});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.reader->name) + BadFileName(info.param.kind);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BadFiles : public ::testing::TestWithParam<Case> {};

TEST_P(BadFiles, AreSaidNamingTheFileAndTheRunGoesToTheMenuOrEndsWithOne) {
    const Reader& reader = *GetParam().reader;
    const BadFile kind = GetParam().kind;
    TestData data;
    if (reader.prepare) reader.prepare(data);
    data.Write();
    const std::string path = data / reader.file;
    std::filesystem::remove(path);
    MakeBadFile(path, kind);

    const bool empty = kind == BadFile::Empty;
    const Outcome outcome = empty && reader.whenEmpty ? *reader.whenEmpty : reader.outcome;
    const bool said = !empty || reader.saidWhenEmpty;
    std::vector<std::string> args = {"--headless", "--data", data.Folder(), "--shot-dir", data.Folder(), "--seed", "1"};
    for (const std::string& o : reader.options) args.push_back(o == "@" ? path : o);
    if (outcome == Outcome::ExitOne) {
        args.insert(args.end(), {"--frames", "2000"});  // only the error can end the run before
    } else {
        // Past the title into the menu; New Game where the file belongs to a
        // level, and a look a good while later.
        std::ofstream(data / "s.txt") << (reader.startsAGame ? "40 tap Return\n140 dump s.json\n141 quit\n"
                                                              : "60 dump s.json\n61 quit\n");
        args.insert(args.end(), {"--input", data / "s.txt"});
    }

    std::string err;
    const int code = RunGame(args, &err);
    EXPECT_EQ(code, outcome == Outcome::ExitOne ? 1 : 0) << err;
    if (said) {
        EXPECT_TRUE(Has(err, reader.file)) << "nothing names " << reader.file << ":\n" << err;
    }
    if (outcome == Outcome::ExitOne) return;
    const std::string dump = ReadTextFile(data / "s.json");
    if (outcome == Outcome::Plays) {
        EXPECT_TRUE(Has(dump, "\"state\":\"InGame\"")) << dump;
    } else {
        EXPECT_TRUE(Has(dump, "\"state\":\"Menu\"")) << dump;
        EXPECT_TRUE(Has(dump, "\"gameStarted\":false")) << dump;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, BadFiles, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
