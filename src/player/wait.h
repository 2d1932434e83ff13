#pragma once
// Idling: after 300 steps without a direction the hero blinks, from one of
// two frame sets chosen at random at each start, until the set has shown each
// picture four steps or a direction is pressed. The set is loaded at every
// start and released at every end.
#include "player/action.h"

#include <array>

class tWait : public tPlayerAction {
public:
    tWait(tPlayer& owner, const TFacingPairs& offsets1, const TFacingPairs& offsets2, const std::string& name1,
          const std::string& name2);
    ~tWait() override;
    void setup() override;
    void call() override;

    int32_t count = 0;  // pictures loaded
    std::array<std::string, 2> names;
    std::array<TFacingPairs, 2> offsetSets;
    bool loaded = false;
    std::array<TSprite, 40> frames{};
};
