#include "platform/web/browser.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/video.h"

#include <SDL.h>
#include <emscripten.h>

#include <vector>

namespace platform::browser {

namespace {

// The canvas takes RGBA bytes.
EM_JS(void, PaintRgba, (const uint8_t* rgba, int width, int height), {
    const canvas = Module['canvas'];
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    if (!Module.zotContext) Module.zotContext = canvas.getContext('2d');
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.zotContext.putImageData(new ImageData(pixels, width, height), 0, 0);
});

// The time the game spends waiting is counted (Module.waitedMs), so that a
// benchmark can tell the game's own time from the browser's.
EM_ASYNC_JS(void, NextAnimationFrame, (), {
    const start = performance.now();
    await new Promise(resolve => requestAnimationFrame(resolve));
    Module['waitedMs'] = (Module['waitedMs'] || 0) + performance.now() - start;
});

EM_JS(void, TellShot, (const char* name), {
    if (Module['onShot']) Module['onShot'](UTF8ToString(name));
});

EM_JS(int, PageScale, (), {
    return Module['canvasScale'] ? Module['canvasScale']() : 1;
});

EM_JS(void, Download, (const char* name, const uint8_t* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/png'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

EM_JS(void, KeepPlayerFile, (const char* path), {
    if (Module['keepPlayerFile']) Module['keepPlayerFile'](UTF8ToString(path));
});

// How long the virtual clock's runs hold the browser before it has a turn:
// about a display frame.
constexpr double TurnMs = 15;

std::vector<uint8_t> rgb, rgba;
double turnBegan = 0;

// The 5-6-5 pixels widen to 8 bits a channel as in a screenshot's PNG (SDL's
// conversion to 24 bits), so that the canvas and a screenshot agree exactly;
// SDL's direct conversion to 32 bits rounds some greens differently.
void PaintFrame(const Surface& frame) {
    const uint16_t* pixels = frame.Lock();
    if (!pixels) return;
    const size_t count = size_t(frame.Width()) * size_t(frame.Height());
    rgb.resize(count * 3);
    rgba.resize(count * 4);
    if (SDL_ConvertPixels(frame.Width(), frame.Height(), SDL_PIXELFORMAT_RGB565, pixels, frame.Pitch() * 2,
                          SDL_PIXELFORMAT_RGB24, rgb.data(), frame.Width() * 3) != 0)
        return;
    for (size_t i = 0; i < count; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    PaintRgba(rgba.data(), frame.Width(), frame.Height());
}

} // namespace

void FramePresented(const Surface& frame) {
    if (IsVirtualClock()) {
        Breathe();
        return;
    }
    PaintFrame(frame);
    NextAnimationFrame();
}

void Breathe() {
    if (!IsVirtualClock() || emscripten_get_now() - turnBegan < TurnMs) return;
    if (const Surface* frame = LastPresentedFrame()) PaintFrame(*frame);
    NextAnimationFrame();
    turnBegan = emscripten_get_now();
}

void ShowFrame(const Surface& frame) { PaintFrame(frame); }

void ShowShot(const Surface& frame, const std::string& name) {
    PaintFrame(frame);
    TellShot(name.c_str());
}

int CanvasScale() { return PageScale(); }

void OfferDownload(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    RemoveFile(path);
}

void PlayerFileChanged(const std::string& path) { KeepPlayerFile(AbsolutePath(path).c_str()); }

} // namespace platform::browser
