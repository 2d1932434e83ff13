/*
 * Checks how the text of a level script turns into level settings, variables and object lines.
 * CleanLine and ScriptLines are tried alone; the other tests mostly send whole scripts through
 * RunScript, which fills the fixture's TLevelInfo and variable list. Createobj lines are only
 * recorded, through CreateObjLineHook, and no object is built. A script has to be written and the
 * data opened before RunScript can find it, which is the order Run keeps.
 */
#include "platform/io_error.h"
#include "script/level_script.h"
#include "support/level_fixture.h"

#include <gtest/gtest.h>

namespace {

std::string Str(const tvarlist& vars, const char* name) {
    const tvariable* v = FindVar(vars, name);
    if (!v) return "<none>";
    return ValueText(*v);
}

struct LevelScript : ::testing::Test {
    LevelFixture data;
    TLevelInfo info;
    tvarlist vars;
    tobjlist objects;
    std::vector<std::string> created;
    void SetUp() override {
        CreateObjLineHook = [this](const std::string& line, tobjlist&) { created.push_back(line); };
    }
    // The hook captures this fixture, so it must not outlive it.
    void TearDown() override { CreateObjLineHook = nullptr; }
    void Run(const std::string& script) {
        data.Text("t.lvl", script);
        data.Open();
        RunScript("t.lvl", info, vars, objects);
    }
};

} // namespace

// The comment is cut before the blanks are trimmed, or the blank in front of the semicolon would
// stay. A semicolon cuts even between quotes, and only plain ASCII letters are lowered, so Ä keeps
// its case.
TEST(CleanLine, CutsTrimsAndLowers) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Map = 'Town' ; start here", "map = 'town'"},
        {"music = 'a;b'", "music = 'a"},
        {"\t  X = 1 \r", "x = 1"},
        {"; only a comment", ""},
        {"IF (A = 'ÄB')", "if (a = 'Äb')"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        CleanLine(s);
        EXPECT_EQ(s, c.out);
    }
}

// A carriage return with a line feed is one line end, and either alone is one too. Two line feeds
// in a row leave an empty line between them, and the last line needs no end.
TEST(ScriptLines, AnyLineEnd) {
    const std::string text = "a\r\nb\rc\n\nd";
    EXPECT_EQ(ScriptLines(std::vector<uint8_t>(text.begin(), text.end())),
              (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST_F(LevelScript, HeaderKeysAndVariables) {
    // Old values are set first to show which of them a script leaves alone: music survives a line
    // that cannot be read, the four neighbours do not survive at all.
    info.map = "old";
    info.music = "oldmusic";
    info.left = "l";
    info.right = "r";
    info.up = "u";
    info.down = "d";
    Run("Map = 'Town' ; start here\n"
        "tileset = \"Grass\"\n"
        "right = 'east'\n"
        "up = 5\n"
        "music = 'a;b'\n"
        "ifx = 3\n"
        "just words\n");
    EXPECT_EQ(info.map, "town");
    EXPECT_EQ(info.tileset, "grass");
    EXPECT_EQ(info.music, "oldmusic");  // the cut line is no string
    EXPECT_EQ(info.right, "east");
    EXPECT_EQ(info.left, "");  // neighbours are cleared by every script
    EXPECT_EQ(info.up, "");    // and a number is no level name
    EXPECT_EQ(info.down, "");
    EXPECT_EQ(Str(vars, "map"), "\"town\"");  // header keys are variables too
    EXPECT_EQ(Str(vars, "up"), "5");
    // A name that merely begins with "if" is an ordinary assignment, not a condition.
    EXPECT_EQ(Str(vars, "ifx"), "3");
    EXPECT_EQ(Str(vars, "music"), "<none>");
}

// On the first line town has no value yet, so it sets nothing. The square can only come from the
// third line, whose key merely begins with map.
TEST_F(LevelScript, MapKeyTakesAVariablesStringValue) {
    Run("map = town\n"
        "town = 'square'\n"
        "mapp = town\n");
    EXPECT_EQ(info.map, "square");
}

TEST_F(LevelScript, FalseBlocksAreSkippedWithTheirNestedBlocks) {
    // While skipping, each nested if must be matched by its own endif, so s2 is still passed over
    // after the first one. An endif met while lines are running does nothing, which is why t2 runs
    // although the inner block was closed early. A script may end inside a skipped block without
    // an error.
    Run("a = 2\n"
        "if (a = 1)\n"
        "  if (b = 1)\n"
        "    s1 = 1\n"
        "  endif\n"
        "  s2 = 1\n"
        "endif\n"
        "after = 1\n"
        "if (a = 2)\n"
        "  t1 = 1\n"
        "  if (a = 3)\n"
        "    x = 'endifs'\n"  // counts as an endif while skipping
        "    s3 = 1\n"
        "  endif\n"
        "  t2 = 1\n"
        "endif\n"
        "if a = 2\n"  // no parentheses: the condition cannot be read, so false
        "  s4 = 1\n"
        "endif\n"
        "if(a = 2)createobj(orc, 1, 2)\n"
        "createobj(orc, 3, 4)\n"
        "createobj x = 1\n"
        "if (zz = 1)\n"
        "  createobj(orc, 5, 6)\n"
        "  s5 = 1\n");  // ends inside a skipped block
    for (const char* skipped : {"s1", "s2", "s4", "s5", "x"}) EXPECT_EQ(Str(vars, skipped), "<none>") << skipped;
    EXPECT_EQ(Str(vars, "s3"), "1");  // the endif-word closed the inner block early
    for (const char* ran : {"after", "t1", "t2"}) EXPECT_EQ(Str(vars, ran), "1") << ran;
    // The orc at 1, 2 is missing because the rest of a line after its condition is not run, even
    // when the condition is true. A line that starts with createobj goes to the hook even if it
    // looks like an assignment, so x stays unset.
    EXPECT_EQ(created, (std::vector<std::string>{"createobj(orc, 3, 4)", "createobj x = 1"}));
}

TEST_F(LevelScript, MonsterListLoadsOncePerNameChange) {
    int resets = 0;
    std::vector<std::string> loads;
    ResetMonsterListHook = [&] { ++resets; };
    LoadMonsterListHook = [&](const std::string& path) { loads.push_back(path); };
    Run("monsterlist = 'forest'\n"
        "monsterlist = 'forest'\n"
        "monsterlist = 'cave'\n");
    // Three lines but two changes of name: the repeated forest neither resets nor loads.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(loads, (std::vector<std::string>{"Monsters/forest.mst", "Monsters/cave.mst"}));
    EXPECT_EQ(info.monsterlist, "cave");
    // a list name that leads out of the folder is refused
    tvarlist more;
    info.monsterlist.clear();
    try {
        AssignLine("x = 1", more);
        HeaderLine("monsterlist = '../../etc/x'", info, more);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.Message(), platform::RefusedName("../../etc/x.mst"));
        EXPECT_EQ(e.Place(), "Monsters/../../etc/x.mst");
    }
    EXPECT_EQ(loads.size(), 2u);
    // The reset comes before the name is refused, so it counts once more while no load follows.
    EXPECT_EQ(resets, 3);
    // Both hooks refer to locals of this test, and TearDown clears only CreateObjLineHook.
    ResetMonsterListHook = nullptr;
    LoadMonsterListHook = nullptr;
}

TEST_F(LevelScript, MissingScriptsAreNotFoundAndRefusedOnesSayWhy) {
    // This script really exists, so the refusals below come from the form of the name and not from
    // a file that is absent.
    data.Text("real.lvl", "a = 1\n");
    data.Open();
    const std::pair<const char*, const char*> cases[] = {
        {"none.lvl", "File not found"},
        {"../real.lvl", "the name is refused: it climbs out of its folder with \"..\", not a plain name inside the data folder"},
        {"sub/real.lvl", "the name is refused: it has a path separator, not a plain name inside the data folder"},
        {"/tmp/real.lvl", "the name is refused: it is an absolute path, not a plain name inside the data folder"}};
    for (const auto& [name, message] : cases) {
        try {
            RunScript(name, info, vars, objects);
            ADD_FAILURE() << name;
        } catch (const IoError& e) {
            EXPECT_EQ(e.what(), name + std::string(" in maps_n_levels_n_junk.stuff: ") + message);
        }
    }
    RunScript("REAL.lvl", info, vars, objects);  // member names ignore case
    EXPECT_EQ(Str(vars, "a"), "1");
}
