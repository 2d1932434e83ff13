#pragma once
// Invisible fields that give the hero an item when it walks into them: the
// beer, the sword or the shotgun. The hero calls OnGive and then removes the
// field. A new weapon is equipped at once; the beer is not. What is found
// says so in the notice line ("Found the sword").
#include "world/object.h"

#include <string>

class tPlayer;

class tGiveItem : public tobj {
public:
    tGiveItem(int32_t kind, const TClipRect& area);  // area: left, top, right, bottom
    virtual void OnGive(tPlayer& hero) = 0;
};

class tGiveBeer : public tGiveItem {
public:
    using tGiveItem::tGiveItem;
    void OnGive(tPlayer& hero) override;
};

class tGiveSword : public tGiveItem {
public:
    using tGiveItem::tGiveItem;
    void OnGive(tPlayer& hero) override;
};

class tGiveShotgun : public tGiveItem {
public:
    using tGiveItem::tGiveItem;
    void OnGive(tPlayer& hero) override;
};

// The notice of a weapon or item found: "Found the " and its name.
std::string FoundNoticeText(const std::string& item);
void ShowFoundNotice(const std::string& item);

// What an "item" line of a level script builds: the field giving the named
// item over the area, or none for a name that is no gift.
tobj* BuildGiveItem(const std::string& item, const TClipRect& area);
