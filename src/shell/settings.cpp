/*
 * Converts between the text of a settings file and TSettings. ParseSettings walks the lines,
 * remembers the current section and hands each "name = value" pair to that section's Set function,
 * which either stores the value or returns a message. Messages are collected with their line
 * numbers and never stop the parsing. SettingsText goes the other way and writes a commented file,
 * so its names and words must stay ones the Set functions accept.
 */
#include "shell/settings.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace {

// The result is a view into the argument, valid only as long as that text lives. "\r" counts as
// blank, so files with Windows line ends read the same.
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Only A to Z change, whatever the locale; other bytes, UTF-8 included, pass through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<bool> OnOff(std::string_view value) {
    const std::string v = Lower(value);
    if (v == "on" || v == "yes" || v == "true" || v == "1") return true;
    if (v == "off" || v == "no" || v == "false" || v == "0") return false;
    return std::nullopt;
}

std::string Quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.push_back('"');
    q.append(s);
    q.push_back('"');
    return q;
}

// None is the state before the first heading, where each setting is reported; Unknown follows a
// bad heading, which has been reported once already.
enum class Section { None, Display, Sound, Game, Keys, Unknown };

// One "name = value" line of a section; the message of what is wrong, or empty.
std::string SetDisplay(TSettings& s, const std::string& name, std::string_view value) {
    if (name == "mode") {
        const std::string v = Lower(value);
        if (v != "fullscreen" && v != "window") return "mode is \"fullscreen\" or \"window\", not " + Quoted(value);
        s.fullScreen = v == "fullscreen";
        return {};
    }
    if (name == "scale") {
        // The whole value must be a number: "2x" stops at the "x" and is refused, as are an empty
        // value and "9". The setting is stored only after these checks, so a bad line leaves the
        // earlier value.
        int scale = -1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
        if (ec != std::errc() || end != value.data() + value.size() || scale < 0 || scale > 8)
            return "scale is a number from 0 to 8, not " + Quoted(value);
        s.scale = scale;
        return {};
    }
    return "unknown setting " + Quoted(name) + " in [display]";
}

std::string SetSound(TSettings& s, const std::string& name, std::string_view value) {
    bool* target = name == "music" ? &s.music : name == "effects" ? &s.soundEffects : nullptr;
    if (!target) return "unknown setting " + Quoted(name) + " in [sound]";
    const std::optional<bool> on = OnOff(value);
    if (!on) return name + " is \"on\" or \"off\", not " + Quoted(value);
    *target = *on;
    return {};
}

std::string SetGame(TSettings& s, const std::string& name, std::string_view value) {
    if (name != "after_death") return "unknown setting " + Quoted(name) + " in [game]";
    const std::string v = Lower(value);
    if (v != "continue" && v != "new_game")
        return "after_death is \"continue\" or \"new_game\", not " + Quoted(value);
    s.continueAfterDeath = v == "continue";
    return {};
}

// The line replaces the control's whole key list and does not add to it. When parsing fails, an
// empty "bad" means that no key was named at all.
std::string SetKeys(TSettings& s, const std::string& name, std::string_view value) {
    const std::optional<platform::GameControl> control = platform::GameControlByName(name);
    if (!control) return "unknown control " + Quoted(name) + " in [keys]";
    std::string bad;
    const std::optional<std::vector<int>> keys = platform::ParseKeyList(value, &bad);
    if (!keys) return bad.empty() ? name + " needs at least one key" : "unknown key " + Quoted(bad);
    s.keys[static_cast<size_t>(*control)] = *keys;
    return {};
}

} // namespace

// Starts from the defaults, so a setting that is absent or refused keeps its default or the value
// of an earlier line. When a setting is repeated, the last valid line wins.
TSettings ParseSettings(std::string_view text, std::vector<TSettingsProblem>& problems) {
    TSettings s;
    Section section = Section::None;
    // Editors may begin a UTF-8 file with a byte-order mark.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Left in place, the mark would hide the "[" or "#" that begins the first line.
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        auto problem = [&](std::string message) { problems.push_back({lineNo, std::move(message)}); };
        if (line.front() == '[') {
            // "[ Display ]" gives "display". A heading without its closing bracket, even a lone
            // "[", gives an empty name and so counts as unknown.
            const std::string name = line.back() == ']' ? Lower(Trim(line.substr(1, line.size() - 2))) : "";
            if (name == "display") section = Section::Display;
            else if (name == "sound") section = Section::Sound;
            else if (name == "game") section = Section::Game;
            else if (name == "keys") section = Section::Keys;
            else {
                problem("unknown section " + Quoted(line));
                section = Section::Unknown;  // its lines are skipped without a word each
            }
            continue;
        }
        // The first "=" divides the line, so a value may contain others. This check comes before
        // the one for an unknown section, so a line without "=" is reported even there.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem("expected \"name = value\", found " + Quoted(line));
            continue;
        }
        if (section == Section::Unknown) continue;
        // Names ignore case, while the value keeps its own for the messages. A "#" after a value
        // is part of it: "scale = 2 # big" is refused.
        const std::string name = Lower(Trim(line.substr(0, eq)));
        const std::string_view value = Trim(line.substr(eq + 1));
        std::string message;
        switch (section) {
        case Section::Display: message = SetDisplay(s, name, value); break;
        case Section::Sound: message = SetSound(s, name, value); break;
        case Section::Game: message = SetGame(s, name, value); break;
        case Section::Keys: message = SetKeys(s, name, value); break;
        default: message = "the setting " + Quoted(name) + " is in no section"; break;
        }
        if (!message.empty()) problem(message);
    }
    return s;
}

std::string SettingsText(const TSettings& s) {
    std::ostringstream out;
    out << "# Zot 2 settings. Lines are \"name = value\"; \"#\" starts a comment.\n"
           "# Delete this file to have it written again with the defaults.\n"
           "\n"
           "[display]\n"
           "# fullscreen or window (Alt+Enter switches while playing)\n"
           "mode = "
        << (s.fullScreen ? "fullscreen" : "window")
        << "\n"
           "# the window's size in multiples of 640 x 480, 1 to 8; 0 is the largest that fits\n"
           "scale = "
        << s.scale
        << "\n"
           "\n"
           "[sound]\n"
           "# on or off when the game starts (F5 and F6 switch them while playing)\n"
           "music = "
        << (s.music ? "on" : "off") << "\neffects = " << (s.soundEffects ? "on" : "off")
        << "\n"
           "\n"
           "[game]\n"
           "# after the hero's death: continue from where it entered the last level, with\n"
           "# full life, or new_game (the game starts again from its beginning)\n"
           "after_death = "
        << (s.continueAfterDeath ? "continue" : "new_game")
        << "\n"
           "\n"
           "[keys]\n"
           "# Keys by name: Left Right Up Down Return Escape Space Tab Backspace Control\n"
           "# RControl Shift RShift Alt RAlt Home End PageUp PageDown Insert Delete\n"
           "# KeypadEnter F1-F12, letters A-Z, digits 0-9, Minus Equals Comma Period Slash\n"
           "# Semicolon Apostrophe Grave Backslash LeftBracket RightBracket.\n"
           "# Several keys may work one control: \"attack = Control K\".\n";
    // The key lines follow the table of controls, so a control added there appears in the file
    // without a change here. Its enum value is the index into the keys, as in SetKeys.
    for (const platform::GameControlInfo& info : platform::GameControls()) {
        out << "\n# " << info.meaning << "\n"
            << info.name << " = " << platform::KeyListText(s.keys[static_cast<size_t>(info.control)]) << "\n";
    }
    return out.str();
}
