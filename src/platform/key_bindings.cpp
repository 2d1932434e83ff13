/*
 * Holds the table of the game's controls and translates keyboard keys into the game keys they
 * stand for. ParseKeyList turns names into key numbers, SetKeyBindings works the bindings into
 * `routes`, and GameKeysOf looks a pressed key up there. Empty routes mean that nothing was set
 * yet, and the first reader then installs the defaults. Bindings are indexed by the control's enum
 * value, whatever the order of the table.
 */
#include "platform/key_bindings.h"

#include "platform/keymap.h"

#include <algorithm>

namespace platform {

namespace {

// clang-format off
const GameControlInfo controls[] = {
    {GameControl::Left, "left", "Left", "walk left; move left in menus"},
    {GameControl::Right, "right", "Right", "walk right; move right in menus"},
    {GameControl::Up, "up", "Up", "walk up; move up in menus, scroll texts"},
    {GameControl::Down, "down", "Down", "walk down; move down in menus, scroll texts"},
    {GameControl::Attack, "attack", "Control RControl", "attack with the equipped weapon"},
    {GameControl::Lift, "lift", "Space", "lift and throw; choose in the inventory; turn a page"},
    {GameControl::Run, "run", "X", "run"},
    {GameControl::Jump, "jump", "J", "jump"},
    {GameControl::Item, "item", "Z", "use the equipped item"},
    {GameControl::Inventory, "inventory", "Tab", "open the inventory"},
    {GameControl::Choose, "choose", "Return KeypadEnter", "choose in menus; read on in texts"},
    {GameControl::Menu, "menu", "Escape", "the menu and back; leave the inventory and texts"},
    {GameControl::Close, "close", "Shift RShift", "leave the inventory"},
    {GameControl::Music, "music", "F5", "music on or off"},
    {GameControl::Sound, "sound", "F6", "sound effects on or off"},
    {GameControl::Screenshot, "screenshot", "F12", "save a screenshot"},
};
// clang-format on
static_assert(std::size(controls) == GameControlCount);

std::vector<std::vector<int>> routes;  // by keyboard key: the game keys it holds
KeyBindings current;                     // as last set

const std::vector<int>& DefaultKeys(GameControl c) {
    // Parsed once, at the first use. The result is used without a test, so every name in the
    // table's key lists must be one that KeyByName knows.
    static const KeyBindings defaults = [] {
        KeyBindings b;
        for (const GameControlInfo& info : controls) b[static_cast<size_t>(info.control)] = *ParseKeyList(info.defaults);
        return b;
    }();
    return defaults[static_cast<size_t>(c)];
}

bool Separator(char c) { return c == ' ' || c == '\t' || c == ','; }

} // namespace

std::span<const GameControlInfo> GameControls() { return controls; }

std::optional<GameControl> GameControlByName(std::string_view name) {
    for (const GameControlInfo& info : controls)
        if (name == info.name) return info.control;
    return std::nullopt;
}

KeyBindings DefaultKeyBindings() {
    KeyBindings b;
    for (const GameControlInfo& info : controls) b[static_cast<size_t>(info.control)] = DefaultKeys(info.control);
    return b;
}

std::optional<std::vector<int>> ParseKeyList(std::string_view text, std::string* bad) {
    std::vector<int> keys;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && Separator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !Separator(text[i])) ++i;
        // Only separators were left, as after the comma in "K, ", so there is no further name to
        // look up.
        if (start == i) break;
        const std::string_view name = text.substr(start, i - start);
        std::optional<int> key = KeyByName(name);
        if (!key) {
            if (bad) *bad = std::string(name);
            return std::nullopt;
        }
        // A key named twice counts once, at the place of its first mention.
        if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    }
    // A list without a name fails too, but leaves `bad` as it was; only an unknown name is
    // reported there.
    if (keys.empty()) return std::nullopt;
    return keys;
}

std::string KeyListText(const std::vector<int>& keys) {
    std::string text;
    for (int k : keys) {
        if (!text.empty()) text += ' ';
        text += KeyAt(k).name;
    }
    return text;
}

void SetKeyBindings(const KeyBindings& bindings) {
    current = bindings;
    routes.assign(static_cast<size_t>(KeyCount()), {});
    // `named` marks keys that some control is bound to now, `own` those that some control has by
    // default.
    std::vector<bool> named(routes.size(), false), own(routes.size(), false);
    for (const GameControlInfo& info : controls) {
        const std::vector<int>& defaults = DefaultKeys(info.control);
        for (int k : defaults) own[static_cast<size_t>(k)] = true;
        for (int k : bindings[static_cast<size_t>(info.control)]) {
            if (k < 0 || k >= KeyCount()) continue;
            named[static_cast<size_t>(k)] = true;
            // A control's own key stays itself (both Controls attack, and
            // the inventory still tells the two Shifts apart); another key
            // stands for the control's first key.
            const bool itsOwn = std::find(defaults.begin(), defaults.end(), k) != defaults.end();
            // With jump bound to K, whose default is J, K leads to J. If Space is given to jump as
            // well while lift keeps it, Space holds both Space and J, and one press serves both
            // controls.
            const int gameKey = itsOwn ? k : defaults.front();
            auto& route = routes[static_cast<size_t>(k)];
            if (std::find(route.begin(), route.end(), gameKey) == route.end()) route.push_back(gameKey);
        }
    }
    // This has to wait until all controls are gone through. A key no control has anything to do
    // with stands for itself, but a default key that was given up keeps an empty route: once jump
    // has moved from J to K, J does nothing unless another control names it.
    for (size_t k = 0; k < routes.size(); ++k)
        if (!named[k] && !own[k]) routes[k] = {static_cast<int>(k)};
}

const KeyBindings& CurrentKeyBindings() {
    if (routes.empty()) SetKeyBindings(DefaultKeyBindings());
    return current;
}

// The reference points into `routes`, so it holds only until the next SetKeyBindings.
const std::vector<int>& GameKeysOf(int keyIndex) {
    if (routes.empty()) SetKeyBindings(DefaultKeyBindings());
    // Static, so that the reference returned for a key out of range outlives the call.
    static const std::vector<int> none;
    if (keyIndex < 0 || static_cast<size_t>(keyIndex) >= routes.size()) return none;
    return routes[static_cast<size_t>(keyIndex)];
}

} // namespace platform
