#include "platform/events.h"

#include "platform/clock.h"
#include "platform/input_script.h"
#include "platform/keymap.h"
#include "platform/video.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace platform {

namespace {
std::vector<bool> keyDown;                 // by key index
std::array<uint8_t, 256> vkHeld{};         // how many held keys carry each virtual-key code
uint8_t lastScan = 0;
bool lastMake = false;
CharHandler charHandler = nullptr;
KeySource extraKeys = nullptr;
PumpHook pumpHook = nullptr;
bool quit = false;
uint64_t frameLimit = 0;
uint64_t framesPresented = 0;

void EnsureKeys() {
    if (keyDown.empty()) keyDown.assign(static_cast<size_t>(KeyCount()), false);
}

void Deliver(char c) {
    if (charHandler) charHandler(c);
}

// Control characters come with their keys (Return, Escape, Tab, Backspace,
// Control with a letter); the rest come as text.
char ControlChar(const KeyInfo& k, bool ctrl) {
    if (k.plain > 0 && k.plain < 32) return k.plain;
    if (ctrl && k.plain >= 'a' && k.plain <= 'z') return char(k.plain - 'a' + 1);
    return 0;
}

void HandleSdlKey(const SDL_KeyboardEvent& e) {
    auto index = KeyBySdlScancode(e.keysym.scancode);
    if (!index) return;
    const bool down = e.type == SDL_KEYDOWN;
    // Alt+Enter switches between full screen and a window; the game never sees it.
    if (down && KeyAt(*index).vk == vk::Return && (e.keysym.mod & KMOD_ALT)) {
        if (!e.repeat) ToggleFullscreen();
        return;
    }
    if (!e.repeat || !down) {
        SetKey(*index, down);
        RecordKey(*index, down);
    } else {
        // Auto-repeat sends another make code, as the keyboard does.
        lastScan = KeyAt(*index).scan;
        lastMake = true;
    }
    if (down) {
        // Recorded with the key, not as text: a replayed press types it again.
        if (char c = ControlChar(KeyAt(*index), (e.keysym.mod & KMOD_CTRL) != 0)) Deliver(c);
    }
}

void HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: RequestQuit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleSdlKey(e.key); break;
    case SDL_TEXTINPUT:
        for (const char* p = e.text.text; *p; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 32 && c < 127) {
                Deliver(static_cast<char>(c));
                RecordText(std::string_view(p, 1));
            }
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys();
        break;
    default: break;
    }
}
} // namespace

void PumpEvents() {
    EnsureKeys();
    if (!IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleSdlEvent(e);
    }
    if (pumpHook) pumpHook();
    PlayDueScriptEvents();
}

bool VirtualKeyDown(uint8_t code) {
    PumpEvents();
    if (vkHeld[code] > 0) return true;
    return extraKeys && extraKeys(code);
}

uint8_t LastScanCode() {
    PumpEvents();
    return lastScan;
}

bool LastScanWasMake() {
    PumpEvents();
    return lastMake;
}

void SetCharHandler(CharHandler handler) { charHandler = handler; }

void SetKey(int keyIndex, bool down) {
    EnsureKeys();
    if (keyIndex < 0 || keyIndex >= KeyCount()) return;
    const KeyInfo& k = KeyAt(keyIndex);
    lastScan = k.scan;
    lastMake = down;
    if (keyDown[keyIndex] == down) return;
    keyDown[keyIndex] = down;
    const int delta = down ? 1 : -1;
    vkHeld[k.vk] = static_cast<uint8_t>(vkHeld[k.vk] + delta);
    if (k.vkSide) vkHeld[k.vkSide] = static_cast<uint8_t>(vkHeld[k.vkSide] + delta);
}

void TypeKeyPress(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= KeyCount()) return;
    if (char c = ControlChar(KeyAt(keyIndex), vkHeld[vk::Control] > 0)) Deliver(c);
}

void TypeText(std::string_view text) {
    for (char c : text) Deliver(c);
}

void ReleaseAllKeys() {
    EnsureKeys();
    for (int i = 0; i < KeyCount(); ++i)
        if (keyDown[i]) SetKey(i, false);
}

void SetExtraKeySource(KeySource source) { extraKeys = source; }
void SetPumpHook(PumpHook hook) { pumpHook = hook; }

void RequestQuit() { quit = true; }
bool QuitRequested() { return quit; }
void ThrowIfQuitting() {
    if (quit) throw ShutdownRequest{};
}

void ResetRunState() {
    quit = false;
    frameLimit = 0;
    framesPresented = 0;
    keyDown.clear();
    vkHeld.fill(0);
    lastScan = 0;
    lastMake = false;
}

void SetFrameLimit(uint64_t frames) { frameLimit = frames; }
uint64_t FramesPresented() { return framesPresented; }
void CountFrame() {
    ++framesPresented;
    if (frameLimit && framesPresented >= frameLimit) RequestQuit();
}

} // namespace platform
