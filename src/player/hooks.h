#pragma once
// What the layers below need of the hero's module: the clip check switched on
// when a new level becomes current, and the items that level scripts place.
void InstallPlayerHooks();
