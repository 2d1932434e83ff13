#pragma once
// Runs a picture's commands for one frame and returns the finished canvas.
#include "library.h"

namespace artgen {

Canvas DrawPicture(Library& lib, const PictureDef& def, int frame);

} // namespace artgen
