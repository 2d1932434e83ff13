#pragma once
// The game window and frame presentation. The game's 640 x 480 picture goes
// through an RGB565 streaming texture and is scaled to the window keeping its
// aspect ratio (whole multiples where they fit). Headless runs have no window,
// and nothing is done with a presented frame's pixels unless a screenshot
// asks for them.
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

// Starts the video subsystem on a display a person can see. False, with the
// reason, when there is none (no X server or Wayland compositor to reach):
// the only drivers left then draw into memory, and a game on them would run
// unseen for ever.
bool OpenVideo(std::string& why);

// The game window: created hidden at its final size, in the middle of the
// display the pointer is on (or full screen on it, as chosen), then shown.
// Its size is the frame's times the chosen scale, or times the largest whole
// multiple that fits the display when the chosen one does not (or none was
// chosen). PlaceGameWindow sets that size and place again.
bool OpenGameWindow(const std::string& caption, int clientWidth = 640, int clientHeight = 480);
void ShowGameWindow();
void PlaceGameWindow(int clientWidth, int clientHeight);
void CloseGameWindow();
bool GameWindowOpen();
// It had the keyboard at the last pass (headless: unless a script said not).
bool GameWindowActive();
bool WindowHasKeyboard();  // it has the keyboard now
void ToggleFullscreen();
void LeaveFullscreen();
void SetCursorVisible(bool visible);

// Presentation of frames of the given size: PresentFrame uploads the frame to
// the window's texture and shows it; there is a window to show it in only
// when PresentsToWindow (never headless on the desktop; in the browser every
// frame is painted onto the page's canvas).
bool CreatePresenter(int width, int height);
void DestroyPresenter();
bool PresentsToWindow();
void PresentFrame(const Surface& frame);

// The whole multiple of the frame size the window shows it at (1 headless).
int PresentationScale();

// The frame presented last, as the screen showed it (none before the first).
// The display that presents frames says where it is kept.
using PresentedFrameSource = const Surface* (*)();
void SetPresentedFrameSource(PresentedFrameSource source);
const Surface* LastPresentedFrame();
// A PNG of a surface, each pixel made a square of scale x scale.
bool SavePng(const Surface& surface, const std::string& path, int scale = 1);
// A picture the player took is ready in this file: the browser hands it over
// as a download; on the desktop it is already where the player keeps pictures.
void HandOverPicture(const std::string& path);
// A PNG read back as 5-6-5 pixels (screenshots in tests); none when unreadable.
std::unique_ptr<Surface> LoadPng(const std::string& path);

// Called once per presented frame, a pass of the clock: counts frames for
// --frames, moves the clock and takes in the input due.
void FrameDone();

} // namespace platform
