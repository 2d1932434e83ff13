#pragma once
// Warp fields: invisible areas that take the hero to another level (a door,
// a cave mouth). The hero's hit rules do the travelling; a condition warp
// only works while its condition holds.
#include "world/object.h"

#include <cstdint>
#include <string>

class tWarpField : public tobj {
public:
    tWarpField(int32_t kind, const TClipRect& area, std::string levelname, int32_t destx, int32_t desty);

    std::string levelname;
    int32_t destx = 0, desty = 0;  // where the hero stands in the new level
};

class tConditionWarpField : public tWarpField {
public:
    tConditionWarpField(int32_t kind, const TClipRect& area, std::string levelname, int32_t destx, int32_t desty,
                        std::string condition);

    std::string condition;  // "name = value", tested when the hero steps in
};
