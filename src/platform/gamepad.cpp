#include "platform/gamepad.h"

#include "platform/video.h"

#include <SDL.h>

namespace platform {

namespace {
SDL_GameController* controller = nullptr;
bool initialised = false;

void OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((controller = SDL_GameControllerOpen(i))) return;
    }
}

uint32_t AxisPosition(int16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(v) + 32768); }
} // namespace

void PollGamepads() {
    if (IsHeadless()) return;
    if (!initialised) {
        initialised = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameControllerUpdate();
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (!controller) OpenFirst();
}

GamepadState ReadGamepad() {
    GamepadState s;
    if (!controller) return s;
    s.present = true;
    s.x = AxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
    s.y = AxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) s.x = 0;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) s.x = 65535;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP)) s.y = 0;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) s.y = 65535;
    const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } map[] = {{SDL_CONTROLLER_BUTTON_A, pad::A},
               {SDL_CONTROLLER_BUTTON_X, pad::X},
               {SDL_CONTROLLER_BUTTON_B, pad::B},
               {SDL_CONTROLLER_BUTTON_Y, pad::Y},
               {SDL_CONTROLLER_BUTTON_BACK, pad::Back},
               {SDL_CONTROLLER_BUTTON_START, pad::Start},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::LeftShoulder},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad::RightShoulder}};
    for (const auto& m : map)
        if (held(m.button)) s.buttons |= m.bit;
    return s;
}

GamepadRange GamepadCaps() { return GamepadRange{}; }

} // namespace platform
