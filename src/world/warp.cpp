/*
 * Builds the two kinds of warp area. The conditional one hands kind, area and destination to the
 * plain constructor and adds only its condition, so both get their box alike.
 */
#include "world/warp.h"

#include "world/area.h"

tWarpField::tWarpField(int32_t kind_, const TClipRect& area, std::string levelname_, int32_t destx_, int32_t desty_)
    : levelname(std::move(levelname_)), destx(destx_), desty(desty_) {
    kind = kind_;
    SetBoxFromArea(*this, area);
}

tConditionWarpField::tConditionWarpField(int32_t kind_, const TClipRect& area, std::string levelname_,
                                         int32_t destx_, int32_t desty_, std::string condition_)
    : tWarpField(kind_, area, std::move(levelname_), destx_, desty_), condition(std::move(condition_)) {}
