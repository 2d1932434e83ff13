#include "platform/video.h"

#include "platform/clock.h"
#include "platform/events.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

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
PresentedFrameSource presentedFrame = nullptr;
#ifdef __EMSCRIPTEN__
std::unique_ptr<Surface> pageFrame;  // the last frame painted onto the page, shown again at the end
#endif
bool videoInitialised = false;

bool InitVideo() {
    std::string why;
    return OpenVideo(why);
}

// The display the pointer is on, else the first.
int PointerDisplay() {
    SDL_Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return i;
    }
    return 0;
}

// Where a window of the frame goes on a display: the chosen scale, made no
// larger than the largest whole multiple that fits the display's usable
// area (at least 1), centred on that area, its top-left corner never off it.
SDL_Rect WindowRect(int display, int w, int h) {
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    const int fit = std::max(1, std::min(usable.w / std::max(w, 1), usable.h / std::max(h, 1)));
    const int scale = options.scale > 0 ? std::min(options.scale, fit) : fit;
    SDL_Rect r{0, 0, w * scale, h * scale};
    r.x = usable.x + std::max(0, (usable.w - r.w) / 2);
    r.y = usable.y + std::max(0, (usable.h - r.h) / 2);
    return r;
}
} // namespace

bool OpenVideo(std::string& why) {
    if (videoInitialised) return true;
#ifdef __EMSCRIPTEN__
    // The keys go to the game while its canvas has the focus; the rest of the
    // page keeps its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }
    videoInitialised = true;
    return true;
}

void SetDisplayOptions(const DisplayOptions& o) { options = o; }
const DisplayOptions& GetDisplayOptions() { return options; }
bool IsHeadless() { return options.headless; }

bool OpenGameWindow(const std::string& caption, int clientWidth, int clientHeight) {
    if (options.headless) return true;
    if (window) return true;
    if (!InitVideo()) return false;
    // Made at its final size and place: without a window manager nothing
    // would move a window that grows after it was placed.
    const SDL_Rect r = WindowRect(PointerDisplay(), clientWidth, clientHeight);
#ifdef __EMSCRIPTEN__
    // The window is the page's canvas, which the page scales and takes full
    // screen itself: a canvas SDL could resize would follow the page's size.
    const Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    window = SDL_CreateWindow(caption.c_str(), r.x, r.y, r.w, r.h, flags);
    return window != nullptr;
}

void ShowGameWindow() {
    if (!window) return;
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void PlaceGameWindow(int clientWidth, int clientHeight) {
    if (!window) return;
    if (options.fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        const SDL_Rect r = WindowRect(display, clientWidth, clientHeight);
        SDL_SetWindowSize(window, r.w, r.h);
        SDL_SetWindowPosition(window, r.x, r.y);
    }
    SDL_RaiseWindow(window);
}

void CloseGameWindow() {
#ifdef __EMSCRIPTEN__
    // The page keeps the last picture, whichever the clock was.
    if (pageFrame) browser::ShowFrame(*pageFrame);
#endif
    DestroyPresenter();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

bool GameWindowOpen() { return options.headless || window != nullptr; }

bool WindowHasKeyboard() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool GameWindowActive() {
    if (!options.headless && !window) return false;
    return WindowFocus();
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
    if (options.headless) return true;
    if (!window) return false;
#ifdef __EMSCRIPTEN__
    return true;  // frames are painted onto the canvas as they are (browser.h)
#else
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    return texture != nullptr;
#endif
}

void DestroyPresenter() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
}

bool PresentsToWindow() {
#ifdef __EMSCRIPTEN__
    return true;  // every frame goes to the page's canvas, the virtual clock's too
#else
    return texture != nullptr;
#endif
}

void PresentFrame(const Surface& frame) {
#ifdef __EMSCRIPTEN__
    // The page shows every run's frames, the virtual clock's too, and keeps
    // the last one for when the game ends (the game's buffers are gone then).
    if (!frame.IsLost()) {
        if (!pageFrame || pageFrame->Width() != frame.Width() || pageFrame->Height() != frame.Height())
            pageFrame = std::make_unique<Surface>(frame.Width(), frame.Height());
        BltFast(*pageFrame, 0, 0, frame, Rect{0, 0, frame.Width(), frame.Height()}, ColorKey::None);
        browser::FramePresented(*pageFrame);
    }
#endif
    if (!texture || frame.IsLost()) return;
    SDL_UpdateTexture(texture, nullptr, frame.Lock(), frame.Pitch() * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

int PresentationScale() {
#ifdef __EMSCRIPTEN__
    return browser::CanvasScale();
#else
    int w = 0, h = 0;
    if (!renderer || frameWidth <= 0 || frameHeight <= 0 || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 1;
    return std::max(1, std::min(w / frameWidth, h / frameHeight));
#endif
}

void SetPresentedFrameSource(PresentedFrameSource source) { presentedFrame = source; }
const Surface* LastPresentedFrame() { return presentedFrame ? presentedFrame() : nullptr; }

bool SavePng(const Surface& surface, const std::string& path, int scale) {
    if (surface.IsLost()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(surface.Lock()), surface.Width(),
                                                        surface.Height(), 16, surface.Pitch() * 2,
                                                        SDL_PIXELFORMAT_RGB565);
    if (!s) return false;
    // Expand to 24 bits so that viewers show the exact 5-6-5 colours.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    if (scale > 1) {
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, rgb->w * scale, rgb->h * scale, 24, SDL_PIXELFORMAT_RGB24);
        if (!big || SDL_BlitScaled(rgb, nullptr, big, nullptr) != 0) {
            if (big) SDL_FreeSurface(big);
            SDL_FreeSurface(rgb);
            return false;
        }
        SDL_FreeSurface(rgb);
        rgb = big;
    }
    bool ok = IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

void HandOverPicture([[maybe_unused]] const std::string& path) {
#ifdef __EMSCRIPTEN__
    browser::OfferDownload(path);
#endif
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
    PumpAtPass();
}

} // namespace platform
