/*
 * Holds one fixed table of keyboard keys and the lookups into it. A key is known elsewhere by its
 * index, which is simply its position in the table, so moving or inserting rows renumbers the keys
 * after them. A name or an SDL scancode is turned into an index by a linear search, and the index
 * is turned back into the row with its codes and characters. The data is constant and nothing has
 * to be set up first. Both searches answer with an empty optional for a key that has no row.
 */
#include "platform/keymap.h"

#include <SDL.h>

#include <array>
#include <cctype>

namespace platform {

namespace {
// clang-format off
const KeyInfo keys[] = {
    {"Escape", SDL_SCANCODE_ESCAPE, vk::Escape, 0, 0x01, 27, 27},
    {"1", SDL_SCANCODE_1, '1', 0, 0x02, '1', '!'}, {"2", SDL_SCANCODE_2, '2', 0, 0x03, '2', '@'},
    {"3", SDL_SCANCODE_3, '3', 0, 0x04, '3', '#'}, {"4", SDL_SCANCODE_4, '4', 0, 0x05, '4', '$'},
    {"5", SDL_SCANCODE_5, '5', 0, 0x06, '5', '%'}, {"6", SDL_SCANCODE_6, '6', 0, 0x07, '6', '^'},
    {"7", SDL_SCANCODE_7, '7', 0, 0x08, '7', '&'}, {"8", SDL_SCANCODE_8, '8', 0, 0x09, '8', '*'},
    {"9", SDL_SCANCODE_9, '9', 0, 0x0A, '9', '('}, {"0", SDL_SCANCODE_0, '0', 0, 0x0B, '0', ')'},
    {"Minus", SDL_SCANCODE_MINUS, 0xBD, 0, 0x0C, '-', '_'}, {"Equals", SDL_SCANCODE_EQUALS, 0xBB, 0, 0x0D, '=', '+'},
    {"Backspace", SDL_SCANCODE_BACKSPACE, vk::Back, 0, 0x0E, 8, 8},
    {"Tab", SDL_SCANCODE_TAB, vk::Tab, 0, 0x0F, 9, 9},
    {"Q", SDL_SCANCODE_Q, 'Q', 0, 0x10, 'q', 'Q'}, {"W", SDL_SCANCODE_W, 'W', 0, 0x11, 'w', 'W'},
    {"E", SDL_SCANCODE_E, 'E', 0, 0x12, 'e', 'E'}, {"R", SDL_SCANCODE_R, 'R', 0, 0x13, 'r', 'R'},
    {"T", SDL_SCANCODE_T, 'T', 0, 0x14, 't', 'T'}, {"Y", SDL_SCANCODE_Y, 'Y', 0, 0x15, 'y', 'Y'},
    {"U", SDL_SCANCODE_U, 'U', 0, 0x16, 'u', 'U'}, {"I", SDL_SCANCODE_I, 'I', 0, 0x17, 'i', 'I'},
    {"O", SDL_SCANCODE_O, 'O', 0, 0x18, 'o', 'O'}, {"P", SDL_SCANCODE_P, 'P', 0, 0x19, 'p', 'P'},
    {"LeftBracket", SDL_SCANCODE_LEFTBRACKET, 0xDB, 0, 0x1A, '[', '{'},
    {"RightBracket", SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0, 0x1B, ']', '}'},
    {"Return", SDL_SCANCODE_RETURN, vk::Return, 0, 0x1C, 13, 13},
    {"Control", SDL_SCANCODE_LCTRL, vk::Control, vk::LControl, 0x1D, 0, 0},
    {"A", SDL_SCANCODE_A, 'A', 0, 0x1E, 'a', 'A'}, {"S", SDL_SCANCODE_S, 'S', 0, 0x1F, 's', 'S'},
    {"D", SDL_SCANCODE_D, 'D', 0, 0x20, 'd', 'D'}, {"F", SDL_SCANCODE_F, 'F', 0, 0x21, 'f', 'F'},
    {"G", SDL_SCANCODE_G, 'G', 0, 0x22, 'g', 'G'}, {"H", SDL_SCANCODE_H, 'H', 0, 0x23, 'h', 'H'},
    {"J", SDL_SCANCODE_J, 'J', 0, 0x24, 'j', 'J'}, {"K", SDL_SCANCODE_K, 'K', 0, 0x25, 'k', 'K'},
    {"L", SDL_SCANCODE_L, 'L', 0, 0x26, 'l', 'L'},
    {"Semicolon", SDL_SCANCODE_SEMICOLON, 0xBA, 0, 0x27, ';', ':'},
    {"Apostrophe", SDL_SCANCODE_APOSTROPHE, 0xDE, 0, 0x28, '\'', '"'},
    {"Grave", SDL_SCANCODE_GRAVE, 0xC0, 0, 0x29, '`', '~'},
    {"Shift", SDL_SCANCODE_LSHIFT, vk::Shift, vk::LShift, 0x2A, 0, 0},
    {"Backslash", SDL_SCANCODE_BACKSLASH, 0xDC, 0, 0x2B, '\\', '|'},
    {"Z", SDL_SCANCODE_Z, 'Z', 0, 0x2C, 'z', 'Z'}, {"X", SDL_SCANCODE_X, 'X', 0, 0x2D, 'x', 'X'},
    {"C", SDL_SCANCODE_C, 'C', 0, 0x2E, 'c', 'C'}, {"V", SDL_SCANCODE_V, 'V', 0, 0x2F, 'v', 'V'},
    {"B", SDL_SCANCODE_B, 'B', 0, 0x30, 'b', 'B'}, {"N", SDL_SCANCODE_N, 'N', 0, 0x31, 'n', 'N'},
    {"M", SDL_SCANCODE_M, 'M', 0, 0x32, 'm', 'M'},
    {"Comma", SDL_SCANCODE_COMMA, 0xBC, 0, 0x33, ',', '<'}, {"Period", SDL_SCANCODE_PERIOD, 0xBE, 0, 0x34, '.', '>'},
    {"Slash", SDL_SCANCODE_SLASH, 0xBF, 0, 0x35, '/', '?'},
    {"RShift", SDL_SCANCODE_RSHIFT, vk::Shift, vk::RShift, 0x36, 0, 0},
    {"Alt", SDL_SCANCODE_LALT, vk::Menu, 0xA4, 0x38, 0, 0},
    {"Space", SDL_SCANCODE_SPACE, vk::Space, 0, 0x39, ' ', ' '},
    {"F1", SDL_SCANCODE_F1, 0x70, 0, 0x3B, 0, 0}, {"F2", SDL_SCANCODE_F2, 0x71, 0, 0x3C, 0, 0},
    {"F3", SDL_SCANCODE_F3, 0x72, 0, 0x3D, 0, 0}, {"F4", SDL_SCANCODE_F4, 0x73, 0, 0x3E, 0, 0},
    {"F5", SDL_SCANCODE_F5, 0x74, 0, 0x3F, 0, 0}, {"F6", SDL_SCANCODE_F6, 0x75, 0, 0x40, 0, 0},
    {"F7", SDL_SCANCODE_F7, 0x76, 0, 0x41, 0, 0}, {"F8", SDL_SCANCODE_F8, 0x77, 0, 0x42, 0, 0},
    {"F9", SDL_SCANCODE_F9, 0x78, 0, 0x43, 0, 0}, {"F10", SDL_SCANCODE_F10, 0x79, 0, 0x44, 0, 0},
    {"F11", SDL_SCANCODE_F11, 0x7A, 0, 0x57, 0, 0}, {"F12", SDL_SCANCODE_F12, 0x7B, 0, 0x58, 0, 0},
    // The extended keys send the same codes as their keypad twins, after an E0 prefix.
    {"RControl", SDL_SCANCODE_RCTRL, vk::Control, vk::RControl, 0x1D, 0, 0},
    {"RAlt", SDL_SCANCODE_RALT, vk::Menu, 0xA5, 0x38, 0, 0},
    {"Home", SDL_SCANCODE_HOME, 0x24, 0, 0x47, 0, 0},
    {"Up", SDL_SCANCODE_UP, vk::Up, 0, 0x48, 0, 0},
    {"PageUp", SDL_SCANCODE_PAGEUP, 0x21, 0, 0x49, 0, 0},
    {"Left", SDL_SCANCODE_LEFT, vk::Left, 0, 0x4B, 0, 0},
    {"Right", SDL_SCANCODE_RIGHT, vk::Right, 0, 0x4D, 0, 0},
    {"End", SDL_SCANCODE_END, 0x23, 0, 0x4F, 0, 0},
    {"Down", SDL_SCANCODE_DOWN, vk::Down, 0, 0x50, 0, 0},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, 0x22, 0, 0x51, 0, 0},
    {"Insert", SDL_SCANCODE_INSERT, 0x2D, 0, 0x52, 0, 0},
    {"Delete", SDL_SCANCODE_DELETE, 0x2E, 0, 0x53, 0, 0},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, vk::Return, 0, 0x1C, 13, 13},
};
// clang-format on

struct Alias {
    // The other spelling that is accepted; letter case does not matter, since it is compared with
    // SameName.
    const char* alias;
    // Must be the name of a row in the key table, or the alias would resolve to nothing.
    const char* name;
};
// No name on the right is itself an alias here, so one pass over the list settles every spelling.
// Several spellings may lead to one key: Ctrl, LControl and LCtrl all give the left Control, whose
// row is plain "Control", while RCtrl gives the separate row of the right one.
const Alias aliases[] = {{"Enter", "Return"}, {"Esc", "Escape"}, {"Ctrl", "Control"}, {"LControl", "Control"},
                         {"LCtrl", "Control"}, {"RCtrl", "RControl"}, {"LShift", "Shift"}, {"LAlt", "Alt"}};

// Compares whole names without regard to case; a prefix does not match, so "Page" finds neither
// PageUp nor PageDown.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a byte beyond ASCII would be where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

// Counted from the table itself, so a new row is picked up by both searches without any other
// change here.
int KeyCount() { return static_cast<int>(std::size(keys)); }
// The index is not checked: it must be from 0 to KeyCount() - 1, as the two searches return it.
// The reference points into the static table and stays valid for the whole run.
const KeyInfo& KeyAt(int index) { return keys[index]; }

// Replaces an alias by its table name first, then searches the rows. "ctrl" becomes "Control" and
// gives index 28; "enter" becomes "Return" and gives 27. An empty name matches no alias and no
// row.
std::optional<int> KeyByName(std::string_view name) {
    // The view may be redirected to the alias's target because that is a string literal, which
    // outlives the call.
    for (const Alias& a : aliases)
        if (SameName(name, a.alias)) name = a.name;
    for (int i = 0; i < KeyCount(); ++i)
        if (SameName(name, keys[i].name)) return i;
    return std::nullopt;
}

// Scancodes are unique in the table, unlike virtual-key codes and set 1 codes: Return and
// KeypadEnter share both of those, yet each is found here as its own index.
std::optional<int> KeyBySdlScancode(int sdlScancode) {
    for (int i = 0; i < KeyCount(); ++i)
        if (keys[i].sdlScancode == sdlScancode) return i;
    return std::nullopt;
}

} // namespace platform
