#pragma once
// The game window and frame presentation. The game's 640 x 480 picture goes
// through an RGB565 streaming texture and is scaled to the window keeping its
// aspect ratio (whole multiples where they fit). Headless runs have no window:
// presented frames are only kept for screenshots.
#include "platform/surface.h"

#include <memory>
#include <string>

namespace platform {

struct DisplayOptions {
    bool headless = false;
    bool fullscreen = true;  // borderless full screen on the desktop
    int scale = 0;           // window scale for --window=SCALE; 0 picks one that fits
};
void SetDisplayOptions(const DisplayOptions& options);
const DisplayOptions& GetDisplayOptions();
bool IsHeadless();

// The game window: created hidden, shown, then given its client size and
// placed in the middle of the desktop (or full screen, as chosen).
bool OpenGameWindow(const std::string& caption);
void ShowGameWindow();
void PlaceGameWindow(int clientWidth, int clientHeight);
void CloseGameWindow();
bool GameWindowOpen();
bool GameWindowActive();  // it has the keyboard focus (always true headless)
void ToggleFullscreen();
void LeaveFullscreen();
void SetCursorVisible(bool visible);

// Presentation of frames of the given size.
bool CreatePresenter(int width, int height);
void DestroyPresenter();
void PresentFrame(const Surface& frame);

// The frame presented last (none before the first), and a PNG of a surface.
const Surface* LastPresentedFrame();
bool SavePng(const Surface& surface, const std::string& path);
// A PNG read back as 5-6-5 pixels (screenshots in tests); none when unreadable.
std::unique_ptr<Surface> LoadPng(const std::string& path);

// Called once per presented frame: advances the virtual clock, counts frames
// for --frames and plays the input script.
void FrameDone();

} // namespace platform
