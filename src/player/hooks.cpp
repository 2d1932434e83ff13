/*
 * Points the hooks of the lower layers at this module's clip switch and item builders.
 */
#include "player/hooks.h"

#include "player/give_item.h"
#include "player/item.h"
#include "player/player.h"
#include "script/create_obj.h"
#include "world/world.h"

void InstallPlayerHooks() {
    PlayerClipOnHook = PlayerClipOn;
    GiveItemBuilder = BuildGiveItem;
    LyingItemBuilder = BuildLyingItem;
}
