/*
 * Loads named sprite sets from a small archive through a list that counts the users of each set
 * and shares its surfaces among them. LoadItem copies records into the caller's array and returns
 * the number of frames in the set; FreeItem gives up one use, and the last one removes the entry.
 * The sprites share ownership of their surfaces, so these can outlive both the entry and the list.
 */
#include "archive/stuff_writer.h"
#include "graphics/itemlist.h"
#include "graphics/vsp_writer.h"
#include "platform/io_error.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Frame i is a 2 x 2 picture filled with i + 1, so one pixel tells which frame was loaded.
std::vector<uint8_t> Set(int frames) {
    std::vector<VspFrame> f;
    for (int i = 0; i < frames; ++i)
        f.push_back({2, 2, std::vector<uint16_t>(4, uint16_t(i + 1))});
    return EncodeVsp(f);
}

struct ItemListTest : ::testing::Test {
    // Declared before the list, so the list is destroyed first, while its directory still exists.
    ScratchDir dir;
    std::unique_ptr<titemlist> list;
    void SetUp() override {
        WriteStuff(dir / "graphics.stuff", {{"bush.vsp", Set(7)}, {"spinsword.vsp", Set(16)}});
        list = std::make_unique<titemlist>(dir / "graphics.stuff");
    }
};

} // namespace

TEST_F(ItemListTest, SharesASetAndReleasesItWithTheLastUser) {
    std::array<TSprite, 7> a, b;
    EXPECT_EQ(list->LoadItem(a, 6, "bush", true), 7);
    EXPECT_EQ(list->LoadItem(b, 6, "bush", true), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(a[i].Surface, b[i].Surface) << i; // loaded once, shared
    // A weak pointer observes the surface without keeping it alive.
    const std::weak_ptr<platform::Surface> watch = a[0].Surface;
    ASSERT_TRUE(list->FindItem("bush"));
    EXPECT_EQ(list->FindItem("bush")->RefCount, 2);

    list->FreeItem(a, 6, "bush"); // one user left: nothing released
    EXPECT_FALSE(a[0].Empty());
    EXPECT_EQ(list->FindItem("bush")->RefCount, 1);

    list->FreeItem(b, 6, "bush");
    EXPECT_EQ(list->FindItem("bush"), nullptr);
    for (const TSprite& s : b)
        EXPECT_TRUE(s.Empty());
    // FreeItem left these records filled, and they still hold the surfaces.
    a = {};
    EXPECT_TRUE(watch.expired()); // nobody holds the surfaces any more

    std::array<TSprite, 7> c;
    EXPECT_EQ(list->LoadItem(c, 6, "bush", true), 7); // loaded afresh
    EXPECT_EQ(list->FindItem("bush")->RefCount, 1);
}

TEST_F(ItemListTest, NamesCompareWithCase) {
    std::array<TSprite, 7> a, b;
    list->LoadItem(a, 6, "bush", true);
    EXPECT_EQ(list->LoadItem(b, 6, "Bush", true), 7); // the archive's lookup ignores case; the list does not
    EXPECT_NE(a[0].Surface, b[0].Surface);
    // New entries go in at the head, so the later "Bush" comes before "bush".
    EXPECT_EQ(list->Head()->Name, "Bush");
    EXPECT_EQ(list->Head()->Next->Name, "bush");
}

TEST_F(ItemListTest, CopiesAsManyRecordsAsTheCallerHasRoomFor) {
    std::array<TSprite, 16> all;
    EXPECT_EQ(list->LoadItem(all, 15, "spinsword", true), 16);
    std::array<TSprite, 16> again;
    EXPECT_EQ(list->LoadItem(again, 15, "spinsword", true), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(again[i].Surface, all[i].Surface);
    std::array<TSprite, 16> part;
    // The second argument is the last index, not a count: 7 fills eight records, while the result
    // is still the full 16.
    EXPECT_EQ(list->LoadItem(part, 7, "spinsword", true), 16);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(part[i].Surface, all[i].Surface);
    for (int i = 8; i < 16; ++i)
        EXPECT_TRUE(part[i].Empty());
    std::array<TSprite, 2> tiny; // shorter than LastIndex says: never overrun
    EXPECT_EQ(list->LoadItem(tiny, 15, "spinsword", true), 16);
}

TEST_F(ItemListTest, MissingSetsAndUnknownNames) {
    std::array<TSprite, 4> a;
    // A set that is not in the archive still gets an entry, with no frames, and repeated requests
    // raise its count.
    EXPECT_EQ(list->LoadItem(a, 3, "ghost", true), 0);
    ASSERT_TRUE(list->FindItem("ghost"));
    EXPECT_EQ(list->FindItem("ghost")->Count, 0);
    EXPECT_EQ(list->LoadItem(a, 3, "ghost", true), 0);
    EXPECT_EQ(list->FindItem("ghost")->RefCount, 2);

    list->FreeItem(a, 3, "gamefont"); // never loaded: nothing happens
    EXPECT_TRUE(list->FindItem("ghost"));
}

TEST_F(ItemListTest, SpritesOutliveTheList) {
    std::array<TSprite, 7> a;
    list->LoadItem(a, 6, "bush", true);
    list.reset();
    ASSERT_FALSE(a[3].Empty());
    // Frame 3 is filled with 4.
    EXPECT_EQ(a[3].Surface->Row(0)[0], 4);
}

TEST(ItemList, AFileThatIsNoArchiveHoldsNoSets) {
    ScratchDir dir;
    const std::string junk = "not an archive";
    platform::WriteWholeFile(dir / "junk.stuff", junk.data(), junk.size());
    titemlist list(dir / "junk.stuff");
    std::array<TSprite, 1> a;
    EXPECT_EQ(list.LoadItem(a, 0, "bush", true), 0);
    // Only a file that cannot be opened throws; one with the wrong contents acts as an empty
    // archive.
    EXPECT_THROW(titemlist(dir / "absent.stuff"), IoError);
}
