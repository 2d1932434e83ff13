#pragma once
// The keyboard as the game asks for it: is a key (by Windows virtual-key
// code) held now, and the most recent key event as a scan code of set 1.
#include "platform/keymap.h"

#include <cstdint>
#include <memory>

class TKey {
public:
    bool Pressed(uint8_t VirtualKey) const;
    bool AnyKeyDown() const;       // the most recent scan code was a make code
    uint8_t LastScanCode() const;  // without the release bit
    // AnyKeyDown and LastScanCode = code in one reading: the key counts as seen.
    bool ScanDown(uint8_t code) const;
};

extern std::unique_ptr<TKey> Keys;

// Virtual-key codes the game asks for.
inline constexpr uint8_t VK_RETURN = platform::vk::Return, VK_ESCAPE = platform::vk::Escape,
                         VK_SPACE = platform::vk::Space, VK_LEFT = platform::vk::Left, VK_UP = platform::vk::Up,
                         VK_RIGHT = platform::vk::Right, VK_DOWN = platform::vk::Down,
                         VK_CONTROL = platform::vk::Control, VK_SHIFT = platform::vk::Shift,
                         VK_F5 = platform::vk::F5, VK_F6 = platform::vk::F6;
