#pragma once
// The keys of the keyboard as the game knows them: each physical key has a
// Windows virtual-key code (and for Shift and Control also the side-specific
// one), a scan code of set 1, and a name used by input scripts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct KeyInfo {
    const char* name;     // script name, e.g. "Return", "Left", "X", "F5"
    int sdlScancode;      // SDL_Scancode
    uint8_t vk;           // Windows virtual-key code (generic: VK_CONTROL for either Control)
    uint8_t vkSide;       // side-specific code (VK_LCONTROL ...), or 0
    uint8_t scan;         // scan code of set 1, without the release bit
    char plain, shifted;  // the character typed, 0 for none
};

// Windows virtual-key codes the game asks for.
namespace vk {
inline constexpr uint8_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                         Escape = 0x1B, Space = 0x20, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                         F1 = 0x70, F5 = 0x74, F6 = 0x75, LShift = 0xA0, RShift = 0xA1, LControl = 0xA2,
                         RControl = 0xA3;
}

int KeyCount();
const KeyInfo& KeyAt(int index);
std::optional<int> KeyByName(std::string_view name);  // case-insensitive, with aliases
std::optional<int> KeyBySdlScancode(int sdlScancode);

} // namespace platform
