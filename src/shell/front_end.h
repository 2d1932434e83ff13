#pragma once
// The screens around the game: the title animation, the menu, the help page
// and the ending. Each is a game state that draws one frame per call.
#include "graphics/sprite.h"

#include <cstdint>
#include <memory>

class tStuff;

extern std::unique_ptr<tStuff> TitleArchive;  // "title.stuff" while a screen needs it
extern int32_t TitleFrame;                    // the next title frame
extern TSprite TitleSurface;                  // 320 x 200, the title frame shown
extern TSprite MenuBackground;                // "nt1.pcx", kept for the run
extern int32_t MenuItem;                      // 0 New Game, 1 Resume Game, 2 Help, 3 Quit
extern int32_t MenuSlide;                     // cursor offset from the entry, steps of 4 pixels
extern bool MenuUpMoving, MenuDownMoving;
extern int32_t MenuTick;
extern TSprite HelpPicture;
extern TSprite EndPicture;
extern int32_t EndPage;

// The menu's layout on a 640 x 480 screen.
inline constexpr const char* MenuEntries[4] = {"New Game", "Resume Game", "Help", "Quit"};
