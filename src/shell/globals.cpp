/*
 * Gives the shell's shared state its storage and start values, so AppIdle finds no state to run
 * until one is set. The full world and item list headers are needed because the owning pointers
 * delete those types.
 */
#include "shell/globals.h"

#include "graphics/itemlist.h"
#include "world/world.h"

TGameState GameState = nullptr;
std::atomic<int32_t> PendingTicks{0};
std::unique_ptr<tworld> World;
int32_t ViewX = 0, ViewY = 0;
int32_t ScrollX = 0, ScrollY = 0;
uint32_t ScreenWidth = 640, ScreenHeight = 480;
bool FullScreen = true;
std::string CheatBuffer = "lszesxtunu";
uint32_t FrameCount = 0;
bool EscReleased = false;
bool GameStarted = false;
bool GameOver = false;
bool SoundReady = true;
bool UseSoftwareFix = false;
int32_t StartX = 0, StartY = 0;
std::string StartLevel;
TMainForm* MainForm = nullptr;

std::unique_ptr<titemlist> ItemList;
TSprite TransBufferA, TransBufferB;
TSpriteFont GameFont;
std::array<TSprite, 16> SpinSword;
std::array<TSprite, 1> TextBoxFrame;
