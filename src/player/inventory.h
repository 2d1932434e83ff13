#pragma once
// The inventory menu: two pages of cells (items, weapons) on a panel over the
// frozen game picture, with five tabs at the right. The arrows move the
// cursor, Space or Return equips the item under it or turns to a tab's page,
// Escape or Shift leaves. The whole menu runs inside one call, so the world
// stands still while it is open.
#include "player/action.h"

#include <array>

class tInventory : public tPlayerAction {
public:
    tInventory(tPlayer& owner, const TFacingPairs& offsets, const std::string& name);
    ~tInventory() override;
    void setup() override;
    void call() override;

    std::array<TSprite, 1> panel{};  // "minv"
};

// Layout of the menu.
inline constexpr int32_t InventoryGridX = 280, InventoryGridY = 170, InventoryPitch = 38;
inline constexpr int32_t InventoryColumns = 6, InventoryRows = 7, InventoryTabs = 5;
inline constexpr int32_t OnTheTabs = 69;  // cursor column while the cursor is on the tabs
// Outline colours (5-6-5 pixel values).
inline constexpr uint16_t EquippedWeaponColour = 2535, EquippedItemColour = 20000;
inline constexpr uint16_t CursorOnWeaponColour = 535, CursorOnItemColour = 2535, CursorColour = 65000;
