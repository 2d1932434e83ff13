#pragma once
// The player's own folders, where the game keeps what belongs to the person
// playing rather than to the game (the data folder is read-only once the game
// is installed). On Linux they follow the XDG base directory rules:
//   settings     $XDG_CONFIG_HOME, else ~/.config
//   kept games   $XDG_DATA_HOME,   else ~/.local/share
//   caches       $XDG_CACHE_HOME,  else ~/.cache
//   pictures     XDG_PICTURES_DIR of the user-dirs file, else none
// each with the game's own sub-folder "zot2". A relative XDG variable is
// ignored, as the rules say. On Windows settings and kept games are in
// %APPDATA%\zot2, caches in %LOCALAPPDATA%\zot2, pictures in the user's
// Pictures folder. Nothing here creates a folder; EnsureFolder does.
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> UserConfigDir();   // .../zot2
std::optional<std::string> UserDataDir();     // .../zot2
std::optional<std::string> UserCacheDir();    // .../zot2
// The pictures folder itself (no "zot2" below it); none when the user has none.
std::optional<std::string> UserPicturesDir();

// Where the settings and the kept game are by default, in words for a person
// (the command line's help).
const char* DefaultSettingsPlace();
const char* DefaultKeptGamePlace();

// Creates the folder and its parents; false when it cannot be made.
bool EnsureFolder(const std::string& path);

} // namespace platform
