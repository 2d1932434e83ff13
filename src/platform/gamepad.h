#pragma once
// Game controllers through SDL's game-controller layer, plugged in and out
// while the game runs. The first controller is "joystick 1": its left stick
// and D-pad read as a position from 0 to 65535 on each axis (the middle at
// 32767), and its buttons as bits. The stick reads as pushed to an end or
// resting in the middle, since the game tells only those apart (its dead
// zone is the middle half of the range): a stick that trembles at rest
// changes nothing.
//
// A recording keeps every change of the controller as a "pad" line, and a
// script with such lines stands in for the controller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Button bits of a controller, numbered as the game numbers joystick buttons:
// bit 0 is button 1.
namespace pad {
inline constexpr uint16_t A = 1 << 0, X = 1 << 1, B = 1 << 2, Y = 1 << 3, Back = 1 << 4, Start = 1 << 5,
                          LeftShoulder = 1 << 6, RightShoulder = 1 << 7;
}

struct GamepadState {
    bool present = false;
    uint32_t x = 32767, y = 32767;  // the stick, or the D-pad pushed to the end
    uint16_t buttons = 0;
    friend bool operator==(const GamepadState&, const GamepadState&) = default;
};

struct GamepadRange {
    uint32_t xmin = 0, xmax = 65535, ymin = 0, ymax = 65535;
};

// Opens controllers as they come (call before reading); headless runs have none.
void PollGamepads();
GamepadState ReadGamepad();
GamepadRange GamepadCaps();

// A script's controller: from now on the controller reads as `state`.
void SetScriptedGamepad(const GamepadState& state);
void UseScriptedGamepad(bool on);  // a script with "pad" lines drives it
// "none", or "X Y BUTTONS" (the stick's position and the button bits).
std::string GamepadStateText(const GamepadState& state);
std::optional<GamepadState> ParseGamepadState(std::string_view text);

} // namespace platform
