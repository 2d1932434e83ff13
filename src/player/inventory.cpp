/*
 * Runs the menu as a blocking loop inside one step of the hero: a pass waits for input, draws the
 * panel and cells, moves the cursor, acts on a choice and flips the screen. The cursor is a column
 * and row that stand for a cell, or for a tab when the column is OnTheTabs. Equipping goes through
 * the player, which owns the items and the attack actions. The leave keys end the loop, restoring
 * the flags that setup cleared and asking for the default action.
 */
#include "player/inventory.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "input/joystick.h"
#include "input/key_repeat.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "player/player.h"
#include "script/open_display.h"
#include "shell/globals.h"

#include <memory>

namespace {

constexpr uint8_t ScanEscape = 0x01, ScanLeftShift = 0x2A, ScanRightShift = 0x36;
constexpr uint8_t ScanLeft = 0x4B, ScanRight = 0x4D, ScanUp = 0x48, ScanDown = 0x50;
const char* const TabLabels[InventoryTabs] = {"ITEM", "EQUIP", "MAGIC", "STATS", "MENU"};

bool ScanHeld(uint8_t code) { return Keys->ScanDown(code); }
bool JoyDirection(uint8_t n) { return Joystick && Joystick->Direction(n); }
bool Choosing() { return Keys->Pressed(VK_SPACE) || Keys->Pressed(VK_RETURN); }

// Top left pixel of a cell: column 2, row 1 gives x = 280 + 76 = 356 and y = 170 + 38 = 208.
void Corner(int32_t column, int32_t row, int32_t& x, int32_t& y) {
    x = InventoryGridX + InventoryPitch * column;
    y = InventoryGridY + InventoryPitch * row;
}

// The outline of a cell: the outer square, then the inner one.
void OutlineCell(int32_t x, int32_t y, uint16_t colour) {
    FrameRect(BackBuffer, x, y, x + 32, y + 32, colour);
    FrameRect(BackBuffer, x + 1, y + 1, x + 31, y + 31, colour);
}

// The cursor's outline: the inner square first.
void OutlineCursor(int32_t x, int32_t y, uint16_t colour) {
    FrameRect(BackBuffer, x + 1, y + 1, x + 31, y + 31, colour);
    FrameRect(BackBuffer, x, y, x + 32, y + 32, colour);
}

// The menu's own frame sets, held while it is open.
struct MenuSets {
    std::array<TSprite, 1> downbox{}, upbox{};
    TSpriteFont font{};
    MenuSets() {
        LoadFrames(downbox, 0, "downbox", true);
        LoadFrames(upbox, 0, "upbox", true);
        LoadFrames(font, 255, "datext", true);
    }
    ~MenuSets() {
        FreeFrames(font, 255, "datext");
        FreeFrames(downbox, 0, "downbox");
        FreeFrames(upbox, 0, "upbox");
    }
    // A copy would free the same three sets a second time in its destructor.
    MenuSets(const MenuSets&) = delete;
    MenuSets& operator=(const MenuSets&) = delete;
};

} // namespace

tInventory::tInventory(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    LoadFrames(panel, 0, "minv", true);
}

tInventory::~tInventory() { FreeFrames(panel, 0, "minv"); }

void tInventory::setup() {
    owner.active = false;  // nothing can hurt the hero in the menu
    owner.actionsOn = false;
    owner.clipOn = false;
}

void tInventory::call() {
    tPlayer& p = owner;
    // The shown picture is copied to the back buffer once, before the loop; the passes then draw
    // the panel over it.
    DrawSprite(BackBuffer, 0, 0, FrontBuffer, false, KeyNone);
    const auto sets = std::make_unique<MenuSets>();

    int32_t column = 0, row = 0;
    // The arrows as a desktop repeats them: a press moves one cell, a key
    // held on keeps moving after a pause.
    TKeyRepeat left, right, up, down;
    const TOpenDisplayScope open("inventory");
    for (;;) {
        OpenDisplay.page = p.page;
        OpenDisplay.column = column;
        OpenDisplay.row = row;
        platform::WaitForInput();  // a new pass: the keys are read afresh
        const bool weaponsPage = p.page == 1;
        const auto& cells = weaponsPage ? p.weapons : p.items;
        const int32_t count = weaponsPage ? p.weaponCount : p.itemCount;
        const int32_t equipped = weaponsPage ? p.equippedWeapon : p.equippedItem;
        // Taken before the cursor moves, so the key tests below judge the place where the pass
        // began.
        const bool onTabs = column == OnTheTabs;

        DrawSprite(BackBuffer, 40, 100, panel[0], false, KeySource);
        for (int32_t i = 0; i < count && i < PageSlots; ++i) {
            int32_t cx, cy;
            Corner(i % InventoryColumns, i / InventoryColumns, cx, cy);
            // A slot below the count that holds nothing (a weapon gained
            // before an earlier one) shows as an empty cell.
            if (const tBItem* item = cells[static_cast<size_t>(i)].get()) {
                const TSprite& icon = item->icon[0];
                // Centres the icon in its 32-pixel cell: one 20 pixels wide starts 6 pixels in.
                DrawSprite(BackBuffer, cx + (32 - icon.Width) / 2, cy + (32 - icon.Height) / 2, icon, false,
                           KeySource);
            }
            if (i == equipped) OutlineCell(cx, cy, weaponsPage ? EquippedWeaponColour : EquippedItemColour);
        }

        // One reading of the keys per pass.
        const uint64_t tick = platform::CurrentTick();
        left.Look(ScanHeld(ScanLeft) || JoyDirection(4), platform::VirtualKeyPresses(VK_LEFT), tick);
        right.Look(ScanHeld(ScanRight) || JoyDirection(6), platform::VirtualKeyPresses(VK_RIGHT), tick);
        up.Look(ScanHeld(ScanUp) || JoyDirection(8), platform::VirtualKeyPresses(VK_UP), tick);
        down.Look(ScanHeld(ScanDown) || JoyDirection(2), platform::VirtualKeyPresses(VK_DOWN), tick);
        // One chain for all keys, so a pass makes at most one move, and a move takes precedence
        // over equipping.
        if (left.Due()) {
            left.Moved();
            // Leaving the tabs leads to the first cell, whichever cell the cursor came from.
            if (onTabs) column = row = 0;
            else if (column > 0) --column;
        } else if (right.Due()) {
            right.Moved();
            // The next cell must be in the grid and below the count. With 8 slots, column 1 of row
            // 1 is cell 7; cell 8 does not exist, so the cursor goes to the tabs instead. On the
            // tabs the first test fails, as 69 + 1 is not below 6.
            if (column + 1 < InventoryColumns && column + 1 + row * InventoryColumns < count) {
                ++column;
            } else if (!onTabs) {
                column = OnTheTabs;
                row = p.page;
            }
        } else if (up.Due()) {
            up.Moved();
            if (row > 0) --row;
        } else if (down.Due()) {
            down.Moved();
            if (onTabs) {
                if (row + 1 < InventoryTabs) ++row;
            } else if (row + 1 < InventoryRows && column + (row + 1) * InventoryColumns < count) {
                ++row;
            }
        } else if (!onTabs && Choosing() && row * InventoryColumns + column < count) {
            const int32_t i = row * InventoryColumns + column;
            // An empty slot below the count may be chosen here; the equip calls then change
            // nothing.
            if (weaponsPage) p.EquipWeapon(i);
            else p.EquipItem(i);
        }

        // Tests the column after the move, unlike onTabs. The page turns only while the cursor is
        // on the tabs, so a cell position of one page is never carried over to the other, which
        // may have fewer slots.
        if (column == OnTheTabs && Choosing()) {
            // "ITEM" and "EQUIP" turn the page; the other tabs do nothing.
            if (row == 0 || row == 1) p.page = row;
            // Skips the rest of the pass, so nothing is flipped and the leave keys are not looked
            // at until a pass without a choice on the tabs.
            continue;
        }

        if (column != OnTheTabs) {
            int32_t cx, cy;
            Corner(column, row, cx, cy);
            const int32_t i = row * InventoryColumns + column;
            const bool page1 = p.page == 1;
            if (page1 && i == p.equippedWeapon) OutlineCursor(cx, cy, CursorOnWeaponColour);
            else if (!page1 && i == p.equippedItem) OutlineCursor(cx, cy, CursorOnItemColour);
            else OutlineCursor(cx, cy, CursorColour);
        }

        for (int32_t t = 0; t < InventoryTabs; ++t) {
            // Just one tab looks pressed: the one under the cursor while it is on the tabs,
            // otherwise the one of the open page.
            const bool pressed = (t == p.page && column != OnTheTabs) || (column == OnTheTabs && row == t);
            const int32_t ty = 163 + 49 * t;
            if (pressed) {
                DrawSprite(BackBuffer, 519, ty, sets->downbox[0], false, KeyNone);
                // The label of a pressed tab sits 3 pixels further right and down than that of a
                // raised one, so it seems to sink with its box.
                DrawText(BackBuffer, sets->font, 533, ty + 15, 0, 0, 0, TabLabels[t], KeySource);
            } else {
                DrawSprite(BackBuffer, 519, ty, sets->upbox[0], false, KeyNone);
                DrawText(BackBuffer, sets->font, 530, ty + 12, 0, 0, 0, TabLabels[t], KeySource);
            }
        }

        FlipScreen();
        platform::Sleep(75);

        if (ScanHeld(ScanEscape) || ScanHeld(ScanLeftShift) || ScanHeld(ScanRightShift)) {
            platform::Sleep(200);
            // Undoes the three switches of setup; without this the hero would stay deaf to the
            // action keys and pass through walls. The change of action is only a request, carried
            // out by the player's calc once this call returns.
            p.clipOn = true;
            p.active = true;
            p.actionsOn = true;
            p.changeaction(p.DefaultAction.get());
            return;
        }
    }
}
