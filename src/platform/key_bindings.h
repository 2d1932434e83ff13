#pragma once
// The game's controls and the keyboard keys that work them. The game's code
// asks for the keys it has always asked for (Control to attack, Space to lift,
// J to jump, ...): those are the controls' own keys. A player may put any keys
// on a control; a key pressed on the keyboard then counts as the control's own
// key, and a control's own key that nothing names any more does nothing.
// Keys that belong to no control pass through as themselves.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class GameControl {
    Left, Right, Up, Down, Attack, Lift, Run, Jump, Item, Inventory, Choose, Menu, Close, Music, Sound,
    Screenshot, Count
};
inline constexpr size_t GameControlCount = static_cast<size_t>(GameControl::Count);

struct GameControlInfo {
    GameControl control;
    const char* name;      // in the settings file: "attack", "jump", ...
    const char* defaults;  // the control's own keys, by key name: "Control RControl"
    const char* meaning;   // a line for people
};
std::span<const GameControlInfo> GameControls();
std::optional<GameControl> GameControlByName(std::string_view name);

// The keys (key indices of keymap.h) on each control.
using KeyBindings = std::array<std::vector<int>, GameControlCount>;
KeyBindings DefaultKeyBindings();

// Key names separated by blanks or commas ("K, Control"); nothing when a
// name is unknown or no key is given (unknown names into `bad`).
std::optional<std::vector<int>> ParseKeyList(std::string_view text, std::string* bad = nullptr);
std::string KeyListText(const std::vector<int>& keys);

// Keyboard keys go through these bindings from now on (the defaults until
// this is called).
void SetKeyBindings(const KeyBindings& bindings);
const KeyBindings& CurrentKeyBindings();
// The keys the game sees held while this keyboard key is held.
const std::vector<int>& GameKeysOf(int keyIndex);

} // namespace platform
