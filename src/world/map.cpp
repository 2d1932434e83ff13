#include "world/map.h"

// Placeholder bodies until the map reader and the layer drawing land.
TMapp::TMapp(int32_t tw, int32_t th, const std::string& fileName) : tilew(tw), tileh(th) { (void)fileName; }
void tlevel::drawtile(int32_t, int32_t, int32_t, const TSprite&) {}
void tlevel::drawmap(int32_t, int32_t, const TSprite&) {}
void tlevel::overmap(int32_t, int32_t, const TSprite&) {}
