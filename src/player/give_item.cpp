/*
 * Turns a rectangle of a level script into an invisible gift field, and hands the matching item to
 * the hero on contact. Each gift puts its item in a fixed slot, then shows the notice.
 */
#include "player/give_item.h"

#include "graphics/notice.h"
#include "platform/int32_range.h"
#include "player/player.h"

tGiveItem::tGiveItem(int32_t kindNumber, const TClipRect& area) {
    // An area wider than the 32-bit range keeps the widest box there is.
    w = ClampToInt32(int64_t(area.right) - area.left);
    h = ClampToInt32(int64_t(area.bottom) - area.top);
    // The position is the centre of the area, with the half size rounded towards zero: left 10 and
    // right 21 give w = 11 and x = 10 + 5 = 15.
    x = ClampToInt32(area.left + int64_t(w / 2));
    y = ClampToInt32(area.top + int64_t(h / 2));
    kind = kindNumber;
}

void tGiveBeer::OnGive(tPlayer& hero) {
    hero.GiveItem(SlotBeer, "beer", HerbInfo());
    ShowFoundNotice("beer");
}

void tGiveSword::OnGive(tPlayer& hero) {
    hero.GiveWeapon(SlotSword, "sword", SwordInfo());
    ShowFoundNotice("sword");
}

void tGiveShotgun::OnGive(tPlayer& hero) {
    hero.GiveShotgun();
    ShowFoundNotice("shotgun");
}

std::string FoundNoticeText(const std::string& item) { return "Found the " + item; }

void ShowFoundNotice(const std::string& item) { ShowNotice(FoundNoticeText(item)); }

tobj* BuildGiveItem(const std::string& item, const TClipRect& area) {
    if (item == "beer") return new tGiveBeer(objkind::GiveItem, area);
    if (item == "sword") return new tGiveSword(objkind::GiveItem, area);
    if (item == "shotgun") return new tGiveShotgun(objkind::GiveItem, area);
    // The caller must expect null for a name that is no gift.
    return nullptr;
}
