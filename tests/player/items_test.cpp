// Items: the gifts of give-item fields and codes, attacks replaced while they
// run, and the inventory menu driven by scripted keys.
#include "graphics/notice.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "platform/video.h"
#include "player/actions.h"
#include "player/give_item.h"
#include "player/inventory.h"
#include "player/player_fixture.h"

#include <sstream>

TEST_F(PlayerTest, GiftFieldsGiveOnceAndTheCountsStopAtTheirLimits) {
    Level("a", 40, 30);
    Start("a", 300, 300);
    auto touch = [&](const char* item) {
        tobj* field = BuildGiveItem(item, {290, 290, 310, 310});
        ASSERT_NE(field, nullptr);
        World->objects.AddFirst(field);
        ClearNotice();
        Step();
        EXPECT_EQ(World->objects.head->obj.get(), hero) << "the field is gone after the step";
        EXPECT_EQ(CurrentNotice(), std::string("Found the ") + item) << "what was found says so";
    };
    touch("sword");
    EXPECT_EQ(hero->weaponCount, 2);
    EXPECT_EQ(hero->weapons[1]->name, "sword");
    EXPECT_EQ(hero->equippedWeapon, 1);
    EXPECT_EQ(dynamic_cast<tWeaponAttack&>(*hero->Action1).info, hero->weapons[1].get());
    const tBItem* first = hero->weapons[1].get();
    hero->EquipWeapon(0);
    touch("sword");  // a second sword replaces the first and is equipped again
    EXPECT_EQ(hero->weaponCount, 3);
    EXPECT_NE(hero->weapons[1].get(), first);
    EXPECT_EQ(hero->equippedWeapon, 1);
    touch("sword");
    EXPECT_EQ(hero->weaponCount, 3);

    touch("beer");
    touch("beer");
    EXPECT_EQ(hero->itemCount, 2);
    EXPECT_EQ(hero->items[1]->name, "beer");
    EXPECT_EQ(hero->equippedItem, 0) << "the beer is not equipped";

    EXPECT_EQ(BuildGiveItem("lamp", {0, 0, 32, 32}), nullptr);
    std::unique_ptr<tobj> field(BuildGiveItem("shotgun", {10, 20, 41, 60}));
    EXPECT_EQ(field->kind, 16);
    EXPECT_EQ(field->w, 31);
    EXPECT_EQ(field->h, 40);
    EXPECT_EQ(field->x, 25);
    EXPECT_EQ(field->y, 40);
    // An area across the whole 32-bit range keeps the widest box there is.
    std::unique_ptr<tobj> all(BuildGiveItem("beer", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}));
    EXPECT_EQ(all->w, INT32_MAX);
    EXPECT_EQ(all->h, INT32_MAX);
    EXPECT_EQ(all->x, INT32_MIN + INT32_MAX / 2);
    EXPECT_EQ(all->y, INT32_MIN + INT32_MAX / 2);
}

TEST_F(PlayerTest, AnAttackReplacedWhileItRunsFinishesAndIsThenReleased) {
    FrameSet("tavshot", 24);
    Level("a", 40, 30);
    Start("a", 300, 300);
    hero->GiveShotgun();
    Key("Control", true);
    Step();
    Key("Control", false);
    tPlayerAction* running = hero->action;
    ASSERT_EQ(running, hero->Action1.get());
    Step(3);
    CheatBuffer = "xwrandelox";  // a new shotgun while the old one fires
    Step();
    EXPECT_NE(hero->Action1.get(), running);
    EXPECT_EQ(hero->action, running) << "the old attack goes on";
    EXPECT_EQ(ItemList->FindItem("tavshot")->RefCount, 2);
    EXPECT_EQ(ItemList->FindItem("shotgun")->RefCount, 2);
    Step(20);
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_EQ(ItemList->FindItem("tavshot")->RefCount, 1) << "the old attack is gone";
    EXPECT_EQ(ItemList->FindItem("shotgun")->RefCount, 1) << "and the old shotgun with it";
}

TEST_F(PlayerTest, LevelScriptItemsLieWhereTheyArePutAndAreOnlyDrawn) {
    FrameSet("lamp_i", 1, 4, 4, 77);
    Level("a", 40, 30);
    Start("a", 300, 300);
    std::unique_ptr<tobj> lamp(BuildLyingItem("lamp", 100, 120));
    auto& item = dynamic_cast<tBItem&>(*lamp);
    EXPECT_EQ(item.kind, 0);
    EXPECT_EQ(item.x, 100);
    EXPECT_EQ(item.info.rate, 4);
    EXPECT_EQ(item.info.attackSet, "tavpick");
    ViewX = 50, ViewY = 60;
    item.draw();
    EXPECT_EQ(BackBuffer.Surface->Row(60)[50], 77);
}

// The inventory, opened with Tab and played through by scripted keys. The
// menu makes a pass at every scripted event (and at least every 5 ticks), so
// a shot 6 ticks after a key shows the pass that read the key.
class InventoryTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        FrameSet("minv", 1, 600, 380, PanelColour);
        FrameSet("downbox", 1, 100, 40, DownColour);
        FrameSet("upbox", 1, 100, 40, UpColour);
        Level("a", 40, 30);
        platform::SetShotDir(data / "");
    }
    // Opens the menu and runs it with these scripted lines ("+T command",
    // T ticks from now); the script must leave the menu.
    void Run(const std::string& lines) {
        Step();  // Tab up: the latch opens
        Key("Tab", true);
        Step();
        Key("Tab", false);
        ASSERT_EQ(hero->action, hero->Inventory.get());
        EXPECT_FALSE(hero->active);
        std::istringstream in(lines);
        std::string script, line;
        const uint64_t now = platform::CurrentTick();
        while (std::getline(in, line)) {
            const size_t blank = line.find(' ');
            script += std::to_string(now + std::stoul(line.substr(1, blank - 1))) + line.substr(blank) + "\n";
        }
        platform::SetInputScript(platform::ParseInputScript(script));
        platform::SetAutoQuit(true, 100);  // a menu that never closes fails instead of hanging
        try {
            Step();
        } catch (const platform::ShutdownRequest&) {
            FAIL() << "the menu did not close";
        }
        platform::SetAutoQuit(false);
    }
    std::unique_ptr<platform::Surface> Shot(const std::string& name) { return platform::LoadPng(data / name); }
    static uint16_t TabPixel(const platform::Surface& s, int tab) { return s.Row(168 + 49 * tab)[525]; }
    static uint16_t CellPixel(const platform::Surface& s, int column, int row) {
        return s.Row(InventoryGridY + 38 * row)[InventoryGridX + 38 * column + 10];
    }

    static constexpr uint16_t PanelColour = 50, DownColour = 60, UpColour = 70;
};

TEST_F(InventoryTest, TheStartPagesShowTheHerbAndTheDaggerOutlinedAsEquipped) {
    Start("a", 300, 300);
    Run("+10 tap Right\n"   // no second item: to the tabs, at the page's row
        "+15 shot items.png\n"
        "+20 tap Down\n"
        "+30 tap Return\n"  // "EQUIP"
        "+40 tap Left\n"    // back to the first cell
        "+45 shot weapons.png\n"
        "+50 down Escape\n"
        "+56 up Escape\n");
    EXPECT_EQ(hero->page, 1);
    auto items = Shot("items.png"), weapons = Shot("weapons.png");
    ASSERT_TRUE(items && weapons);
    EXPECT_EQ(CellPixel(*items, 0, 0), EquippedItemColour);
    EXPECT_EQ(TabPixel(*items, 0), DownColour);
    EXPECT_EQ(TabPixel(*items, 1), UpColour);
    EXPECT_EQ(CellPixel(*weapons, 0, 0), CursorOnWeaponColour) << "the cursor on the equipped dagger";
    EXPECT_EQ(TabPixel(*weapons, 0), UpColour);
    EXPECT_EQ(TabPixel(*weapons, 1), DownColour);

    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get());
    EXPECT_TRUE(hero->active);
    EXPECT_TRUE(hero->clipOn);
    EXPECT_TRUE(hero->actionsOn);
}

TEST_F(InventoryTest, TheCursorWalksTheCellsAndTheTabs) {
    Start("a", 300, 300);
    hero->GiveWeapon(SlotSword, "sword", SwordInfo());
    hero->GiveShotgun();
    hero->page = 1;
    Run("+10 tap Right\n"
        "+20 tap Right\n"
        "+25 shot third.png\n"
        "+30 tap Right\n"  // from the last cell of the row to the tabs, at "EQUIP"
        "+35 shot tabs.png\n"
        "+40 tap Down\n+50 tap Down\n+60 tap Down\n+70 tap Down\n"
        "+75 shot bottom.png\n"
        "+80 tap Up\n"
        "+90 tap Space\n"  // "STATS" does nothing
        "+100 tap Left\n"  // back to the first cell
        "+105 shot first.png\n"
        "+110 down Shift\n"
        "+116 up Shift\n");
    EXPECT_EQ(hero->page, 1);
    auto third = Shot("third.png"), tabs = Shot("tabs.png"), bottom = Shot("bottom.png"), first = Shot("first.png");
    ASSERT_TRUE(third && tabs && bottom && first);
    EXPECT_EQ(CellPixel(*third, 2, 0), CursorOnWeaponColour);
    EXPECT_EQ(CellPixel(*tabs, 2, 0), EquippedWeaponColour);
    EXPECT_EQ(TabPixel(*tabs, 1), DownColour);
    EXPECT_EQ(TabPixel(*bottom, 4), DownColour) << "Down stops at \"MENU\"";
    EXPECT_EQ(TabPixel(*bottom, 1), UpColour);
    EXPECT_EQ(CellPixel(*first, 0, 0), CursorColour);
    EXPECT_EQ(TabPixel(*first, 1), DownColour) << "the page's tab while the cursor is in the cells";
}

TEST_F(InventoryTest, EquippingTheSwordMakesItTheWeaponOfCtrl) {
    Start("a", 300, 300);
    hero->GiveWeapon(SlotSword, "sword", SwordInfo());
    hero->EquipWeapon(SlotDagger);
    hero->page = 1;
    Run("+10 tap Right\n"
        "+20 tap Return\n"
        "+26 up X\n"  // nothing: one more pass, which shows the choice
        "+32 shot equipped.png\n"
        "+40 tap Left\n"
        "+46 shot moved.png\n"
        "+50 down Escape\n"
        "+56 up Escape\n");
    EXPECT_EQ(hero->equippedWeapon, 1);
    EXPECT_EQ(dynamic_cast<tWeaponAttack&>(*hero->Action1).info, hero->weapons[1].get());
    auto equipped = Shot("equipped.png"), moved = Shot("moved.png");
    ASSERT_TRUE(equipped && moved);
    EXPECT_EQ(CellPixel(*equipped, 1, 0), CursorOnWeaponColour);
    EXPECT_EQ(CellPixel(*equipped, 0, 0), PanelColour) << "the dagger is no longer outlined";
    EXPECT_EQ(CellPixel(*moved, 1, 0), EquippedWeaponColour);
    EXPECT_EQ(CellPixel(*moved, 0, 0), CursorColour);
}

// A press quicker than the menu's pass (its release comes in the same reading
// of the events) moves the cursor once: one cell to the sword, not two to the
// shotgun, and not none.
TEST_F(InventoryTest, AQuickPressMovesTheCursorOnce) {
    Start("a", 300, 300);
    hero->GiveWeapon(SlotSword, "sword", SwordInfo());
    hero->GiveShotgun();
    hero->EquipWeapon(SlotDagger);
    hero->page = 1;
    Run("+10 down Right\n+10 up Right\n"
        "+20 down Return\n+20 up Return\n"
        "+30 down Escape\n+30 up Escape\n");
    EXPECT_EQ(hero->equippedWeapon, 1);
    Step();
    EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "the quick Escape left the menu";

    // Taps of one tick, at every point of a pass: a pass begins at +10 and
    // its frame and pause run to +14 (and one begins at +40, for Escape).
    for (int at = 10; at < 15; ++at) {
        hero->EquipWeapon(SlotDagger);
        const std::string a = "+" + std::to_string(at), b = "+" + std::to_string(at + 30);
        Run("+10 up X\n" + a + " tap Right\n+30 tap Return\n+40 up X\n" + b + " tap Escape\n");
        EXPECT_EQ(hero->equippedWeapon, 1) << "Right at " << a;
        Step();
        EXPECT_EQ(hero->action, hero->DefaultAction.get()) << "Escape at " << b;
        EXPECT_NE(GameState, MenuStart) << "the Escape that left the inventory also went to the menu";
    }
}
