// The content compiler: sources in a scratch folder, the real zotc run on them,
// its output read back with the game's archive reader.
#include "archive/stuff.h"
#include "platform/files.h"
#include "tools/content_dir.h"
#include "tools/tool_runner.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* const Table = R"(# a small tile set: NUMBER NAME PICTURE SHAPE ATTR OVER
1  grass   grass   1 0 -
2  flower  flower  1 0 -
5  wall    wall    0 0 -
9  trunk   trunk   0 0 -
10 crown   crown   1 0 over
)";

const char* const Legend = R"(tileset meadow
ground grass
symbols
# a comment, then the wall's symbol in quotes
. grass
'#' wall
T stamp tree
end
stamp tree          # the trunk in the base layer, the crown above it
anchor 0 1
base
-
trunk
end
over
crown
-
end
end
)";

const char* const Map = R"(tileset meadow
symbols
f flower over 7
end
base
#####
#.Tf#
#...#
end
over
.....
.....
...#.
end
place tree 3 2
)";

const char* const Orc = R"(health 12
gridsize 20
speed 2
jumpspeed 6
sight 220
reach 64
size 24 28
clip -10 -16 10 16      # left top right bottom
walk   frames orcwalk.vsp sound orc.wav rate 3
attack frames orcjump rate 2 down 1 2 right 3 4 up 5 6 left 7 8
hit    frames orchit rate 4
death  frames orcdie sound orcdie.wav rate 5
)";

struct Zotc : ::testing::Test {
    ContentDir src;
    void SetUp() override {
        src.Write("tiles/meadow.table", Table);
        src.Write("levels/meadow.legend", Legend);
        src.Write("levels/m.mapsrc", Map);
        src.Write("levels/game.cfg", "48\n48\nfield\n\n");
        src.Write("levels/init.lvl", "gold = 0\n");
        src.Write("levels/field.lvl", "map = 'm'\ntileset = 'meadow'\n");
        src.Write("levels/field.talk", "Hello.\n");
        src.Write("monsters/orc.mon", Orc);
        src.Write("monsters/forest.mst", "orc.monster\n");
    }
    ToolResult Run() {
        return RunTool("zotc", {"--levels", src / "levels", "--tiles", src / "tiles", "--monsters", src / "monsters",
                                "--out", src / "data"});
    }
};

void PutU16s(std::vector<uint8_t>& out, std::initializer_list<uint16_t> values) {
    for (uint16_t v : values) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    }
}

int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

} // namespace

TEST_F(Zotc, MapSourceBecomesTheExactMapFile) {
    ToolResult r = Run();
    ASSERT_EQ(r.status, 0) << r.output;
    std::unique_ptr<tStuff> a = tStuff::Open(src / "data/maps_n_levels_n_junk.stuff");
    ASSERT_TRUE(a);
    std::optional<std::vector<uint8_t>> map = a->ReadMember("m.map");
    ASSERT_TRUE(map);

    std::vector<uint8_t> want = {'M', 'a', 'p', 'p', 5, 0, 3, 0};
    // Base: walls around; the tree symbol at (2, 1) puts its trunk there on
    // grass, the placed tree's trunk stands at (3, 2), the flower stays at (3, 1).
    PutU16s(want, {5, 5, 5, 5, 5,  //
                   5, 1, 9, 2, 5,  //
                   5, 1, 1, 9, 5});
    want.insert(want.end(), 8, 0);
    // Over: each crown one row above its trunk (the placed crown covers the
    // flower's own over tile 7), and the over grid's wall at (3, 2).
    PutU16s(want, {0, 0, 10, 0, 0,  //
                   0, 0, 0, 10, 0,  //
                   0, 0, 0, 5, 0});
    EXPECT_EQ(*map, want);

    // Scripts, talk files and game.cfg go in as they stand.
    EXPECT_EQ(a->ReadMember("game.cfg"), (std::vector<uint8_t>{'4', '8', '\n', '4', '8', '\n', 'f', 'i', 'e', 'l', 'd', '\n', '\n'}));
    EXPECT_TRUE(a->ReadMember("init.lvl"));
    EXPECT_TRUE(a->ReadMember("field.lvl"));
    EXPECT_TRUE(a->ReadMember("field.talk"));
    EXPECT_FALSE(a->ReadMember("meadow.legend"));
}

TEST_F(Zotc, AlternativesPickFromTheirTilesOnly) {
    std::string row(40, 'v');
    src.Write("levels/m.mapsrc", "tileset meadow\nsymbols\nv grass|flower\nend\nbase\n" + row + "\nend\n");
    ToolResult r = Run();
    ASSERT_EQ(r.status, 0) << r.output;
    std::unique_ptr<tStuff> a = tStuff::Open(src / "data/maps_n_levels_n_junk.stuff");
    std::vector<uint8_t> map = *a->ReadMember("m.map");
    int grass = 0, flower = 0;
    for (size_t i = 8; i < 8 + 80; i += 2) {
        const int v = map[i] | map[i + 1] << 8;
        grass += v == 1;
        flower += v == 2;
    }
    EXPECT_EQ(grass + flower, 40);
    EXPECT_GT(grass, 0);
    EXPECT_GT(flower, 0);
}

TEST_F(Zotc, RegionsWorkOutTheirEdges) {
    src.Write("tiles/shore.table", R"(1 grass x 1 0 -
20 water x 0 0 -
21 shore_n x 4 0 -
23 shore_e x 3 0 -
24 shore_w x 2 0 -
25 shore_nw x 13 0 -
26 shore_ne x 11 0 -
30 shore_ine x 16 0 -
40 bridge x 1 0 -
50 cliff x 1 0 -
51 cliff_s x 5 0 -
52 cliff_sw x 12 0 -
53 cliff_isw x 15 0 -
54 cliff_s_up x 4 0 -
55 cliff_isw_up x 0 0 -
)");
    // The lake runs off the bottom of the map; the bridge counts as water.
    src.Write("levels/lake.mapsrc", R"(tileset shore
symbols
. grass
~ region water shore_ joins =
= bridge
^ region cliff cliff_ tall
end
base
.....
.~~~.
.~=~.
.~~~~
end
)");
    // The cliff's south face is two cells high.
    src.Write("levels/hill.mapsrc", R"(tileset shore
base
^^^
^^^
.^^
...
end
)");
    src.Write("levels/shore.legend", "symbols\n. grass\n^ region cliff cliff_ tall\nend\n");
    ToolResult r = Run();
    ASSERT_EQ(r.status, 0) << r.output;
    std::unique_ptr<tStuff> a = tStuff::Open(src / "data/maps_n_levels_n_junk.stuff");
    auto baseOf = [&](const char* member) {
        std::vector<uint8_t> b = *a->ReadMember(member);
        std::vector<int> cells;
        const size_t n = size_t(b[4]) * b[6];
        for (size_t i = 0; i < n; ++i) cells.push_back(b[8 + 2 * i] | b[9 + 2 * i] << 8);
        return cells;
    };
    EXPECT_EQ(baseOf("lake.map"), (std::vector<int>{1, 1,  1,  1,  1,   //
                                                    1, 25, 21, 26, 1,   //
                                                    1, 24, 40, 23, 1,   //
                                                    1, 24, 20, 30, 21}));
    EXPECT_EQ(baseOf("hill.map"), (std::vector<int>{54, 55, 50,  //
                                                    51, 53, 54,  //
                                                    1,  52, 51,  //
                                                    1,  1,  1}));
}

TEST_F(Zotc, MonsterTextBecomesTheDefinitionFile) {
    ToolResult r = Run();
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<uint8_t> b = platform::ReadWholeFile(src / "data/Monsters/orc.monster");
    ASSERT_EQ(b.size(), 2240u);
    EXPECT_EQ(I32At(b, 0), 12);
    EXPECT_EQ(I32At(b, 4), 20);
    EXPECT_EQ(I32At(b, 20), 64);
    EXPECT_EQ(I32At(b, 24), 24);
    EXPECT_EQ(I32At(b, 28), 28);
    // The clip box written as bottom, right, top, left.
    EXPECT_EQ(I32At(b, 32), 16);
    EXPECT_EQ(I32At(b, 36), 10);
    EXPECT_EQ(I32At(b, 40), -16);
    EXPECT_EQ(I32At(b, 44), -10);
    EXPECT_EQ(b[48], 11);
    EXPECT_EQ(std::string(b.begin() + 49, b.begin() + 60), "orcwalk.vsp");
    EXPECT_EQ(std::string(b.begin() + 48 + 257, b.begin() + 48 + 264), "orc.wav");
    // Attack offsets down (1, 2), right (3, 4), up (5, 6), left (7, 8) in the
    // file's order oy1, ox2, oy2, ox3, oy3, ox1, oy0, ox0.
    const int32_t want[8] = {4, 5, 6, 7, 8, 3, 2, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(I32At(b, 596 + 516 + 4 * i), want[i]) << i;
    EXPECT_EQ(I32At(b, 1692 + 512), 5);
    EXPECT_EQ(platform::ReadWholeFile(src / "data/Monsters/forest.mst"),
              (std::vector<uint8_t>{'o', 'r', 'c', '.', 'm', 'o', 'n', 's', 't', 'e', 'r', '\n'}));
}

TEST_F(Zotc, BadSourcesNameFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    } cases[] = {
        {"levels/m.mapsrc", "tileset meadow\nbase\n###\n#x#\nend\n", "m.mapsrc:4: the symbol \"x\""},
        {"levels/m.mapsrc", "tileset meadow\nbase\n###\n##\nend\n", "m.mapsrc:4: this row is 2 cells wide"},
        {"levels/m.mapsrc", "tileset meadow\nbase\nT..\nend\n", "m.mapsrc:3: the stamp \"tree\" at column 0, row 0 reaches outside"},
        {"levels/m.mapsrc", "tileset meadow\nsymbols\nq quartz\nend\nbase\nq\nend\n", "m.mapsrc:3: the tile set has no tile named \"quartz\""},
        {"levels/m.mapsrc", "tileset moor\nbase\n.\nend\n", "m.mapsrc:1: the tile set \"moor\" has no table"},
        {"levels/m.mapsrc", "tileset meadow\nsymbols\n~ region wall water_\nend\nbase\n...\n.~.\nend\n",
         "m.mapsrc:7: the region \"~\" needs a tile named \"water_new\" (column 1, row 1)"},
        {"levels/m.mapsrc", "tileset meadow\nbase\n#\n", "m.mapsrc:2: \"base\" is not closed"},
        {"levels/meadow.legend", "symbols\n. grass\nend\nstamp t\nanchor 3 0\nbase\ntrunk\nend\nend\n", "meadow.legend:4: the anchor"},
        {"levels/field.lvl", "map = 'nowhere'\n", "field.lvl:1: names the map \"nowhere\""},
        {"levels/field.lvl", "map = 'm'\n; comment\ntileset = 'bcave'\n", "field.lvl:3: names the tile set \"bcave\""},
        {"levels/game.cfg", "", nullptr},  // removed below: a folder without game.cfg
        {"monsters/forest.mst", "orc.monster\ntroll.monster\n", "forest.mst:2: names \"troll.monster\""},
        {"monsters/orc.mon", "health 12\nhealth 3\n", "orc.mon:2: \"health\" is given twice"},
        {"monsters/orc.mon", "health 12\nspeed fast\n", "orc.mon:2: speed must be a whole number"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.says) src.Write(c.file, c.text);
        else src.Remove(c.file);
        ToolResult r = Run();
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.output;
        EXPECT_NE(r.output.find(c.says ? c.says : "has no game.cfg"), std::string::npos) << r.output;
    }
}
