#pragma once
// The data folder as the game sees it: the four archives (members found
// ignoring case), the tile set files, the music and Monsters folders (files
// found by their exact names, as the game opens them).
#include "report.h"

#include "archive/stuff.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The parts of a data folder; "--skip PART" names them.
inline constexpr const char* PartLevels = "levels";
inline constexpr const char* PartGraphics = "graphics";
inline constexpr const char* PartTitle = "title";
inline constexpr const char* PartSounds = "sounds";
inline constexpr const char* PartMusic = "music";
inline constexpr const char* PartTiles = "tiles";
inline constexpr const char* PartMonsters = "monsters";

class DataFolder {
public:
    // Opens the archives; each one missing or unreadable is one problem.
    DataFolder(std::string dir, Report& report);

    tStuff* Levels() const { return archives_.at(PartLevels).get(); }
    // Whether the archive of a part holds the member; true when the archive
    // itself is missing (that is reported once, not for every member).
    bool Has(const std::string& part, const std::string& member) const;
    std::optional<std::vector<uint8_t>> ReadLevelMember(const std::string& name) const;
    // A file in the folder, by the path the game builds ("music\x.mid").
    std::optional<std::string> FilePath(const std::string& designPath) const;
    bool HasFile(const std::string& designPath) const;
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& designPath) const;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<tStuff>> archives_;
};
