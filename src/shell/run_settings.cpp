/*
 * Settles the settings of a run before play starts. ApplySettings picks the file, if there is one,
 * and LoadSettingsFile reads it or creates it; the result then fills the gaps in the command line
 * and sets the key bindings and the rule after death. Music and sound effects travel on in the
 * returned TSettings until ShowSettingsInDialog passes them to the dialog.
 */
#include "shell/run_settings.h"

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/user_dirs.h"
#include "shell/keeping.h"
#include "shell/setup_dialog.h"

#include <cstdio>
#include <vector>

std::optional<std::string> DefaultSettingsPath() {
    std::optional<std::string> folder = platform::UserConfigDir();
    if (!folder) return std::nullopt;
    return *folder + "/settings.ini";
}

namespace {

// A settings file is a page of text.
constexpr int64_t MaxSettingsSize = 1 << 20;

} // namespace

TSettings LoadSettingsFile(const std::string& path) {
    if (platform::KindOfPath(path) == platform::PathKind::Missing) {
        const TSettings defaults;
        const std::string text = SettingsText(defaults);
        const std::string folder = platform::ParentFolder(path);
        try {
            // A bare file name such as "my.ini" has no folder to make. Failure to write is
            // reported but does not stop the run, which has its defaults anyway.
            if (!folder.empty() && !platform::EnsureFolder(folder)) throw IoError("cannot make the folder");
            platform::WriteWholeFile(path, text.data(), text.size());
        } catch (const IoError& e) {
            std::fprintf(stderr, "zot2: cannot write the settings %s: %s\n", path.c_str(), e.what());
        }
        return defaults;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = platform::ReadWholeFile(path, MaxSettingsSize);
    } catch (const IoError& e) {
        // Whatever is there stays as it is; this run has the defaults.
        std::fprintf(stderr, "zot2: cannot read the settings %s: %s\n", path.c_str(), e.Message().c_str());
        return {};
    }
    if (bytes.empty())
        std::fprintf(stderr, "zot2: the settings %s are empty: the defaults are used\n", path.c_str());
    std::vector<TSettingsProblem> problems;
    TSettings settings = ParseSettings(std::string(bytes.begin(), bytes.end()), problems);
    for (const TSettingsProblem& p : problems)
        std::fprintf(stderr, "zot2: %s:%d: %s (line ignored)\n", path.c_str(), p.line, p.message.c_str());
    return settings;
}

// An explicit file is used even in a headless run. The command line is changed in place: the
// window mode gives way only if none was chosen there, and the scale only if it is still 0.
TSettings ApplySettings(TCommandLine& cl) {
    TSettings settings;
    if (!cl.config.empty()) settings = LoadSettingsFile(cl.config);
    else if (!cl.headless)
        if (std::optional<std::string> path = DefaultSettingsPath()) settings = LoadSettingsFile(*path);
    if (!cl.displayChosen) cl.window = !settings.fullScreen;
    if (cl.windowScale == 0) cl.windowScale = settings.scale;
    platform::SetKeyBindings(settings.keys);
    SetContinueAfterDeath(settings.continueAfterDeath);
    return settings;
}

void ShowSettingsInDialog(const TSettings& settings, TSetupDialog& dialog) {
    // Only "off" is passed on; "on" leaves the dialog's own state alone.
    if (!settings.music) dialog.SetMusic(false);
    if (!settings.soundEffects) dialog.SetSoundEffects(false);
}
