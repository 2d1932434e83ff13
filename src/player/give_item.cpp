#include "player/give_item.h"

#include "player/player.h"

tGiveItem::tGiveItem(int32_t kindNumber, const TClipRect& area) {
    w = area.right - area.left;
    h = area.bottom - area.top;
    x = area.left + w / 2;
    y = area.top + h / 2;
    kind = kindNumber;
}

void tGiveBeer::OnGive(tPlayer& hero) { hero.GiveItem(SlotBeer, "beer", HerbInfo()); }

void tGiveSword::OnGive(tPlayer& hero) { hero.GiveWeapon(SlotSword, "sword", SwordInfo()); }

void tGiveShotgun::OnGive(tPlayer& hero) { hero.GiveShotgun(); }

tobj* BuildGiveItem(const std::string& item, const TClipRect& area) {
    if (item == "beer") return new tGiveBeer(objkind::GiveItem, area);
    if (item == "sword") return new tGiveSword(objkind::GiveItem, area);
    if (item == "shotgun") return new tGiveShotgun(objkind::GiveItem, area);
    return nullptr;
}
