/*
 * Runs the screens around the game: the title animation, the menu, the help page and the ending
 * pages. Each screen function does one pass, drawing or reading keys, and picks what runs next by
 * assigning GameState; returning without a change repeats the same state. The title and the ending
 * keep TitleArchive open from their start function to their last step, while the help page opens
 * and closes it in one call. Enter is mostly waited out before moving on, so that one press does
 * not act on two screens.
 */
#include "shell/front_end.h"

#include "archive/game_archive.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "audio/switch_notices.h"
#include "graphics/draw.h"
#include "graphics/display.h"
#include "graphics/pcx.h"
#include "input/key_repeat.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/io_error.h"
#include "shell/application.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "shell/keeping.h"

#include <cstdio>
#include <string>

std::unique_ptr<tStuff> TitleArchive;
int32_t TitleFrame = 0;
TSprite TitleSurface;
TSprite MenuBackground;
int32_t MenuItem = 0;
// Runs from -8 to 8: steps of the cursor away from MenuItem, negative upwards.
int32_t MenuSlide = 0;
bool MenuUpMoving = false, MenuDownMoving = false;
int32_t MenuTick = 0;
TSprite HelpPicture;
TSprite EndPicture;
int32_t EndPage = 1;

namespace {

// Up and Down as a desktop repeats them: a press slides the cursor one
// entry, a key held on keeps it moving after a pause.
TKeyRepeat MenuUpKey, MenuDownKey;

int32_t W() { return BackBuffer.Width; }
int32_t H() { return BackBuffer.Height; }

std::unique_ptr<tStuff> OpenTitleArchive() {
    return OpenGameArchive(TitleArchiveName, true);
}

void WaitForEnterUp() {
    while (Keys->Pressed(VK_RETURN)) platform::WaitForInput();
}

// Music that cannot be played leaves the screen without it.
template <typename F>
void TryMusic(F start) {
    // Only a music device error is dropped here; anything else, such as a missing file reported as
    // another type, passes on to the caller.
    try {
        start();
    } catch (const EMCIDeviceError& e) {
        ReportDroppedError(e.what());
    }
}

void ShowPicture(const TSprite& picture) {
    DrawSprite(BackBuffer, 0, 0, picture, false, KeyNone);
    FlipScreen();
}

} // namespace

void TitleStart() {
    TitleFrame = 0;
    TitleArchive = OpenTitleArchive();
    // One 320 by 200 surface serves all title frames; each is loaded over the last and stretched
    // to the back buffer.
    CreateSprite(TitleSurface, 320, 200, true);
    GameState = TitleFrames;
}

void TitleFrames() {
    platform::BeginInputPass();  // a press during the title is over by the menu
    char name[16];
    std::snprintf(name, sizeof name, "tavf%02d.pcx", static_cast<int>(TitleFrame));
    // Frames 0 to 31 are shown, from tavf00.pcx to tavf31.pcx; the pass after them prepares the
    // menu instead. The menu background comes from the same archive, so it must be loaded before
    // the archive is closed.
    if (TitleFrame > 31) {
        LoadPcxSprite(*TitleArchive, MenuBackground, "nt1.pcx", true);
        TitleArchive.reset();
        FreeSprites(TitleSurface);
        GameState = MenuStart;
        return;
    }
    LoadPcxInto(*TitleArchive, TitleSurface, name);
    ClearSprite(BackBuffer, 0);
    DrawSpriteScaled(BackBuffer, 0, 0, W(), H(), TitleSurface, false, KeyNone);
    FlipScreen();
    if (TitleFrame == 24) PlaySound("TitleNoise.wav", 0);
    ++TitleFrame;
}

void MenuStart() {
    TryMusic(StartMenuMusic);
    // Escape must be seen up once in the menu before it can resume the game, so a key still held
    // on arrival does not leave again at once.
    EscReleased = false;
    GameState = Menu;
}

void Menu() {
    platform::BeginInputPass();
    ++MenuTick;
    ClearSprite(BackBuffer, 0);
    DrawSprite(BackBuffer, 0, 0, MenuBackground, false, KeySource);
    // Entries are 32 pixels apart and a slide is 8 steps of 4, so entry 1 at slide 8 is drawn at
    // the same height as entry 2 at slide 0. The cursor does not jump when the slide is turned
    // into a new MenuItem.
    DrawSprite(BackBuffer, W() / 2 - 130, H() / 2 + 100 + 32 * MenuItem + 4 * MenuSlide, SpinSword[MenuTick % 8],
               true, KeySource);
    for (int i = 0; i < 4; ++i)
        DrawText(BackBuffer, GameFont, W() / 2 - 70, H() / 2 + 90 + 32 * i, 0, 0, 0, MenuEntries[i], KeySource);
    FlipScreen();

    const uint64_t tick = platform::CurrentTick();
    MenuUpKey.Look(Keys->Pressed(VK_UP), platform::VirtualKeyPresses(VK_UP), tick);
    MenuDownKey.Look(Keys->Pressed(VK_DOWN), platform::VirtualKeyPresses(VK_DOWN), tick);

    // The first rule that applies. A slide, once started, runs its 8 frames
    // to the end even when the key is let go.
    if ((MenuUpKey.Due() || MenuUpMoving) && MenuItem > 0) {
        // Up is tested before Down, so Up pressed during a downward slide turns it round: from 3
        // it counts through 0 to -8 and ends one entry higher.
        if (MenuSlide > -8) {
            // The key is told of the move once per slide, at its first step, not on every frame.
            if (!MenuUpMoving) MenuUpKey.Moved();
            MenuUpMoving = true;
            MenuDownMoving = false;
            --MenuSlide;
        } else {
            MenuSlide = 0;
            --MenuItem;
            MenuUpMoving = false;
        }
    } else if ((MenuDownKey.Due() || MenuDownMoving) && MenuItem < 3) {
        if (MenuSlide < 8) {
            if (!MenuDownMoving) MenuDownKey.Moved();
            MenuDownMoving = true;
            MenuUpMoving = false;
            ++MenuSlide;
        } else {
            MenuSlide = 0;
            ++MenuItem;
            MenuDownMoving = false;
        }
    } else if (Keys->Pressed(VK_RETURN)) {
        switch (MenuItem) {
        case 0: GameState = NewGame; break;
        case 1:
            // A game still in progress comes before a kept one. With neither, the entry does
            // nothing and the menu stays.
            if (GameStarted && !GameOver) Resume();
            else if (KeptGameWaiting()) GameState = ResumeKeptGame;
            break;
        case 2: GameState = Help; break;
        default: QuitProcess();
        }
    } else if (Keys->Pressed(VK_ESCAPE) && EscReleased && GameStarted) {
        GameState = Resume;
    } else if (Keys->Pressed(VK_F5)) {
        TryMusic(ToggleMenuMusic);
        ShowMusicNotice();
    }
    if (!Keys->Pressed(VK_ESCAPE)) EscReleased = true;
}

void Help() {
    TitleArchive = OpenTitleArchive();
    LoadPcxSprite(*TitleArchive, HelpPicture, "help.pcx", true);
    TitleArchive.reset();
    ShowPicture(HelpPicture);
    // Without this wait, HelpWait would see the same press and close the page at once.
    WaitForEnterUp();  // the Enter that chose the entry
    FreeSprites(HelpPicture);
    HelpPicture = TSprite{};
    GameState = HelpWait;
}

void HelpWait() {
    platform::BeginInputPass();
    if (!Keys->Pressed(VK_RETURN)) return;  // the page stays
    // The cursor still stands on the help entry, so an Enter still down would open the page again
    // from the menu.
    WaitForEnterUp();
    GameState = Menu;
}

void EndingStart() {
    ForgetKeptGame();  // the game is won: nothing to resume
    TryMusic([] { StartMusic(EndingMusicFile); });
    TitleArchive = OpenTitleArchive();
    LoadPcxSprite(*TitleArchive, EndPicture, "end1.pcx", true);
    ShowPicture(EndPicture);
    // The picture is already on the screen, so its sprite can go; each later page loads its own.
    // The archive stays open for them.
    FreeSprites(EndPicture);
    EndPage = 1;
    GameState = EndingPages;
}

void EndingPages() {
    platform::BeginInputPass();
    if (!Keys->Pressed(VK_RETURN)) return;
    ++EndPage;
    // EndPage is the page on the screen, 1 to 4. Enter on page 4 makes it 5, which loads nothing
    // and ends the sequence.
    if (EndPage > 4) {
        GameState = EndingDone;
    } else {
        LoadPcxSprite(*TitleArchive, EndPicture, "end" + std::to_string(EndPage) + ".pcx", true);
        ShowPicture(EndPicture);
        FreeSprites(EndPicture);
        if (EndPage == 4) {
            StopMusic();
            PlaySound("fart.wav", 0);
        }
    }
    // Reached on both paths, so a held Enter turns a single page and is not carried into the state
    // after the last one.
    WaitForEnterUp();
}

// Closes the archive that EndingStart opened, then goes on to NewGame rather than back to the
// menu.
void EndingDone() {
    TitleArchive.reset();
    GameState = NewGame;
}
