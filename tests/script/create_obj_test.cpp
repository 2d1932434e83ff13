// Object creation lines: splitting into arguments and the objects built.
#include "script/create_obj.h"
#include "support/world_fixture.h"
#include "world/person.h"
#include "world/talk_field.h"
#include "world/warp.h"

#include <gtest/gtest.h>

namespace {

// The opening parenthesis is optional, but the last character of the line is dropped unseen as the
// closing one, so a line that ends in 200 without it yields "20". Words are trimmed and lowered,
// an empty place between commas still counts as an argument, and commas inside quotes do not
// split.
TEST(ScriptArgs, SplitAtCommasWithQuotesAndTheClosingParenthesis) {
    struct Case {
        const char* line;
        std::vector<std::string> args;  // from argument 1 on; the rest must be empty
    } cases[] = {
        {"createobj(warp, cave, 0, 0, 32, 64, 100, 200)", {"warp", "cave", "0", "0", "32", "64", "100", "200"}},
        {"createobj warp, cave, 0, 0, 32, 64, 100, 200)", {"warp", "cave", "0", "0", "32", "64", "100", "200"}},
        {"createobj (warp, cave)", {"warp", "cave"}},
        {"createobj(warp, cave, 0, 0, 32, 64, 100, 200", {"warp", "cave", "0", "0", "32", "64", "100", "20"}},
        {"createobj(person, oldman, 10, 10, \"said = 'yes, sir'\", town, 2)",
         {"person", "oldman", "10", "10", "said = 'yes, sir'", "town", "2"}},
        {"createobj(person, oldman, 10, 10, , town, 2)", {"person", "oldman", "10", "10", "", "town", "2"}},
        {"createobj(person, oldman, 10, 10, x, town, \"4\")", {"person", "oldman", "10", "10", "x", "town", "4"}},
        {"createobj(talk, 0, 0, 64, 32, (metking = true), town, 3, talked = true)",
         {"talk", "0", "0", "64", "32", "(metking = true)", "town", "3", "talked = true"}},
        // text between a closing quote and the next comma is dropped
        {"createobj(a, \"b, c\" junk, d)", {"a", "b, c", "d"}},
        // no closing quote: the argument is empty and splitting goes on at the next comma
        {"createobj(a, \"b, c)", {"a", "", "c"}},
        {"createobj(1,2,3,4,5,6,7,8,9,10,11,12)", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"createobj(  Orc ,320,  240 )", {"orc", "320", "240"}},
    };
    for (const Case& c : cases) {
        const ScriptArgs a = SplitScriptArgs(c.line);
        // a counts from 1 and c.args from 0. The loop ends at ten because that is where splitting
        // stops: the line with twelve numbers keeps 1 to 10 and loses 11 and 12.
        for (size_t i = 1; i <= 10; ++i)
            EXPECT_EQ(a[i], i <= c.args.size() ? c.args[i - 1] : "") << c.line << " argument " << i;
    }
    // A dollar sign marks hexadecimal, so $1f is 16 + 15 = 31. Text that is not wholly a number
    // gives 0, as does an empty argument, so a caller cannot tell either from a written 0.
    EXPECT_EQ(ArgNumber("$1f"), 31);
    EXPECT_EQ(ArgNumber("-7"), -7);
    EXPECT_EQ(ArgNumber("7a"), 0);
    EXPECT_EQ(ArgNumber(""), 0);
}

// What the builders in these tests return. The text says which builder made the object, so a
// level's list can be compared as plain strings.
struct Built : tobj {
    explicit Built(std::string what) : what(std::move(what)) {}
    std::string what;
};

// Connects the script runner to the real CreateObjLine, so a createobj line in a level file goes
// the whole way from text to an object in the World's list.
class CreateObj : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CreateObjLineHook = CreateObjLine;
    }
    void TearDown() override {
        // The builders set by a test capture its local variables by reference. They must be
        // emptied here, as a later call would reach variables that no longer exist.
        GiveItemBuilder = nullptr;
        MonsterBuilder = nullptr;
        LyingItemBuilder = nullptr;
        WorldTest::TearDown();
    }
    // Runs the lines as the start level's script; returns the objects of
    // the level once it is current, in list order.
    std::vector<tobj*> Level(const std::string& lines) {
        // The map line comes first, so callers pass only their createobj lines. The file must be
        // written before Start, which loads it.
        data.Text("start.lvl", "map = 'start'\n" + lines);
        Start();
        std::vector<tobj*> out;
        // First and Next take no position, so the list itself remembers where the walk stands; do
        // not start a second walk of it inside this one. The pointers are borrowed, since the
        // list's nodes hold the objects.
        for (tobj* o = World->objects.First(); o; o = World->objects.Next()) out.push_back(o);
        return out;
    }
};

TEST_F(CreateObj, WarpsTalksAndPeopleFromTheirLines) {
    // One frame of 40 by 50, hence 2000 pixels. The person that uses it is expected to be 30 by
    // 40, ten less each way.
    Frames("oldman", {VspFrame{40, 50, std::vector<uint16_t>(2000, 0x1234)}});
    auto objects = Level(
        "createobj(warp, Cave, 0, 0, 32, 64, 100, 200)\n"
        "createobj(conditionwarp, inn, 96, 32, 64, 64, $10, -5, (door = 'open'))\n"
        "createobj(talk, 0, 0, 64, 32, (metking = true), town, 3, talked = true)\n"
        "createobj(person, oldman, 300, 200, \"said = 'yes, sir'\", town, 2)\n");
    ASSERT_EQ(objects.size(), 4u);

    auto* warp = dynamic_cast<tWarpField*>(objects[0]);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->kind, 11);
    EXPECT_EQ(warp->levelname, "cave");
    // Fields keep their centre and size, not their corners: 0, 0, 32, 64 becomes centre 16, 32 and
    // size 32 by 64. The last two numbers are the destination, taken as they are.
    EXPECT_EQ((std::vector<int32_t>{warp->x, warp->y, warp->w, warp->h, warp->destx, warp->desty}),
              (std::vector<int32_t>{16, 32, 32, 64, 100, 200}));

    // Left 96 and right 64 give the width 32 and the centre 96 + 16 = 112, where the true middle
    // would be 80. The destination $10 is read as 16.
    auto* cwarp = dynamic_cast<tConditionWarpField*>(objects[1]);
    ASSERT_NE(cwarp, nullptr);
    EXPECT_EQ(cwarp->kind, 14);
    // Only the line's own closing parenthesis is taken off; the condition keeps its pair and its
    // quotes.
    EXPECT_EQ(cwarp->condition, "(door = 'open')");
    // Corners the wrong way round: the size is the distance, the centre is
    // measured from the left and top given.
    EXPECT_EQ((std::vector<int32_t>{cwarp->x, cwarp->y, cwarp->w, cwarp->h, cwarp->destx, cwarp->desty}),
              (std::vector<int32_t>{112, 48, 32, 32, 16, -5}));

    auto* talk = dynamic_cast<tConditionTalk*>(objects[2]);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->kind, 15);
    EXPECT_EQ(talk->condition, "(metking = true)");
    EXPECT_EQ(talk->talkfile, "town");
    EXPECT_EQ(talk->index, 3);
    EXPECT_EQ(talk->assignment, "talked = true");
    EXPECT_EQ((std::vector<int32_t>{talk->x, talk->y, talk->w, talk->h}), (std::vector<int32_t>{32, 16, 64, 32}));

    auto* person = dynamic_cast<tPerson*>(objects[3]);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->kind, 13);
    EXPECT_EQ(person->setname, "oldman");
    // The double quotes around the argument are gone, while the single quotes and the comma inside
    // them are kept.
    EXPECT_EQ(person->assignment, "said = 'yes, sir'");
    EXPECT_EQ(person->talkfile, "town");
    EXPECT_EQ(person->index, 2);
    EXPECT_EQ((std::vector<int32_t>{person->x, person->y, person->w, person->h}),
              (std::vector<int32_t>{300, 200, 30, 40}));
}

// The word item leads to GiveItemBuilder with a name and a rectangle. Any other name used here is
// offered to MonsterBuilder first, and only when that returns null to LyingItemBuilder.
TEST_F(CreateObj, ItemsMonstersAndOtherNamesGoToTheirBuilders) {
    std::vector<std::string> calls;
    GiveItemBuilder = [&](const std::string& item, const TClipRect& a) -> tobj* {
        calls.push_back("item " + item + " " + std::to_string(a.left) + " " + std::to_string(a.bottom));
        return item == "lamp" ? nullptr : new Built("give " + item);
    };
    MonsterBuilder = [&](const std::string& kind, int32_t x, int32_t y, const std::string& death) -> tobj* {
        calls.push_back("monster " + kind + " " + std::to_string(x) + " " + std::to_string(y) + " " + death);
        return kind == "orc" ? new Built("orc") : nullptr;
    };
    LyingItemBuilder = [&](const std::string& name, int32_t x, int32_t y) -> tobj* {
        calls.push_back("lying " + name + " " + std::to_string(x) + " " + std::to_string(y));
        return new Built("lying " + name);
    };
    auto objects = Level(
        "createobj(item, sword, 1, 2, 3, 4)\n"
        "createobj(item, lamp, 0, 0, 32, 32)\n"
        "createobj(orc, 320, 240)\n"
        "createobj(orc, 10, 20, killed = true)\n"
        "createobj(apple, 5, 6)\n");
    // An orc line without a fourth argument passes an empty death text, hence the blank at the end
    // of its entry. The apple appears twice because it is refused as a monster before it is built
    // as a lying item.
    EXPECT_EQ(calls, (std::vector<std::string>{"item sword 1 4", "item lamp 0 32", "monster orc 320 240 ",
                                               "monster orc 10 20 killed = true", "monster apple 5 6 ",
                                               "lying apple 5 6"}));
    std::vector<std::string> built;
    // The cast is unchecked. It holds because these lines reach only the three builders above,
    // which return Built or null; a warp or talk line added here would break it.
    for (tobj* o : objects) built.push_back(static_cast<Built*>(o)->what);
    // The lamp builds nothing; the rest join the level in the order of their lines.
    EXPECT_EQ(built, (std::vector<std::string>{"give sword", "orc", "orc", "lying apple"}));
}

TEST_F(CreateObj, ObjectsWaitUntilTheirLevelBecomesCurrent) {
    data.Text("next.lvl", "map = 'start'\ncreateobj(warp, start, 0, 0, 32, 32, 50, 50)\n");
    Start();
    ASSERT_TRUE(World->LoadLevel("next", 0, 0, 0, nullptr));
    // The level is loaded, but its warp is not in the World's list yet. The Step below makes the
    // level current, and only then does the object show up.
    EXPECT_EQ(World->objects.head, nullptr);
    Step();
    ASSERT_NE(World->objects.head, nullptr);
    EXPECT_NE(dynamic_cast<tWarpField*>(World->objects.head->obj.get()), nullptr);
}

} // namespace
