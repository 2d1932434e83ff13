#pragma once
// The archives the game runs on, opened with their directory checked. A file
// that is no archive, or whose directory puts a member outside the file, is a
// broken data folder said at once, naming the archive, rather than pictures,
// sounds or levels missing one by one later. An archive that the game draws
// everything from (the graphics, the title) must hold members.
#include "archive/stuff.h"

#include <memory>
#include <string>

inline constexpr const char* GraphicsArchiveName = "graphics.stuff";
inline constexpr const char* SoundsArchiveName = "sounds.stuff";
inline constexpr const char* TitleArchiveName = "title.stuff";

inline constexpr const char* NotAnArchive = "not an archive";

// Throws IoError naming the archive (and the member at fault).
std::unique_ptr<tStuff> OpenGameArchive(const std::string& fileName, bool needsMembers);
