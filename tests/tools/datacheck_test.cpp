// The data checker on a small data folder written by the format writers: a
// sound folder passes, and each broken reference is named on a line of its own.
#include "archive/stuff_writer.h"
#include "monsters/monster_file.h"
#include "tools/content_dir.h"
#include "tools/tool_runner.h"
#include "world/map_file.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A map of cols x rows grass cells (tile 1) walled in by tile 2, open where
// the neighbours are: rows 1 to 3 of the left or right edge.
std::vector<uint8_t> Room(uint16_t cols, uint16_t rows, bool openLeft, bool openRight) {
    MapLayers m;
    m.cols = cols;
    m.rows = rows;
    // Cells are stored row by row, so column c of row r is c + r * cols.
    m.base.assign(size_t(cols) * rows, 1);
    m.overlay.assign(size_t(cols) * rows, 0);
    // The first and last rows are wall right across, corners included, whatever the two flags say.
    for (int c = 0; c < cols; ++c) m.base[c] = m.base[c + (rows - 1) * cols] = 2;
    for (int r = 0; r < rows; ++r) {
        // In a room 5 rows high, rows 1 to 3 are all the rows between the top and bottom walls, so
        // an open side keeps only its corners.
        const bool open = r >= 1 && r <= 3;
        if (!(open && openLeft)) m.base[r * cols] = 2;
        if (!(open && openRight)) m.base[cols - 1 + r * cols] = 2;
    }
    return EncodeMap(m);
}

// Everything a data folder is made of, as members by name; each test case
// changes one thing.
struct Data {
    std::map<std::string, std::string> scripts = {
        {"game.cfg", "48\n48\nfield\n\n"},
        {"init.lvl", "gold = 0\n"},
        {"field.lvl",
         "map = 'field'\ntileset = 'land'\nmusic = 'town'\nright = 'east'\n"
         "createobj(warp, house, 96, 96, 128, 128, 80, 48)\n"
         "createobj(talk, 32, 32, 64, 64, (gold = 0), field, 1, gold = 1)\n"
         "createobj(person, oldman, 100, 60, , field, 0)\n"},
        {"east.lvl", "map = 'east'\ntileset = 'land'\nleft = 'field'\nmonsterlist = 'forest'\ncreateobj(orc, 100, 80)\n"},
        {"house.lvl", "map = 'house'\ntileset = 'land'\nmusic = 'town'\ncreateobj(warp, field, 32, 128, 64, 160, 112, 64)\n"},
        {"field.talk", "Welcome.\nThe house is east.\n"},
    };
    // field and east are open towards each other and equal in size, to match right = 'east' and
    // left = 'field' in their scripts. house has no neighbour and is walled all round.
    std::map<std::string, std::vector<uint8_t>> maps = {
        {"field.map", Room(6, 5, false, true)},
        {"east.map", Room(6, 5, true, false)},
        {"house.map", Room(6, 5, false, false)},
    };
    // WriteTo stores a single zero byte for each of these, so the cases test whether a name is
    // present, not what a frame set contains.
    std::vector<std::string> frameSets = {
        "spinsword", "textbox", "gamefont", "minv",     "downbox",  "upbox",  "datext",   "bar",     "barf",
        "number",    "bush",    "tavpu",    "rock",     "pot",      "bullets", "tav",     "tavwd",   "tavpick",
        "tavblink",  "tavhit2", "tavswng2", "tavshot",  "gem",      "star",    "cartr",   "dagger",  "dagger_i",
        "herb",      "herb_i",  "sword",    "sword_i",  "shotgun",  "shotgun_i", "beer",  "beer_i",  "oldman"};
    // WriteTo chooses the content by comparing these exact names. Erasing one leaves that file out
    // of the folder, which is how the cases make a file go missing.
    std::vector<std::string> files = {"land.Tiles", "music/town.mid", "music/zot1.mid", "music/end.mid",
                                      "Monsters/forest.mst", "Monsters/orc.monster"};
    std::string forest = "orc.monster\n";
    bool shortOrc = false;
    // The lambda runs on the spot so that only the clip box is set, 8 to each side of the centre;
    // the rest keeps its defaults.
    TMonsterFile orc = [] {
        TMonsterFile d;
        d.clip = {-8, -8, 8, 8};
        return d;
    }();

    void WriteTo(ContentDir& dir) const {
        // Written first because ContentDir::Write creates the data folder, and the two archives
        // below are written into it by path.
        dir.Write("data/README", "data folder");
        std::vector<StuffMember> levels;
        for (const auto& [name, text] : scripts) levels.push_back({name, Bytes(text)});
        for (const auto& [name, bytes] : maps) levels.push_back({name, bytes});
        // Scripts, talk files and maps share this one archive, so a name must be unique across
        // both tables.
        WriteStuff(dir / "data/maps_n_levels_n_junk.stuff", levels);
        std::vector<StuffMember> graphics;
        for (const std::string& s : frameSets) graphics.push_back({s + ".vsp", {0}});
        WriteStuff(dir / "data/graphics.stuff", graphics);
        for (const std::string& f : files) {
            if (f == "land.Tiles") {
                // The set holds just the two tile numbers that Room uses, so any other number in a
                // map's base layer has no tile behind it.
                TileRecord grass{1, 1, 0, {}, 0, 1, 1, {7}}, wall{2, 0, 0, {}, 0, 1, 1, {9}};
                dir.Write("data/" + f, EncodeTileSet({grass, wall}));
            } else if (f == "Monsters/forest.mst") {
                dir.Write("data/" + f, forest);
            } else if (f == "Monsters/orc.monster") {
                std::vector<uint8_t> bytes = EncodeMonster(orc);
                // Cut after encoding, so the file starts like a proper monster and simply ends too
                // early, at 1000 bytes.
                if (shortOrc) bytes.resize(1000);
                dir.Write("data/" + f, bytes);
            } else {
                // The names left over are the music files. These four bytes are the tag that opens
                // a standard MIDI file, with nothing after it.
                dir.Write("data/" + f, "MThd");
            }
        }
    }
};

// Writes the data into a fresh folder and runs the tool on it while the folder object is still
// alive. Each call gets its own folder, so nothing carries over from one case to the next.
ToolResult Check(const Data& d, std::vector<std::string> extra = {}) {
    ContentDir dir;
    d.WriteTo(dir);
    // WriteTo makes no title or sound archive, so those two parts are skipped in every run; extra
    // arguments come after them.
    std::vector<std::string> args = {dir / "data", "--skip", "title", "--skip", "sounds"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool("datacheck", args);
}

// Keeps each output line that is not empty and has neither the warning nor the tool's own prefix.
// Anything else the tool prints counts as a problem, so an unexpected message fails the comparison
// too.
std::vector<std::string> ProblemLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        // A last line without a newline still counts: it ends at the output's size, and the next
        // start then lies past the end and stops the loop.
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        if (!line.empty() && !line.starts_with("warning: ") && !line.starts_with("datacheck: ")) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

} // namespace

// The baseline for the cases below: only because the unchanged data gives no problem lines can a
// reported line be put down to the one change a case makes.
TEST(DataCheck, HealthyFolderPasses) {
    ToolResult r = Check(Data{});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(ProblemLines(r.output).empty()) << r.output;
}

// Applies one change at a time to sound data and compares the full list of problem lines, order
// included. One change can rightly give several lines: without field.talk, both the talk and the
// person in field.lvl lose their text. The warp to (100, 90) has its centre 6 pixels above the box
// that starts at y 96, so that case needs the hero's extent to be counted, not just the centre.
TEST(DataCheck, EachBrokenReferenceIsOneLine) {
    struct Case {
        const char* what;
        std::function<void(Data&)> breakIt;
        std::vector<std::string> lines;
    } cases[] = {
        {"neighbour missing", [](Data& d) { d.scripts.erase("east.lvl"); },
         {"field.lvl:4: the right neighbour \"east\" is missing (no east.lvl)"}},
        {"neighbour of another size", [](Data& d) { d.maps["east.map"] = Room(7, 5, true, false); },
         {"east.lvl:3: the left neighbour \"field\" is 6 x 5 cells, this level 7 x 5",
          "field.lvl:4: the right neighbour \"east\" is 7 x 5 cells, this level 6 x 5"}},
        {"map missing", [](Data& d) { d.maps.erase("house.map"); },
         {"house.lvl:1: the map \"house\" is missing (no house.map)"}},
        {"warp target missing",
         [](Data& d) { d.scripts["house.lvl"] += "createobj(warp, cellar, 0, 0, 32, 32, 50, 50)\n"; },
         {"house.lvl:5: the warp leads to \"cellar\", which is missing (no cellar.lvl)"}},
        {"warp into a wall",
         [](Data& d) { d.scripts["house.lvl"] = "map = 'house'\ntileset = 'land'\ncreateobj(warp, field, 32, 128, 64, 160, 16, 16)\n"; },
         {"house.lvl:3: at the warp's destination (16, 16) in field.lvl the hero stands in a wall"}},
        {"warp onto the warp back",
         [](Data& d) { d.scripts["house.lvl"] = "map = 'house'\ntileset = 'land'\ncreateobj(warp, field, 32, 128, 64, 160, 100, 90)\n"; },
         {"house.lvl:3: the warp's destination (100, 90) in field.lvl touches the warp at line 5"}},
        {"talk line missing",
         [](Data& d) { d.scripts["field.lvl"] += "createobj(talk, 0, 0, 9, 9, (gold = 1), field, 5, )\n"; },
         {"field.lvl:8: field.talk has no line 5 (it has 2, counted from 0)"}},
        {"talk file missing", [](Data& d) { d.scripts.erase("field.talk"); },
         {"field.lvl:6: the talk file \"field\" is missing (no field.talk)",
          "field.lvl:7: the talk file \"field\" is missing (no field.talk)"}},
        {"tile set missing", [](Data& d) { std::erase(d.files, "land.Tiles"); },
         {"field.lvl:2: the tile set \"land\" is missing (no land.Tiles)"}},
        {"music missing", [](Data& d) { std::erase(d.files, "music/town.mid"); },
         {"field.lvl:3: the music file music/town.mid is missing",
          "house.lvl:3: the music file music/town.mid is missing"}},
        {"person's frame set missing", [](Data& d) { std::erase(d.frameSets, "oldman"); },
         {"field.lvl:7: the frame set \"oldman\" (a person) is not in graphics.stuff"}},
        {"code's frame set missing", [](Data& d) { std::erase(d.frameSets, "textbox"); },
         {"the game: the frame set \"textbox\" (the text box frame) is not in graphics.stuff"}},
        {"monster kind not in the list", [](Data& d) { d.scripts["east.lvl"] += "createobj(troll, 10, 10)\n"; },
         {"east.lvl:6: \"troll\" is neither a monster kind of the level's list nor an item with the frame set \"troll_i\""}},
        {"list names a missing kind", [](Data& d) { d.forest = "orc.monster\ntroll.monster\n"; },
         {"Monsters/forest.mst:2: the monster kind \"troll.monster\" is missing (no Monsters/troll.monster)"}},
        {"monster list missing", [](Data& d) { std::erase(d.files, "Monsters/forest.mst"); },
         {"east.lvl:4: the monster list \"forest\" is missing (no Monsters/forest.mst)",
          "east.lvl:5: \"orc\" is neither a monster kind of the level's list nor an item with the frame set \"orc_i\""}},
        {"list names a file outside the Monsters folder", [](Data& d) { d.forest = "orc.monster\n../orc.monster\n"; },
         {"Monsters/forest.mst:2: \"../orc.monster\" is no plain file name of the Monsters folder"}},
        {"monster's frame set missing", [](Data& d) { d.orc.blocks[MonsterAttack].frameSet = "orcjump.vsp"; },
         {"Monsters/orc.monster: the frame set \"orcjump\" (a monster's attack) is not in graphics.stuff"}},
        {"monster cut short", [](Data& d) { d.shortOrc = true; },
         {"Monsters/orc.monster: shorter than 2240 bytes (1000)"}},
        {"monster in a wall", [](Data& d) { d.scripts["east.lvl"] += "createobj(orc, 176, 80)\n"; },
         {"east.lvl:6: the orc at (176, 80) stands in a wall and can never move"}},
        {"start level missing", [](Data& d) { d.scripts["game.cfg"] = "48\n48\nmeadow\n\n"; },
         {"game.cfg:3: the start level \"meadow\" is missing (no meadow.lvl)"}},
        {"map cell with no tile", [](Data& d) {
             // The table holds encoded bytes, so the map is decoded, changed and encoded again. In
             // a room 6 cells wide, index 7 is column 1 of row 1, a floor cell inside the walls.
             MapLayers m = DecodeMap(d.maps["house.map"]);
             m.base[7] = 33;
             d.maps["house.map"] = EncodeMap(m);
         },
         {"house.map: tiles that the tile set \"land\" does not have: 33 (1 cell)"}},
    };
    for (const Case& c : cases) {
        // A new Data for each case keeps the changes from adding up.
        Data d;
        c.breakIt(d);
        ToolResult r = Check(d);
        // These checks do not stop the loop, so one failing case still lets the others run; the
        // streamed name tells which it was.
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
        EXPECT_EQ(ProblemLines(r.output), c.lines) << c.what << "\n" << r.output;
    }
}

// The same missing frame set that is a problem in the cases above must turn into a warning, with
// exit code 0, once the graphics part is skipped. The output is searched directly because
// ProblemLines drops warnings.
TEST(DataCheck, PartsNotBuiltYetOnlyWarn) {
    Data d;
    std::erase(d.frameSets, "oldman");
    ToolResult r = Check(d, {"--skip", "graphics"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("warning: field.lvl:7: the frame set \"oldman\" (a person) is not in graphics.stuff "
                            "(graphics not built yet)"),
              std::string::npos)
        << r.output;

}
