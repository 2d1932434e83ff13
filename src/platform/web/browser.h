#pragma once
// The page around the game in the browser: its canvas, its animation frames,
// its downloads and the browser's storage for the player's files. Only the
// platform's own files use this, and only in the browser build.
//
// The game's loops stay as they are: where the desktop would block (a frame
// waiting for the display, a sleep), the browser build suspends the game
// (Emscripten's Asyncify) and lets the browser run until it is due again.
#include "platform/surface.h"

#include <string>

namespace platform::browser {

// A frame was presented. With the real clock it is painted onto the canvas and
// the browser runs until its next animation frame, as the display's vertical
// blank paces the desktop. With the virtual clock the game runs on at full
// speed, and the canvas shows the newest frame whenever the browser has its
// turn (Breathe).
void FramePresented(const Surface& frame);
// The virtual clock's runs: the browser has its turn once the game has held it
// for about a display frame, so that the page stays alive and shows progress.
void Breathe();
// The canvas shows this frame now (the last one, when the game ends).
void ShowFrame(const Surface& frame);
// The canvas shows this frame now, and the page hears that a script took a
// picture of it by this name (the page's Module.onShot, when it has one).
void ShowShot(const Surface& frame, const std::string& name);
// The whole multiple the page shows the canvas at.
int CanvasScale();
// The browser hands the file to the player as a download; it is then removed.
void OfferDownload(const std::string& path);

// The player's files (settings, the kept game) are kept in the browser's
// IndexedDB: the page puts them into the home folder before the game starts,
// and each change to a file there is written through at once, so that a page
// closed a moment later keeps it.
void PlayerFileChanged(const std::string& path);

} // namespace platform::browser
