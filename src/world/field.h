#pragma once
// tField: an invisible hit field that lives a few steps. The sword's cut and
// a thrown thing make kind 2 (monsters take its damage); a monster's jump
// makes kind 3 (it hurts the hero). The field does nothing itself: the hit
// rules of the hero and the monsters read it.
#include "world/object.h"

#include <cstdint>

class tField : public tobj {
public:
    tField(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, int32_t life, int32_t damage, tobj* owner);
    void calc() override;  // counts its life down; below 0 it is marked for removal

    int32_t life = 0;
    int32_t damage = 0;
    tobj* owner = nullptr;  // who made it; nothing reads it
};
