/*
 * Opens the archives of a data folder once and answers questions about their members and about
 * loose files beside them. The constructor reports a bad archive and keeps a null entry for it,
 * and the queries afterwards work from those entries without reporting again. Loose files go
 * through FilePath, which turns a path as the game builds it into one below the folder.
 */
#include "data_folder.h"

#include "platform/files.h"
#include "platform/io_error.h"

#include <filesystem>

DataFolder::DataFolder(std::string dir, Report& report) : dir_(std::move(dir)) {
    const std::pair<const char*, const char*> archives[] = {{PartLevels, "maps_n_levels_n_junk.stuff"},
                                                            {PartGraphics, "graphics.stuff"},
                                                            {PartTitle, "title.stuff"},
                                                            {PartSounds, "sounds.stuff"}};
    for (auto [part, file] : archives) {
        std::unique_ptr<tStuff> a;
        const std::string path = (std::filesystem::path(dir_) / file).string();
        // Something else in its place (a folder, a pipe) is not missing: opening it says what it is.
        if (platform::KindOfPath(path) == platform::PathKind::Missing) {
            report.Problem(part, std::string(file) + ": the archive is missing");
        } else {
            try {
                a = tStuff::Open(path);
                if (!a) report.Problem(part, std::string(file) + ": not a .stuff archive");
            } catch (const IoError& e) {
                report.Problem(part, std::string(file) + ": cannot be read (" + e.what() + ")");
            }
        }
        // Stored even when null, so that at() finds an entry for each of the four parts; for
        // another part name it throws.
        archives_[part] = std::move(a);
    }
}

bool DataFolder::Has(const std::string& part, const std::string& member) const {
    tStuff* a = archives_.at(part).get();
    if (!a) return true;
    // The name check comes first, so a name that fails it is never looked up.
    return platform::IsPlainFileName(member) && a->FindMember(member);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadLevelMember(const std::string& name) const {
    tStuff* a = Levels();
    if (!a || !platform::IsPlainFileName(name)) return std::nullopt;
    try {
        return a->ReadMember(name);
    } catch (const IoError&) {
        // A failed read and an archive that did not open look the same to the caller: no value.
        return std::nullopt;
    }
}

std::optional<std::string> DataFolder::FilePath(const std::string& designPath) const {
    std::optional<std::string> rel = platform::DataPath(designPath);
    // A path that DataPath turns down has no place in the folder, so HasFile then answers false
    // and ReadFile gives no value.
    if (!rel) return std::nullopt;
    return (std::filesystem::path(dir_) / *rel).string();
}

bool DataFolder::HasFile(const std::string& designPath) const {
    std::optional<std::string> p = FilePath(designPath);
    return p && std::filesystem::is_regular_file(*p);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadFile(const std::string& designPath) const {
    // Also guarantees that FilePath has a value when it is dereferenced below.
    if (!HasFile(designPath)) return std::nullopt;
    try {
        return platform::ReadWholeFile(*FilePath(designPath));
    } catch (const IoError&) {
        return std::nullopt;
    }
}
