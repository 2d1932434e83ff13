// Monster lists, definitions read into monsters, and createobj-lines that
// place them.
#include "monsters/chase.h"
#include "monsters/monster_die.h"
#include "monsters/monster_hit.h"
#include "monsters/jump_attack.h"
#include "monsters/wander.h"
#include "monsters/monster_fixture.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

namespace {

// The sample definition with its hit points changed. Health is what tells one kind from another in
// these tests, as everything else in the bytes is the same.
std::vector<uint8_t> Definition(int32_t health) {
    TMonsterFile d = SampleMonster();
    d.health = health;
    return EncodeMonster(d);
}

} // namespace

// Slots count from 1, because FindName answers 0 for a kind that is not in the list. Two kinds
// therefore leave nextslot at 3; if the repeated orc line took a slot of its own, it would be 4.
TEST_F(MonsterTest, ListStopsAtItsEmptyLineAndLoadsAKindOnce) {
    MonsterFile("orc.monster", Definition(7));
    MonsterFile("slime.monster", Definition(3));
    MonsterFile("forest.mst", "orc.monster\r\nslime.monster\r\norc.monster\r\n\r\nspider.monster\r\n");
    MonsterList.LoadList("Monsters/forest.mst");
    EXPECT_EQ(MonsterList.nextslot, 3);
    EXPECT_EQ(MonsterList.FindName("orc.monster"), 1);
    EXPECT_EQ(MonsterList.FindName("slime.monster"), 2);
    EXPECT_EQ(MonsterList.FindName("spider.monster"), 0) << "past the empty line";

    // A line of one blank ends a list too; lines are taken as written.
    MonsterList.resetlist();
    // Only the slime before the blank line is taken, so nextslot goes from 1 to 2.
    MonsterFile("b.mst", "slime.monster\n \norc.monster\n");
    MonsterList.LoadList("Monsters/b.mst");
    EXPECT_EQ(MonsterList.nextslot, 2);
}

TEST_F(MonsterTest, ListRefusesNamesOutsideTheMonstersFolderAndMissingKinds) {
    MonsterFile("orc.monster", Definition(7));
    std::filesystem::create_directories(data / "Monsters/sub");
    MonsterFile("sub/orc.monster", Definition(7));
    // The first and third lines lead to files that exist, so it is the form of the name that is
    // refused, not a failed search. The last is a plain name with no file behind it and ends in
    // the same exception type.
    for (const char* line : {"sub/orc.monster", "sub\\orc.monster", "../Monsters/orc.monster", "troll.monster"}) {
        // Without the reset, orc.monster would still be listed from the pass before, and the check
        // after the throw would prove nothing.
        MonsterList.resetlist();
        MonsterFile("x.mst", std::string("orc.monster\n") + line + "\n");
        EXPECT_THROW(MonsterList.LoadList("Monsters/x.mst"), IoError) << line;
        EXPECT_EQ(MonsterList.FindName("orc.monster"), 1) << "kinds before the bad line stay";
    }
}

// All twelve files exist, so a kind is left out for want of a slot alone: k0 to k9 take slots 1 to
// 10 and nextslot ends at 11. Both k10 and k11 are dropped, yet one line is printed for the two.
TEST_F(MonsterTest, ListKeepsTenKindsAndLeavesOutTheRest) {
    std::string list;
    for (int i = 0; i < 12; ++i) {
        MonsterFile("k" + std::to_string(i) + ".monster", Definition(i));
        list += "k" + std::to_string(i) + ".monster\n";
    }
    MonsterFile("many.mst", list);
    testing::internal::CaptureStderr();
    MonsterList.LoadList("Monsters/many.mst");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(MonsterList.nextslot, 11);
    EXPECT_EQ(MonsterList.FindName("k9.monster"), 10);
    EXPECT_EQ(MonsterList.FindName("k10.monster"), 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
}

TEST_F(MonsterTest, MonsterListKeyLoadsTheListAndCreateobjPlacesItsKinds) {
    SampleSets();
    MonsterFile("orc.monster", Definition(7));
    MonsterFile("Orc2.monster", Definition(8));
    MonsterFile("forest.mst", "orc.monster\nOrc2.monster\n");
    data.Text("start.lvl", "map = 'start'\nmonsterlist = 'forest'\n"
                           "createobj(orc, 100, 80, killed = true)\ncreateobj(orc, 200, 90)\ncreateobj(orc2, 5, 5)\n");
    Start();
    std::vector<tMonster*> monsters;
    // New objects go to the tail, so the monsters come out in the order of their createobj lines.
    // The cast passes over the item that the orc2 line makes.
    for (objnode* n = World->objects.head; n; n = n->next)
        if (auto* m = dynamic_cast<tMonster*>(n->obj.get())) monsters.push_back(m);
    ASSERT_EQ(monsters.size(), 2u) << "orc2 is lowered and Orc2.monster is not found: an item instead";
    // Both read the whole definition: the kind's data is read from its start each time.
    EXPECT_EQ(monsters[0]->x, 100);
    EXPECT_EQ(monsters[0]->health, 7);
    // The assignment after the position is kept as text; placing the monster does not run it.
    EXPECT_EQ(monsters[0]->deathscript, "killed = true");
    EXPECT_EQ(monsters[0]->kindname, "orc");
    EXPECT_EQ(monsters[1]->x, 200);
    EXPECT_EQ(monsters[1]->health, 7);
    // The death block is the last in the definition. A second read that went on from where the
    // first one stopped would leave this action null.
    EXPECT_NE(monsters[1]->DeathAction, nullptr);
    EXPECT_EQ(monsters[0]->kind, 0);
    EXPECT_EQ(monsters[0]->persist, 0);
}

TEST_F(MonsterTest, AMissingOrRefusedListOrKindFailsTheLevelLoadCleanlyNamingTheFile) {
    MonsterFile("gaps.mst", "gone.monster\n");
    MonsterFile("escape.mst", "../orc.monster\n");
    data.Text("start.lvl", "map = 'start'\nmonsterlist = 'nowhere'\n");
    data.Text("other.lvl", "map = 'start'\nmonsterlist = '../start'\n");
    data.Text("gaps.lvl", "map = 'start'\nmonsterlist = 'gaps'\n");
    data.Text("escape.lvl", "map = 'start'\nmonsterlist = 'escape'\n");
    data.Open();
    // The world is made by hand, because here even the level named start has to fail, and the
    // failure must reach the catch below. The same world then serves all four loads, so a failed
    // one must leave it fit for the next.
    World = std::make_unique<tworld>();
    // The first two cases fail on the list's own name, the last two on a line inside a list that
    // was read without trouble. The message names whichever file was at fault.
    const std::pair<const char*, const char*> cases[] = {
        {"start", "Monsters/nowhere.mst: File not found"},
        {"other", "Monsters/../start.mst: the name is refused: it climbs out of its folder with \"..\", "
                  "not a plain name inside the data folder"},
        {"gaps", "Monsters/gone.monster: File not found"},
        {"escape", "Monsters/../orc.monster: the name is refused: it climbs out of its folder with \"..\", "
                   "not a plain name inside the data folder"}};
    for (const auto& [level, message] : cases) {
        try {
            World->LoadLevel(level, 0, 0, 0, nullptr);
            ADD_FAILURE() << level << " loaded";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), message) << level;
        }
    }
}

TEST_F(MonsterTest, DefinitionReadsClipBackwardsAndOffsetsInFileOrder) {
    SampleSets();
    Start();
    TMonsterFile d = SampleMonster();
    // Four different numbers, so that any two edges read in the wrong order show up. The sample's
    // own box, -6 and 6 twice over, would hide left swapped with top.
    d.clip = {-10, -16, 10, 16};  // stored bottom 16, right 10, top -16, left -10
    std::vector<uint8_t> bytes = EncodeMonster(d);
    // The attack block's eight offsets as the file stores them: 1 .. 8.
    for (int i = 0; i < 8; ++i) bytes[596 + 516 + 4 * size_t(i)] = uint8_t(i + 1);
    tMonster m(tMonsterInfo{"x", 0, 0}, "");
    tmemfile f(bytes);
    m.LoadFromMemory(f);
    // The whole definition is used up: the attack block starts at 596, and it and the two after it
    // take 516 bytes and eight 4-byte offsets each, so 596 + 3 * 548 = 2240.
    EXPECT_EQ(f.Position, 2240);
    EXPECT_EQ(m.clip.left, -10);
    EXPECT_EQ(m.clip.top, -16);
    EXPECT_EQ(m.clip.right, 10);
    EXPECT_EQ(m.clip.bottom, 16);
    // The file does not keep the offsets in the order of the facings. The first number is the y of
    // right, whose x comes sixth; up and left lie between as x, y pairs; down ends the row with
    // its y before its x.
    const auto& o = m.AttackAction->offsets;
    EXPECT_EQ(o[0].x, 8);  // down (8, 7)
    EXPECT_EQ(o[0].y, 7);
    EXPECT_EQ(o[1].x, 6);  // right (6, 1)
    EXPECT_EQ(o[1].y, 1);
    EXPECT_EQ(o[2].x, 2);  // up (2, 3)
    EXPECT_EQ(o[2].y, 3);
    EXPECT_EQ(o[3].x, 4);  // left (4, 5)
    EXPECT_EQ(o[3].y, 5);
    // Frame set names lose their extension; the sound keeps its own.
    EXPECT_EQ(m.DefaultAction->setname, "walk");
    EXPECT_EQ(m.AttackAction->setname, "jump");
    // SampleSets gives the set 16 pictures, which makes 4 for each of the four facings.
    EXPECT_EQ(dynamic_cast<tWander*>(m.DefaultAction.get())->perdir, 4);
    EXPECT_TRUE(dynamic_cast<tChase*>(m.ChaseAction.get()));
    EXPECT_TRUE(dynamic_cast<tJumpAttack*>(m.AttackAction.get()));
    EXPECT_TRUE(dynamic_cast<tHit*>(m.HitAction.get()));
    EXPECT_TRUE(dynamic_cast<tDie*>(m.DeathAction.get()));
    EXPECT_EQ(m.action, m.DefaultAction.get());
    EXPECT_TRUE(m.active && m.solid && m.alert);
}

TEST_F(MonsterTest, ADefinitionCutShortSaysSoAndTheMonsterKeepsWhatCameBefore) {
    SampleSets();
    std::vector<uint8_t> bytes = EncodeMonster(SampleMonster());
    // The walk block ends at byte 596 and the attack block at 1144, so the cut falls inside the
    // attack block.
    bytes.resize(1000);
    MonsterFile("short.monster", bytes);
    MonsterFile("l.mst", "short.monster\n");
    data.Text("start.lvl", "map = 'start'\nmonsterlist = 'l'\ncreateobj(short, 100, 100)\n");
    testing::internal::CaptureStderr();
    Start();
    const std::string err = testing::internal::GetCapturedStderr();
    // A short definition is reported on stderr and the level still loads, unlike a missing file,
    // which throws.
    EXPECT_NE(err.find("Monsters/short.monster: error reading from memory"), std::string::npos) << err;
    auto* m = dynamic_cast<tMonster*>(World->objects.head->obj.get());
    ASSERT_NE(m, nullptr) << "the monster is still placed";
    EXPECT_EQ(m->health, 10);
    EXPECT_NE(m->DefaultAction, nullptr) << "the walk block lies within the first 1000 bytes";
    EXPECT_EQ(m->AttackAction, nullptr);
    EXPECT_EQ(m->HitAction, nullptr);
    EXPECT_EQ(m->DeathAction, nullptr);
    // A sword's field: the hit points go, but there is no recoil or death to switch to.
    Link(new tField(objkind::HitField, 100, 100, 40, 40, 30, 20, nullptr));
    // The place is checked after each step, so a knock that was later undone would be caught too.
    for (int i = 0; i < 50; ++i) {
        Step();
        EXPECT_EQ(m->x, 100);
        EXPECT_EQ(m->y, 100);
    }
    // Health below zero does not end the walk action here: with no recoil or death action to go
    // to, the monster must keep the one it has and not switch to null.
    EXPECT_EQ(m->action, m->DefaultAction.get());
    EXPECT_LT(m->health, 0);
}

TEST_F(MonsterTest, ADefinitionWithoutItsWalkBlockStandsStillAndShowsNothing) {
    Start();
    const std::vector<uint8_t> all = EncodeMonster(SampleMonster());
    // The numbers before the blocks take 48 bytes, so 100 bytes end early in the walk block. No
    // frame sets are made, since no block is read to its end.
    std::vector<uint8_t> bytes(all.begin(), all.begin() + 100);
    tmemfile f(bytes);
    auto* m = Link(new tMonster(tMonsterInfo{"x", 50, 60}, ""));
    // Keeps the read's complaint out of the test's output; its wording is checked in the test
    // above.
    testing::internal::CaptureStderr();
    m->LoadFromMemory(f);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m->action, nullptr);
    // Sixty steps with a null action: stepping has to cope with a monster that has nothing to run.
    Step(60);
    EXPECT_EQ(m->x, 50);
    EXPECT_EQ(m->y, 60);
    EXPECT_TRUE(m->frame.Empty());
}
