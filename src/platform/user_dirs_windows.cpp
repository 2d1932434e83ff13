#include "platform/user_dirs.h"

#include "platform/native_path.h"

#include <filesystem>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace platform {

namespace {

constexpr const char* GameFolder = "zot2";

// A folder the shell knows (application data, pictures), as UTF-8.
std::optional<std::string> KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    std::optional<std::string> out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path && *path)
        out = Utf8Path(std::filesystem::path(path));
    CoTaskMemFree(path);
    return out;
}

std::optional<std::string> GameDir(const KNOWNFOLDERID& id) {
    std::optional<std::string> base = KnownFolder(id);
    if (!base) return std::nullopt;
    return *base + "\\" + GameFolder;
}

} // namespace

// Settings and the kept game roam with the user (%APPDATA%\zot2); the colour
// table stays on the machine (%LOCALAPPDATA%\zot2).
std::optional<std::string> UserConfigDir() { return GameDir(FOLDERID_RoamingAppData); }
std::optional<std::string> UserDataDir() { return GameDir(FOLDERID_RoamingAppData); }
std::optional<std::string> UserCacheDir() { return GameDir(FOLDERID_LocalAppData); }
std::optional<std::string> UserPicturesDir() { return KnownFolder(FOLDERID_Pictures); }

const char* DefaultSettingsPlace() { return "%APPDATA%\\zot2\\settings.ini"; }
const char* DefaultKeptGamePlace() { return "%APPDATA%\\zot2\\kept-game.txt"; }

} // namespace platform
