#include "platform/events.h"

#include "platform/clock.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"
#include "platform/key_bindings.h"
#include "platform/keymap.h"
#include "platform/video.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {
// What the game sees of one key.
struct KeyState {
    bool direct = false;      // held by the controller
    uint8_t keyboard = 0;     // keyboard keys holding it through the bindings
    bool down = false;        // held, as the queries answer
    bool seen = false;        // a query has answered that it is held
    bool passed = false;      // it was held when a pass began
    bool releasePending = false;  // let go before a query saw it
    uint32_t presses = 0;     // how often it went down
};
std::vector<KeyState> keys;                // by key index
std::vector<bool> keyboardDown;            // keyboard keys held, by key index
std::array<uint8_t, 256> vkHeld{};         // how many held keys carry each virtual-key code
uint8_t lastScan = 0;
bool lastMake = false;
int lastKey = -1;                          // the key of the most recent key event
CharHandler charHandler = nullptr;
KeySource extraKeys = nullptr;
PumpHook pumpHook = nullptr;
KeyPressHandler pressHandler = nullptr;
EndingHandler endingHandler = nullptr;
bool quit = false;
bool focused = true;                       // the game window had the keyboard at the last pass
uint64_t frameLimit = 0;
uint64_t framesPresented = 0;

void EnsureKeys() {
    if (keys.empty()) {
        keys.assign(static_cast<size_t>(KeyCount()), KeyState{});
        keyboardDown.assign(static_cast<size_t>(KeyCount()), false);
    }
}

void CountVirtualKeys(const KeyInfo& k, int delta) {
    vkHeld[k.vk] = static_cast<uint8_t>(vkHeld[k.vk] + delta);
    if (k.vkSide) vkHeld[k.vkSide] = static_cast<uint8_t>(vkHeld[k.vkSide] + delta);
}

void ScanEvent(int index, bool make) {
    lastKey = index;
    lastScan = KeyAt(index).scan;
    lastMake = make;
}
void MakeCode(int index) { ScanEvent(index, true); }
void BreakCode(int index) { ScanEvent(index, false); }

// A deferred release keeps the break code from overwriting a newer event.
void Release(int index, bool now) {
    KeyState& s = keys[static_cast<size_t>(index)];
    s.down = s.seen = s.passed = s.releasePending = false;
    CountVirtualKeys(KeyAt(index), -1);
    if (now || lastKey == index) BreakCode(index);
}

// The key's holders changed: it goes down, or up. A key a query has seen
// goes up at once; any other stays held until a pass has seen it, and to the
// end of that pass.
void Update(int index) {
    KeyState& s = keys[static_cast<size_t>(index)];
    const bool held = s.direct || s.keyboard > 0;
    if (held) {
        if (!s.down) {
            s.down = true;
            s.seen = s.passed = s.releasePending = false;
            ++s.presses;
            CountVirtualKeys(KeyAt(index), 1);
            MakeCode(index);
            if (pressHandler) pressHandler(index);
        } else {
            s.releasePending = false;
            MakeCode(index);
        }
    } else if (s.down) {
        if (s.seen) Release(index, true);
        else s.releasePending = true;
    }
}

void MarkSeen(uint8_t vk) {
    for (int i = 0; i < KeyCount(); ++i) {
        const KeyInfo& k = KeyAt(i);
        if (keys[static_cast<size_t>(i)].down && (k.vk == vk || k.vkSide == vk)) keys[static_cast<size_t>(i)].seen = true;
    }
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
        const std::vector<int>& gameKeys = GameKeysOf(*index);
        if (!gameKeys.empty()) MakeCode(gameKeys.front());
    }
    if (down) {
        // Recorded with the key, not as text: a replayed press types it again.
        if (char c = ControlChar(KeyAt(*index), (e.keysym.mod & KMOD_CTRL) != 0)) Deliver(c);
    }
}

void HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        RequestQuit();
        RecordQuit();
        break;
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
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            RequestQuit();
            RecordQuit();
        }
        break;
    default: break;
    }
}

bool HearsTheWindow() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO); }
} // namespace

void LetGoOfTheKeyboard() {
    EnsureKeys();
    // The keys come up where the window no longer sees them: they come up
    // here, and a recording says so.
    for (int i = 0; i < KeyCount(); ++i) {
        if (!keyboardDown[static_cast<size_t>(i)]) continue;
        SetKey(i, false);
        RecordKey(i, false);
    }
    for (int i = 0; i < KeyCount(); ++i) SetControllerKey(i, false);
}

void PumpEvents() {
    EnsureKeys();
    PlayDueScriptEvents();
}

void PumpAtPass() {
    EnsureKeys();
#ifdef __EMSCRIPTEN__
    browser::Breathe();
#endif
    if (HearsTheWindow()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleSdlEvent(e);
        // A script's run stays with the script when the window loses the
        // keyboard, as it would headless.
        if (GetClockMode() == ClockMode::Real) {
            const bool had = focused;
            SetWindowFocus(WindowHasKeyboard());
            if (had && !focused) LetGoOfTheKeyboard();
        }
    }
    if (pumpHook) pumpHook();
    PlayDueScriptEvents();
}

void SetWindowFocus(bool on) {
    if (on == focused) return;
    focused = on;
    RecordFocus(on);
}

bool WindowFocus() { return focused; }

uint32_t VirtualKeyPresses(uint8_t code) {
    EnsureKeys();
    uint32_t n = 0;
    for (int i = 0; i < KeyCount(); ++i) {
        const KeyInfo& k = KeyAt(i);
        if (k.vk == code || k.vkSide == code) n += keys[static_cast<size_t>(i)].presses;
    }
    return n;
}

bool VirtualKeyDown(uint8_t code) {
    PumpEvents();
    if (vkHeld[code] > 0) {
        MarkSeen(code);
        return true;
    }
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

bool ScanCodeDown(uint8_t scan) {
    PumpEvents();
    if (!lastMake || lastScan != scan) return false;
    if (lastKey >= 0) keys[static_cast<size_t>(lastKey)].seen = true;
    return true;
}

bool KeysAwaitingAPass() {
    for (const KeyState& s : keys)
        if (s.down && !s.seen && !s.passed) return true;
    return false;
}

void BeginInputPass() {
    PumpEvents();
    for (int i = 0; i < KeyCount(); ++i) {
        KeyState& s = keys[static_cast<size_t>(i)];
        if (s.down && s.releasePending && (s.seen || s.passed)) Release(i, false);
    }
    for (KeyState& s : keys)
        if (s.down) s.passed = true;
}

void SetCharHandler(CharHandler handler) { charHandler = handler; }

void SetKey(int keyIndex, bool down) {
    EnsureKeys();
    if (keyIndex < 0 || keyIndex >= KeyCount()) return;
    if (keyboardDown[static_cast<size_t>(keyIndex)] == down) {
        // Nothing changes but the last scan code, as a repeated code would.
        for (int g : GameKeysOf(keyIndex)) {
            if (down) MakeCode(g);
            else if (!keys[static_cast<size_t>(g)].down) BreakCode(g);
        }
        return;
    }
    keyboardDown[static_cast<size_t>(keyIndex)] = down;
    for (int g : GameKeysOf(keyIndex)) {
        KeyState& s = keys[static_cast<size_t>(g)];
        s.keyboard = static_cast<uint8_t>(down ? s.keyboard + 1 : s.keyboard - 1);
        Update(g);
    }
}

void SetControllerKey(int keyIndex, bool down) {
    EnsureKeys();
    if (keyIndex < 0 || keyIndex >= KeyCount()) return;
    KeyState& s = keys[static_cast<size_t>(keyIndex)];
    if (s.direct == down) {
        if (down) MakeCode(keyIndex);
        return;
    }
    s.direct = down;
    Update(keyIndex);
}

void SetKeyPressHandler(KeyPressHandler handler) { pressHandler = handler; }

void TypeKeyPress(int keyIndex) {
    EnsureKeys();
    if (keyIndex < 0 || keyIndex >= KeyCount()) return;
    // Typing follows the keyboard itself, not the keys the game is yet to see.
    bool ctrl = false;
    for (int i = 0; i < KeyCount(); ++i)
        if (keyboardDown[static_cast<size_t>(i)] && KeyAt(i).vk == vk::Control) ctrl = true;
    if (char c = ControlChar(KeyAt(keyIndex), ctrl)) Deliver(c);
}

void TypeText(std::string_view text) {
    for (char c : text) Deliver(c);
}

void ReleaseAllKeys() {
    EnsureKeys();
    std::fill(keyboardDown.begin(), keyboardDown.end(), false);
    for (int i = 0; i < KeyCount(); ++i) {
        KeyState& s = keys[static_cast<size_t>(i)];
        s.direct = false;
        s.keyboard = 0;
        if (s.down) Release(i, true);
    }
}

void SetExtraKeySource(KeySource source) { extraKeys = source; }
void SetPumpHook(PumpHook hook) { pumpHook = hook; }

void SetEndingHandler(EndingHandler handler) {
    static bool watching = false;
    endingHandler = handler;
    if (watching) return;
    watching = true;
    // Watched, not polled: the program gets no further turn to poll it.
    SDL_AddEventWatch(
        [](void*, SDL_Event* e) {
            if (e->type == SDL_APP_TERMINATING && endingHandler) endingHandler();
            return 0;
        },
        nullptr);
}

void RequestQuit() { quit = true; }
bool QuitRequested() { return quit; }
void ThrowIfQuitting() {
    if (quit) throw ShutdownRequest{};
}

void ResetRunState() {
    quit = false;
    frameLimit = 0;
    framesPresented = 0;
    keys.clear();
    keyboardDown.clear();
    vkHeld.fill(0);
    lastScan = 0;
    lastMake = false;
    lastKey = -1;
    focused = true;
}

void SetFrameLimit(uint64_t frames) { frameLimit = frames; }
uint64_t FramesPresented() { return framesPresented; }
void CountFrame() {
    ++framesPresented;
    if (frameLimit && framesPresented >= frameLimit) RequestQuit();
}

} // namespace platform
