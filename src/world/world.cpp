#include "world/world.h"

// Placeholder bodies until level scripts and level changes land.
tworld::tworld() = default;
tworld::~tworld() = default;
void tworld::ActivateLevel() {}
bool LoadLevel(tworld&, const std::string&, int32_t, int32_t, uint8_t, tobj*) { return false; }
