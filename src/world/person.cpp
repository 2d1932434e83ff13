#include "world/person.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/itemlist.h"
#include "script/talk.h"
#include "script/variables.h"
#include "shell/globals.h"
#include "world/pickups.h"
#include "world/world.h"

tPerson::tPerson(int32_t kind_, std::string setname_, int32_t x_, int32_t y_, std::string assignment_,
                 std::string talkfile_, int32_t index_)
    : assignment(std::move(assignment_)), setname(std::move(setname_)), talkfile(std::move(talkfile_)),
      talktimer(PersonQuietSteps), index(index_) {
    kind = kind_;
    x = x_;
    y = y_;
    if (ItemList) piccount = ItemList->LoadItem(pics, PersonFrames - 1, setname, true);
    restbox();
}

tPerson::~tPerson() {
    if (ItemList) ItemList->FreeItem(pics, PersonFrames - 1, setname);
}

void tPerson::restbox() {
    // Without frames the box is -10 x -10, which the unsigned halving of
    // the hit box turns into one wider than any level.
    w = pics[0].Width - 10;
    h = pics[0].Height - 10;
}

void tPerson::calc() {
    ++talktimer;
    if (talktimer <= PersonQuietSteps || !World) return;
    // Looking for the hero with a box 35 pixels larger each way than at
    // rest: the person speaks when the hero comes within a dozen pixels.
    w = pics[0].Width + 25;
    h = pics[0].Height + 25;
    tobjlist& objects = World->objects;
    for (tobj* o = objects.First(); o; o = objects.Next()) {
        if (o->kind != objkind::Player || !o->overlaps(*this)) continue;
        AssignLine(assignment, World->vars);
        const std::string text(TrimControl(ReadTalk(talkfile, index)));
        if (!text.empty()) ShowTalk(text);
        talktimer = 0;
    }
    restbox();
}

void tPerson::draw() {
    if (piccount <= 0 || !NearView(*this)) return;
    DrawSprite(BackBuffer, ScreenX(x), ScreenY(y), pics[0], true, KeySource);
}
