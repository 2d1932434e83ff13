#pragma once
// The player's settings and their file, settings.ini: a text file of
// "[section]" lines and "name = value" lines, "#" or ";" starting a comment.
//
//   [display]  mode = fullscreen | window     scale = 0 (the largest that fits) to 8
//   [sound]    music = on | off               effects = on | off   (at the start)
//   [game]     after_death = continue | new_game
//   [keys]     one line per control: attack = Control K   (key names, several allowed)
//
// The reader reports every line it cannot use with its number and ignores
// it; the rest of the file still counts. The writer writes every setting,
// with comments, so that the file written with the defaults is the
// documentation of what can be set.
#include "platform/key_bindings.h"

#include <string>
#include <string_view>
#include <vector>

struct TSettings {
    bool fullScreen = true;
    int scale = 0;  // window scale, 0 for the largest that fits
    bool music = true;
    bool soundEffects = true;
    bool continueAfterDeath = true;  // after the hero's death, from the last level entry
    platform::KeyBindings keys = platform::DefaultKeyBindings();
};

struct TSettingsProblem {
    int line = 0;
    std::string message;
};

TSettings ParseSettings(std::string_view text, std::vector<TSettingsProblem>& problems);
std::string SettingsText(const TSettings& settings);
