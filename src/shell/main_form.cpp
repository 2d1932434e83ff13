#include "archive/stuff.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "script/level_script.h"
#include "shell/application.h"
#include "shell/game_loop.h"
#include "shell/globals.h"

void TMainForm::FormCreate() {
    // The idle handler is the application's message loop (shell/application.cpp).
}

void TMainForm::FormKeyPress(char Key) {
    CheatBuffer.push_back(Key);
    while (CheatBuffer.size() > 10) CheatBuffer.erase(0, 1);
}

void TMainForm::MediaPlayer1Notify(bool successful) {
    // Pieces loop through the mixer's own loop; a finished play needs no restart.
    (void)successful;
}

void TMainForm::FormClose() {
    if (ItemList) ItemList->FreeItem(GameFont, 255, "gamefont");
    GameState = nullptr;
    StopTickTimer();
    Joystick.reset();
    LevelArchive.reset();
    // Closing the start-up dialog, the application's main form, ends the run.
}
