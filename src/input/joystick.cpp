/*
 * Turns the controller's state into button and direction bits, and those bits into key presses.
 * The hook installed at the end reads the controller, updates one Tjoy, then walks a key table and
 * reports only the keys whose state changed. The bits must be updated before the walk, since the
 * table's tests read them.
 */
#include "input/joystick.h"

#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/keymap.h"

std::unique_ptr<Tjoy> Joystick;

Tjoy::Tjoy() { Poll(); }

void Tjoy::Poll() {
    platform::PollGamepads();
    const platform::GamepadState s = platform::ReadGamepad();
    Present = s.present;
    Absent = !Present;
    // Without a controller, Info and the thresholds keep their former values.
    if (!Present) return;
    Info.wXpos = s.x;
    Info.wYpos = s.y;
    Info.wButtons = s.buttons;
    Calibrate();
}

void Tjoy::Calibrate() {
    const platform::GamepadRange caps = platform::GamepadCaps();
    // The dead zone is the middle half of the range, measured from 0.
    const int32_t xrange = static_cast<int32_t>(caps.xmax - caps.xmin);
    const int32_t yrange = static_cast<int32_t>(caps.ymax - caps.ymin);
    // A range of 65535 gives 32767 - 16383 = 16384 here and 32767 + 16383 = 49150 for XHigh; both
    // limits themselves still count as centred.
    XLow = xrange / 2 - xrange / 4;
    XHigh = xrange / 2 + xrange / 4;
    YLow = yrange / 2 - yrange / 4;
    YHigh = yrange / 2 + yrange / 4;
}

// The range test comes first, so N = 0 gives false instead of a shift by -1.
bool Tjoy::Button(uint8_t N) const { return N >= 1 && N <= 16 && (Buttons >> (N - 1)) & 1; }
bool Tjoy::Direction(uint8_t N) const { return N >= 1 && N <= 16 && (Directions >> (N - 1)) & 1; }

void Tjoy::Update(uint32_t x, uint32_t y, uint16_t buttons) {
    Buttons = buttons;
    Directions = 0;
    // Direction n is bit n - 1: left (4) sets 0x08, up (8) sets 0x80, and a diagonal sets both of
    // its bits.
    auto set = [&](int n) { Directions |= static_cast<uint16_t>(1u << (n - 1)); };
    if (static_cast<int64_t>(x) < XLow) set(4);
    if (static_cast<int64_t>(x) > XHigh) set(6);
    if (static_cast<int64_t>(y) < YLow) set(8);
    if (static_cast<int64_t>(y) > YHigh) set(2);
}

namespace {

// The keys the controller presses, with what holds each of them.
struct PadKey {
    const char* key;
    bool (*held)(const Tjoy& j);
};
const PadKey padKeys[] = {
    {"Left", [](const Tjoy& j) { return j.Direction(4); }},
    {"Right", [](const Tjoy& j) { return j.Direction(6); }},
    {"Up", [](const Tjoy& j) { return j.Direction(8); }},
    {"Down", [](const Tjoy& j) { return j.Direction(2); }},
    {"Return", [](const Tjoy& j) { return j.Button(1); }},
    {"Space", [](const Tjoy& j) { return j.Button(3); }},
    {"X", [](const Tjoy& j) { return j.Button(2); }},
    {"Z", [](const Tjoy& j) { return j.Button(4); }},
    {"J", [](const Tjoy& j) { return j.Button(7); }},
    {"Tab", [](const Tjoy& j) { return j.Button(8); }},
    {"Escape", [](const Tjoy& j) { return j.Button(6); }},
    {"F5", [](const Tjoy& j) { return j.Button(5); }},
};
// The state last reported for each entry of padKeys, in the same order.
bool padKeyDown[std::size(padKeys)] = {};

// The bits of the controller as the joystick would read them. Until a game
// makes its Tjoy, menus still want the controller: a private one stands in.
Tjoy& PollTarget() {
    static Tjoy* fallback = nullptr;
    if (Joystick) return *Joystick;
    if (!fallback) fallback = new Tjoy;
    return *fallback;
}

void PollGamepad() {
    platform::PollGamepads();
    const platform::GamepadState s = platform::ReadGamepad();
    Tjoy& j = PollTarget();
    // A controller that has just appeared is calibrated before Update compares its position with
    // the thresholds.
    if (s.present && j.Absent) j.Poll();
    if (!s.present) {
        j.Update(32767, 32767, 0);
        j.Present = false;
        j.Absent = true;
        // With thresholds still 0, as before any calibration, 32767 would count as right and down,
        // so the bits are cleared outright.
        j.Buttons = j.Directions = 0;
    } else {
        j.Update(s.x, s.y, s.buttons);
    }
    for (size_t i = 0; i < std::size(padKeys); ++i) {
        // Without a controller each entry counts as up, so unplugging it releases the keys it
        // held.
        bool down = s.present && padKeys[i].held(j);
        if (down != padKeyDown[i]) {
            padKeyDown[i] = down;
            if (auto key = platform::KeyByName(padKeys[i].key)) platform::SetControllerKey(*key, down);
        }
    }
}

} // namespace

void InstallGamepadPolling() { platform::SetPumpHook(PollGamepad); }
