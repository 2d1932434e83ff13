#include "world/level_request.h"

#include "platform/io_error.h"
#include "shell/globals.h"
#include "world/world.h"

#include <cstdio>
#include <sstream>

static void Refuse(const std::string& args, const char* why) {
    std::fprintf(stderr, "zot2: level %s: %s\n", args.c_str(), why);
}

void RequestLevelChange(const std::string& args) {
    std::istringstream words(args);
    std::string name, extra;
    int effect = -1;
    words >> name >> effect;
    if (name.empty() || words.fail() || (words >> extra) ||
        !(effect == TransitionNone || (effect >= TransitionLeft && effect <= TransitionDown) ||
          effect == TransitionWarp))
        return Refuse(args, "expected a level name and an effect 0, 1, 2, 3, 4 or 6");
    if (!World || !World->level) return Refuse(args, "no level is current");
    // Asked for while an effect plays, the new level's objects would join the
    // level that is just becoming current.
    if (World->activating) return Refuse(args, "a level change is under way");
    const int32_t w = World->level->pixw, h = World->level->pixh;
    int32_t sx = 0, sy = 0;
    switch (effect) {
    case TransitionLeft: sx = w; break;
    case TransitionRight: sx = -w; break;
    case TransitionUp: sy = h; break;
    case TransitionDown: sy = -h; break;
    default: break;
    }
    try {
        tobj* hero = World->objects.FindKind(objkind::Player);
        if (!World->LoadLevel(name, sx, sy, static_cast<uint8_t>(effect), hero))
            return Refuse(args, "the level names no map");
        // The hero arrives just inside the opposite edge, as after walking off
        // this one; where it stood it would land outside the new level.
        if (hero) {
            switch (effect) {
            case TransitionLeft: hero->x = w - hero->clip.right - 1 - sx; break;
            case TransitionRight: hero->x = -hero->clip.left + 1 - sx; break;
            case TransitionUp: hero->y = h - hero->clip.bottom - 1 - sy; break;
            case TransitionDown: hero->y = -hero->clip.top + 1 - sy; break;
            default: break;
            }
        }
    } catch (const IoError& e) {
        Refuse(args, e.what());
    }
}
