#include "platform/user_dirs.h"

#include "platform/files.h"
#include "platform/io_error.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace platform {

static constexpr const char* GameFolder = "zot2";
static constexpr int64_t MaxUserDirsSize = 1 << 20;  // a page of lines

static std::optional<std::string> Home() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return std::nullopt;
    return std::string(home);
}

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder.
static std::optional<std::string> BaseDir(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value);
    std::optional<std::string> home = Home();
    if (!home) return std::nullopt;
    return *home + "/" + fallback;
}

static std::optional<std::string> GameDir(const char* variable, const char* fallback) {
    std::optional<std::string> base = BaseDir(variable, fallback);
    if (!base) return std::nullopt;
    return *base + "/" + GameFolder;
}

std::optional<std::string> UserConfigDir() { return GameDir("XDG_CONFIG_HOME", ".config"); }
std::optional<std::string> UserDataDir() { return GameDir("XDG_DATA_HOME", ".local/share"); }
std::optional<std::string> UserCacheDir() { return GameDir("XDG_CACHE_HOME", ".cache"); }

// user-dirs.dirs holds shell-style lines such as
//   XDG_PICTURES_DIR="$HOME/Pictures"
// of which only the "$HOME/..." and absolute forms are meaningful.
std::optional<std::string> UserPicturesDir() {
    std::optional<std::string> config = BaseDir("XDG_CONFIG_HOME", ".config");
    std::optional<std::string> home = Home();
    if (!config) return std::nullopt;
    // Read whole and only when it is a file: a pipe of that name would be
    // waited on for ever.
    const std::string path = *config + "/user-dirs.dirs";
    if (KindOfPath(path) == PathKind::Missing) return std::nullopt;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, MaxUserDirsSize);
    } catch (const IoError& e) {
        std::fprintf(stderr, "zot2: %s\n", e.what());
        return std::nullopt;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            if (!home) return std::nullopt;
            value = *home + value.substr(5);
        }
        if (value.empty() || value[0] != '/') return std::nullopt;
        // The user-dirs convention: a pictures folder equal to home means "none".
        if (home && (value == *home || value == *home + "/")) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

const char* DefaultSettingsPlace() { return "zot2/settings.ini in the XDG configuration folder"; }
const char* DefaultKeptGamePlace() { return "kept-game.txt in ~/.local/share/zot2"; }

} // namespace platform
