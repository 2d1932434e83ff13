#pragma once
// The settings of this run. The file --config names, else (in a window) the
// player's settings.ini in the XDG configuration folder, written with the
// defaults when it is missing. Headless runs without --config read and write
// no file and play with the defaults, so that replays stay exact. The
// command line wins over the file.
#include "shell/command_line.h"
#include "shell/settings.h"

#include <optional>
#include <string>

// zot2/settings.ini in the configuration folder; none without a home.
std::optional<std::string> DefaultSettingsPath();
// Reads the file, or writes it with the defaults when it does not exist.
// Lines it cannot use are reported on stderr as "FILE:LINE: ..." and ignored.
TSettings LoadSettingsFile(const std::string& path);

// Loads the run's settings, folds the display mode and scale into what the
// command line left open and puts the key bindings in force. Music and sound
// effects are the start-up dialog's first choices (ShowSettingsInDialog).
TSettings ApplySettings(TCommandLine& cl);
class TSetupDialog;
void ShowSettingsInDialog(const TSettings& settings, TSetupDialog& dialog);
