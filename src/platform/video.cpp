#include "platform/video.h"

#include "platform/clock.h"
#include "platform/events.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {
DisplayOptions options;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int frameWidth = 0, frameHeight = 0;
std::unique_ptr<Surface> lastFrame;
bool videoInitialised = false;

bool InitVideo() {
    if (videoInitialised) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoInitialised = true;
    return true;
}

// The largest whole multiple of the frame that fits the desktop, at least 1.
int FittingScale(int w, int h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / std::max(w, 1), usable.h / std::max(h, 1)));
}
} // namespace

void SetDisplayOptions(const DisplayOptions& o) { options = o; }
const DisplayOptions& GetDisplayOptions() { return options; }
bool IsHeadless() { return options.headless; }

bool OpenGameWindow(const std::string& caption) {
    if (options.headless) return true;
    if (window) return true;
    if (!InitVideo()) return false;
    window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    return window != nullptr;
}

void ShowGameWindow() {
    if (!window) return;
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void PlaceGameWindow(int clientWidth, int clientHeight) {
    if (!window) return;
    int scale = options.scale > 0 ? options.scale : FittingScale(clientWidth, clientHeight);
    SDL_SetWindowSize(window, clientWidth * scale, clientHeight * scale);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (options.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_RaiseWindow(window);
}

void CloseGameWindow() {
    DestroyPresenter();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

bool GameWindowOpen() { return options.headless || window != nullptr; }

bool GameWindowActive() {
    if (options.headless) return true;
    if (!window) return false;
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void ToggleFullscreen() {
    if (!window) return;
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    options.fullscreen = !full;
}

void LeaveFullscreen() {
    if (window) SDL_SetWindowFullscreen(window, 0);
}

void SetCursorVisible(bool visible) {
    if (options.headless || !videoInitialised) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool CreatePresenter(int width, int height) {
    frameWidth = width;
    frameHeight = height;
    lastFrame.reset();
    if (options.headless) return true;
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    return texture != nullptr;
}

void DestroyPresenter() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
}

void PresentFrame(const Surface& frame) {
    if (!lastFrame || lastFrame->Width() != frame.Width() || lastFrame->Height() != frame.Height())
        lastFrame = std::make_unique<Surface>(frame.Width(), frame.Height());
    BltFast(*lastFrame, 0, 0, frame, Rect{0, 0, frame.Width(), frame.Height()}, ColorKey::None);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, frame.Lock(), frame.Pitch() * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

const Surface* LastPresentedFrame() { return lastFrame.get(); }

bool SavePng(const Surface& surface, const std::string& path) {
    if (surface.IsLost()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(surface.Lock()), surface.Width(),
                                                        surface.Height(), 16, surface.Pitch() * 2,
                                                        SDL_PIXELFORMAT_RGB565);
    if (!s) return false;
    // Expand to 24 bits so that viewers show the exact 5-6-5 colours.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    bool ok = IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

std::unique_ptr<Surface> LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    if (!s) return nullptr;
    auto out = std::make_unique<Surface>(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out->Row(y), static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 2);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

void FrameDone() {
    CountFrame();
    AdvanceClockForFrame();
    PumpEvents();
}

} // namespace platform
