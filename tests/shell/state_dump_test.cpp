// The state dump as the harness reads it: the fields of each class of
// object, the tiles changed since the level was loaded, and the display that
// is open while a dump is taken.
#include "monsters/monster_fixture.h"
#include "player/item.h"
#include "script/open_display.h"
#include "shell/state_dump.h"
#include "world/pickups.h"
#include "world/talk_field.h"
#include "world/warp.h"

#include <gtest/gtest.h>

namespace {

// Each test sets up the running game's state by hand, calls DumpState and searches the text for
// exact pieces of JSON. DumpState takes no arguments and finds the objects, the tiles and the open
// display itself, so a change must be made before the call and needs a new dump to be seen.
// Because the pieces are matched letter for letter, the names, the order of the fields and the
// lack of blanks are all part of what is checked.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(MonsterTest, DumpTellsObjectsOfOneClassApart) {
    SampleSets();
    Start();
    tMonster* m = Place(SampleMonster(), 300, 200, "killed = true");
    // These three values differ from one another, so fields swapped in the dump would be noticed.
    m->stun = 7;
    m->z = 3;
    m->dir = 2;
    Link(new tWarpField(objkind::Warp, {0, 0, 32, 64}, "cave", 100, 200));
    Link(new tConditionWarpField(objkind::ConditionWarp, {0, 0, 32, 32}, "vault", 5, 6, "(gotkey = true)"));
    Link(new tConditionTalk(objkind::ConditionTalk, {0, 0, 64, 32}, "(met = false)", "inn", 3, "met = true"));
    Link(new tField(objkind::HitField, 10, 20, 30, 40, 9, 3, nullptr));
    Link(new tGem(objkind::Gem, 50, 60, 1, 5, "gem"));
    Link(new tBItem("lamp", HerbInfo()));
    const std::string dump = DumpState();
    EXPECT_TRUE(Has(dump, "{\"class\":\"tMonster\",\"kind\":0,\"x\":300,\"y\":200,\"w\":16,\"h\":16,\"active\":true,"
                          "\"name\":\"sample\",\"health\":10,\"action\":\"tWander\",\"dir\":2,\"z\":3,\"stun\":7,"
                          "\"alert\":true,\"solid\":true"))
        << dump;
    // A warp field is dumped by its middle: the rectangle 0, 0, 32, 64 gives x 16 and y 32. The
    // plain tField further down shows the 10 and 20 it was given.
    EXPECT_TRUE(Has(dump, "\"class\":\"tWarpField\",\"kind\":11,\"x\":16,\"y\":32,\"w\":32,\"h\":64,\"active\":true,"
                          "\"level\":\"cave\",\"destx\":100,\"desty\":200}"))
        << dump;
    // The closing brace is part of the piece, so the condition must be the object's last field.
    EXPECT_TRUE(Has(dump, "\"level\":\"vault\",\"destx\":5,\"desty\":6,\"condition\":\"(gotkey = true)\"}")) << dump;
    EXPECT_TRUE(Has(dump, "\"condition\":\"(met = false)\",\"talkfile\":\"inn\",\"index\":3,\"assignment\":\"met = "
                          "true\"}"))
        << dump;
    EXPECT_TRUE(Has(dump, "\"class\":\"tField\",\"kind\":2,\"x\":10,\"y\":20,\"w\":30,\"h\":40,\"active\":true,"
                          "\"life\":9,\"damage\":3}"))
        << dump;
    EXPECT_TRUE(Has(dump, "\"class\":\"tGem\",\"kind\":17,\"x\":50,\"y\":60,\"w\":0,\"h\":0,\"active\":true,"
                          "\"value\":5,\"setname\":\"gem\"}"))
        << dump;
    EXPECT_TRUE(Has(dump, "\"class\":\"tBItem\"")) << dump;
    EXPECT_TRUE(Has(dump, "\"name\":\"lamp\"}")) << dump;

    // The enemy, and once it is gone, where it was.
    auto* field = Link(new tField(objkind::HitField, 280, 210, 1, 1, 0, 1, nullptr));
    m->enemy = field;
    EXPECT_TRUE(Has(DumpState(), "\"enemy\":{\"x\":280,\"y\":210,\"class\":\"tField\"}"));
    World->objects.Kill(field);
    World->objects.Purge();
    // The monster's enemy was not reset in between. The dump still gives the last place, and
    // "gone" in place of a class tells this apart from a living target.
    EXPECT_TRUE(Has(DumpState(), "\"enemy\":{\"x\":280,\"y\":210,\"class\":\"gone\"}"));
}

TEST_F(MonsterTest, DumpListsTheTilesThatDifferFromTheMapFile) {
    Start();
    // A level just loaded must list nothing, or the entries below could not be put down to the
    // SetTile calls.
    EXPECT_TRUE(Has(DumpState(), "\"changedTiles\":[]"));
    World->level->SetTile(3, 4, 7);
    World->level->SetTile(19, 14, 0);
    // Both brackets are matched, so an extra entry would fail as well as a missing one. Setting a
    // tile to 0 counts as a change like any other.
    EXPECT_TRUE(Has(DumpState(), "\"changedTiles\":[{\"col\":3,\"row\":4,\"layer\":\"base\",\"old\":1,\"new\":7},"
                                 "{\"col\":19,\"row\":14,\"layer\":\"base\",\"old\":1,\"new\":0}]"))
        << DumpState();
}

TEST_F(MonsterTest, DumpNamesTheDisplayThatIsOpen) {
    Start();
    EXPECT_TRUE(Has(DumpState(), "\"display\":null"));
    {
        // The display counts as open for as long as this object lives, so the braces decide when
        // it closes.
        const TOpenDisplayScope open("talkBox", "Welcome to Bramwick.");
        OpenDisplay.offset = 8;
        EXPECT_TRUE(Has(DumpState(), "\"display\":{\"name\":\"talkBox\",\"text\":\"Welcome to Bramwick.\","
                                     "\"offset\":8}"));
    }
    {
        // The inventory is dumped with its page, column and row where the talk box has text and
        // offset.
        const TOpenDisplayScope open("inventory");
        OpenDisplay.page = 1;
        OpenDisplay.column = 69;
        OpenDisplay.row = 2;
        EXPECT_TRUE(Has(DumpState(), "\"display\":{\"name\":\"inventory\",\"page\":1,\"column\":69,\"row\":2}"));
    }
    // Leaving the block was enough to close the display; nothing else resets it here.
    EXPECT_TRUE(Has(DumpState(), "\"display\":null"));
}
