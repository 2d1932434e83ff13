#pragma once
// tPerson: somebody standing in the level. The hero cannot walk through a
// person (the hero's hit rules see to that); the person watches for the hero
// and, when the hero comes close, runs its assignment and speaks its line of
// its talk file in the talk box, then keeps quiet for a hundred steps.
#include "graphics/sprite.h"
#include "world/object.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t PersonFrames = 16;  // frames kept of a person's set
inline constexpr int32_t PersonQuietSteps = 100;

class tPerson : public tobj {
public:
    tPerson(int32_t kind, std::string setname, int32_t x, int32_t y, std::string assignment, std::string talkfile,
            int32_t index);
    ~tPerson() override;  // gives the frame set back
    void calc() override;
    void draw() override;  // its first frame, when near the view

    std::string assignment;  // run each time it speaks (empty: nothing)
    std::string setname;
    std::string talkfile;    // without ".talk"
    std::array<TSprite, PersonFrames> pics;
    int32_t piccount = 0;
    int32_t talktimer = 0;   // steps since it last spoke
    int32_t index = 0;       // its line of the talk file

private:
    void restbox();  // the box of its picture, 10 pixels smaller each way
};
