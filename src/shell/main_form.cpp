#include "platform/events.h"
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
    GameState = nullptr;
    StopTickTimer();
}
