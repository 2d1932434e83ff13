#include "monsters/monster_file.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

namespace {

int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

TMonsterFile Sample() {
    TMonsterFile d;
    d.health = 12;
    d.gridsize = 20;
    d.speed = 2;
    d.jumpspeed = 6;
    d.sight = 220;
    d.reach = 64;
    d.w = 24;
    d.h = 28;
    d.clip = {-10, -16, 10, 16};
    d.blocks[MonsterWalk] = {"orcwalk.vsp", "orc.wav", 3, {}};
    d.blocks[MonsterAttack] = {"orcjump", "", 2, {{{8, 7}, {6, 1}, {2, 3}, {4, 5}}}};
    d.blocks[MonsterHit] = {"orchit", "hit.wav", 4, {}};
    d.blocks[MonsterDeath] = {"orcdie", "die.wav", 5, {}};
    return d;
}

} // namespace

TEST(MonsterFile, LaysOutClipBackwardsAndOffsetsInFileOrder) {
    const std::vector<uint8_t> b = EncodeMonster(Sample());
    ASSERT_EQ(b.size(), MonsterFileSize);
    EXPECT_EQ(I32At(b, 0), 12);
    EXPECT_EQ(I32At(b, 24), 24);
    // clip stored bottom, right, top, left
    EXPECT_EQ(I32At(b, 32), 16);
    EXPECT_EQ(I32At(b, 36), 10);
    EXPECT_EQ(I32At(b, 40), -16);
    EXPECT_EQ(I32At(b, 44), -10);
    // walk block name fields: length byte, then the characters
    EXPECT_EQ(b[48], 11);
    EXPECT_EQ(std::string(b.begin() + 49, b.begin() + 60), "orcwalk.vsp");
    EXPECT_EQ(b[48 + 256], 7);
    // attack block: rate, then oy1, ox2, oy2, ox3, oy3, ox1, oy0, ox0 =
    // down (8, 7), right (6, 1), up (2, 3), left (4, 5) gives 1..8
    const size_t attack = 596;
    EXPECT_EQ(b[attack + 256], 0);  // no sound: an empty name field
    EXPECT_EQ(I32At(b, attack + 512), 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(I32At(b, attack + 516 + 4 * i), i + 1) << i;
    EXPECT_EQ(I32At(b, 1692 + 512), 5);
}

TEST(MonsterFile, ReadsBackWhatWasWritten) {
    TMonsterFile back;
    DecodeMonster(EncodeMonster(Sample()), back);
    EXPECT_EQ(back.blocksRead, 4);
    EXPECT_EQ(back.clip.left, -10);
    EXPECT_EQ(back.clip.bottom, 16);
    EXPECT_EQ(back.blocks[MonsterWalk].frameSet, "orcwalk.vsp");
    EXPECT_EQ(back.blocks[MonsterDeath].sound, "die.wav");
    EXPECT_EQ(back.blocks[MonsterAttack].offsets[0].x, 8);
    EXPECT_EQ(back.blocks[MonsterAttack].offsets[3].y, 5);
}

TEST(MonsterFile, ShortFileKeepsWhatCameBeforeTheEnd) {
    std::vector<uint8_t> b = EncodeMonster(Sample());
    b.resize(48 + 548 + 100);  // the header, the walk block and part of the attack block
    TMonsterFile back;
    try {
        DecodeMonster(b, back);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), ioerr::ReadBeyondEnd);
    }
    EXPECT_EQ(back.health, 12);
    EXPECT_EQ(back.blocksRead, 1);
    EXPECT_EQ(back.blocks[MonsterWalk].rate, 3);
    EXPECT_EQ(back.blocks[MonsterAttack].frameSet, "");

    // A name field whose length byte claims more than the file holds.
    std::vector<uint8_t> lying(50, 0);
    lying[48] = 200;
    EXPECT_THROW(DecodeMonster(lying, back), IoError);
}

TEST(MonsterFile, FrameSetNamesLoseTheirExtension) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"orcwalk.vsp", "orcwalk"}, {"orcjump", "orcjump"}, {"a.b.vsp", "a.b"},
                 {"old.dir\\orc", "old.dir\\orc"}, {"c.d:x", "c.d:x"}, {".vsp", ""}};
    for (const Case& c : cases) EXPECT_EQ(FrameSetWithoutExtension(c.in), c.out) << c.in;
}
