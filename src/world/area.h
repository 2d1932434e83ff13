#pragma once
// Fields placed by level scripts are given as areas: left, top, right,
// bottom in level pixels, the top-left corner first.
#include "world/object.h"

// The box of such an area: the size is the distance between the corners, the
// centre lies half of it (halved by shift) right of left and below top.
void SetBoxFromArea(tobj& o, const TClipRect& area);
