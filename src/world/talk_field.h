#pragma once
// tConditionTalk: an invisible area that says something once, when the hero
// steps in while its condition holds (a sign, a thought at a cave mouth).
// The hero's hit rules show the text, run the assignment and remove it.
#include "world/object.h"

#include <cstdint>
#include <string>

class tConditionTalk : public tobj {
public:
    tConditionTalk(int32_t kind, const TClipRect& area, std::string condition, std::string talkfile, int32_t index,
                   std::string assignment);

    std::string condition;   // empty: never true, so the field never speaks
    std::string talkfile;    // without ".talk"
    std::string assignment;  // run after the text, when not empty
    int32_t index = 0;       // the line of the talk file
};
