#pragma once
// The joystick: joystick 1 sampled at creation, with the thresholds of its
// dead zone, and the button and direction bits the game asks for. A regular
// poll (every event pump) keeps the bits up to date from the first game
// controller, and also presses the keys the controller stands for, so that
// menus, texts and the inventory work from the controller too:
//
//   left stick / D-pad   arrows (and directions 4, 6, 8, 2)
//   A                    Return (and button 1: attack)
//   B                    Space (and button 3: lift and throw)
//   X                    X (run)
//   Y                    Z (use the equipped item)
//   left shoulder        J (jump)
//   right shoulder       Tab (the inventory)
//   Start                Escape
//   Back                 F5 (music)
#include <cstdint>
#include <memory>

struct TJoyInfo {
    uint32_t wXpos = 0, wYpos = 0, wZpos = 0;
    uint32_t wButtons = 0;
};

class Tjoy {
public:
    Tjoy();  // Poll
    void Poll();
    void Calibrate();
    bool Button(uint8_t N) const;     // bit N - 1 of Buttons
    bool Direction(uint8_t N) const;  // bit N - 1 of Directions: 2 down, 4 left, 6 right, 8 up

    // Sets the bits from a position and buttons against the thresholds.
    void Update(uint32_t x, uint32_t y, uint16_t buttons);

    bool Absent = true;
    TJoyInfo Info;
    int32_t XLow = 0, XHigh = 0, YLow = 0, YHigh = 0;
    uint16_t Buttons = 0;
    uint16_t Directions = 0;
    bool Present = false;
};

extern std::unique_ptr<Tjoy> Joystick;

// The controller's keys and bits follow the controller on every event pump.
void InstallGamepadPolling();
