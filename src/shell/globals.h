#pragma once
// The shell's globals: the game state, the tick counter, the world, the view
// and the flags that every part of the game reads. They belong to the shell;
// other modules include this header (and only this one of the shell's) to
// read and set them.
#include "graphics/sprite.h"
#include "platform/int32_range.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class tworld;
class titemlist;

using TGameState = void (*)();

extern TGameState GameState;              // the state procedure AppIdle calls; none before StartUp
extern std::atomic<int32_t> PendingTicks;  // 0..4 ticks of the 25 ms clock not yet stepped
extern std::unique_ptr<tworld> World;     // the running game's world
extern int32_t ViewX, ViewY;              // view origin in level pixels
extern int32_t ScrollX, ScrollY;          // scroll position; the view is copied from it

// Where a level position is on the screen (level - view), kept inside the
// 32-bit range for a position far out.
inline int32_t ScreenX(int32_t x) { return ClampToInt32(int64_t(x) - ViewX); }
inline int32_t ScreenY(int32_t y) { return ClampToInt32(int64_t(y) - ViewY); }
// A screen position further off the screen than any picture reaches: nothing
// drawn there shows, and offsets added to it could leave the 32-bit range.
inline bool FarOffScreen(int32_t sx, int32_t sy) {
    constexpr int32_t far = 1 << 24;
    return sx < -far || sx > far || sy < -far || sy > far;
}
extern uint32_t ScreenWidth, ScreenHeight;
extern bool FullScreen;
extern std::string CheatBuffer;           // the last 10 characters typed
extern uint32_t FrameCount;               // in-game frames drawn
extern bool EscReleased;
extern bool GameStarted;
extern bool GameOver;
extern bool SoundReady;
extern bool UseSoftwareFix;
extern int32_t StartX, StartY;
extern std::string StartLevel;

extern std::unique_ptr<titemlist> ItemList;   // named frame sets over "graphics.stuff"
extern TSprite TransBufferA, TransBufferB;    // outgoing and incoming pictures of a level change
extern TSpriteFont GameFont;                  // the font of all menu and game text
extern std::array<TSprite, 16> SpinSword;     // the menu cursor
extern std::array<TSprite, 1> TextBoxFrame;   // the frame of the text box

// The game window "Zot 2".
class TMainForm {
public:
    void FormCreate();
    void FormClose();
    void FormKeyPress(char Key);
    void MediaPlayer1Notify(bool successful);

    bool MusicOn = false;  // music chosen; F5 toggles it
    bool SoundOn = false;  // sound effects chosen; F6 toggles it
};
extern TMainForm* MainForm;

// The state procedures of the shell and the front end.
void NewGame();
void ResumeKeptGame();  // "Resume Game" before any game: the kept game (keeping.h)
void ContinueAfterDeath();  // the game goes on from the last level entry (keeping.h)
// What follows the "GAME OVER" text: ContinueAfterDeath while a kept game
// holds the last level entry, else NewGame.
TGameState StateAfterGameOver();
void InGame();
void Resume();
void TitleStart();
void TitleFrames();
void MenuStart();
void Menu();
void Help();
void HelpWait();
void EndingStart();
void EndingPages();
void EndingDone();
