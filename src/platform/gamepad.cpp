/*
 * Keeps one game controller open and turns its stick, D-pad and buttons into a GamepadState.
 * PollGamepads opens and closes the device, so it has to run before ReadGamepad can see one.
 * ReadGamepad returns the scripted state instead while scripting is on, and otherwise passes each
 * change to the recording as text that ParseGamepadState can read back.
 */
#include "platform/gamepad.h"

#include "platform/input_recording.h"
#include "platform/video.h"

#include <SDL.h>

#include <charconv>
#include <sstream>

namespace platform {

namespace {
SDL_GameController* controller = nullptr;
bool initialised = false;
bool scripted = false;
GamepadState scriptedState;
GamepadState lastRead;  // what the recording last said

// Shifts the signed axis to start at zero: -32768 becomes 0, 0 becomes 32768 and 32767 becomes
// 65535.
uint32_t AxisPosition(int16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(v) + 32768); }

// The stick's end or its middle, by the middle half of the range.
uint32_t Snapped(uint32_t position) {
    const GamepadRange r = GamepadCaps();
    // With a range of 0 to 65535 the quarter is 16383 and the middle 32767, so positions below
    // 16384 snap to the low end and those above 49150 to the high end.
    const uint32_t quarter = (r.xmax - r.xmin) / 4;
    const uint32_t middle = (r.xmax - r.xmin) / 2;
    if (position < middle - quarter) return r.xmin;
    if (position > middle + quarter) return r.xmax;
    return 32767;
}

GamepadState ReadController() {
    GamepadState s;
    if (!controller) return s;
    s.present = true;
    s.x = Snapped(AxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)));
    s.y = Snapped(AxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)));
    auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    // The D-pad overrides the stick, and of two opposite directions the later test wins: right
    // over left, down over up.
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

void OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((controller = SDL_GameControllerOpen(i))) return;
    }
}

} // namespace

void PollGamepads() {
    if (IsHeadless()) return;
    if (!initialised) {
        // Set before the attempt, so a failed start is not tried again on every poll.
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
    if (scripted) return scriptedState;
    const GamepadState s = ReadController();
    // Only changes are recorded. lastRead starts as the absent state, so nothing is written until
    // a controller appears.
    if (!(s == lastRead)) {
        lastRead = s;
        RecordGamepad(GamepadStateText(s));
    }
    return s;
}

GamepadRange GamepadCaps() { return GamepadRange{}; }

void SetScriptedGamepad(const GamepadState& state) { scriptedState = state; }

void UseScriptedGamepad(bool on) {
    scripted = on;
    // Switching either way clears the scripted state, so a script's state must be set after this
    // call.
    scriptedState = GamepadState{};
}

std::string GamepadStateText(const GamepadState& s) {
    if (!s.present) return "none";
    return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.buttons);
}

std::optional<GamepadState> ParseGamepadState(std::string_view text) {
    if (text == "none") return GamepadState{};
    std::istringstream in{std::string(text)};
    std::string words[3], extra;
    in >> words[0] >> words[1] >> words[2];
    // A fourth word is refused here, and a missing one stays empty and fails below. "0 32767 1" is
    // accepted; "70000 0 0" exceeds its limit.
    if (in >> extra) return std::nullopt;
    uint32_t values[3] = {};
    const uint32_t limits[3] = {65535, 65535, 0xFFFF};
    for (int i = 0; i < 3; ++i) {
        const std::string& w = words[i];
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), values[i]);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size() || values[i] > limits[i])
            return std::nullopt;
    }
    return GamepadState{true, values[0], values[1], static_cast<uint16_t>(values[2])};
}

} // namespace platform
