#pragma once
// tpokalu: the hidden character a typed code sends across the screen. It
// lives in screen coordinates, runs from the right edge to the left 8 pixels
// a step, and is drawn last of all, over the status display (drawme).
#include "graphics/sprite.h"
#include "world/object.h"

#include <string>

class tpokalu : public tobj {
public:
    explicit tpokalu(std::string setname);  // at the right edge, half way down
    ~tpokalu() override;                    // gives the frame back
    void calc() override;                   // 8 pixels left; gone once wholly off the left edge
    void drawme();                          // at its screen position, not moved by the view

    std::string setname;
    TSprite image;
};
