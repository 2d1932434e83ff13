/*
 * Turns a tile table into a map from name to number that is filled once and then only read. Load
 * locates the table and passes its text to Parse, which fills the map row by row for Find to
 * search. A bad row throws, so no partly filled map is returned.
 */
#include "tile_names.h"

#include "platform/files.h"
#include "source_text.h"

#include <filesystem>

TileNames TileNames::Load(const std::string& dir, const std::string& set, const SourcePlace& usedAt) {
    if (!platform::IsPlainFileName(set)) throw SourceError(usedAt, "\"" + set + "\" is not a tile set name");
    const std::string file = set + ".table";
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    // Checked here so that the error points at the place using the set; errors in Parse point at
    // the table's own row.
    if (!std::filesystem::is_regular_file(path))
        throw SourceError(usedAt, "the tile set \"" + set + "\" has no table " + file + " in the tiles folder");
    return Parse(ReadSourceFile(path.string(), file), file);
}

TileNames TileNames::Parse(const std::string& text, const std::string& fileName) {
    TileNames t;
    for (const SourceLine& line : SplitSourceLines(text)) {
        std::vector<std::string> w = Words(line.text);
        if (w.empty()) continue;
        if (w.size() < 2) throw SourceError({fileName, line.number}, "a tile row begins with its number and its name");
        // A row "12 grass x" stores grass as 12 and ignores x.
        const int number = ExpectInt(w[0], {fileName, line.number}, "a tile number");
        // The art generator checks the rest of the row; a name given twice
        // would make maps ambiguous, so it is refused here as well.
        if (!t.numbers_.emplace(w[1], number).second)
            throw SourceError({fileName, line.number}, "the tile name \"" + w[1] + "\" is used twice");
    }
    return t;
}

// Any integer, even a negative one, can be a tile number, so an unknown name gives nullopt.
std::optional<int> TileNames::Find(const std::string& name) const {
    auto it = numbers_.find(name);
    if (it == numbers_.end()) return std::nullopt;
    return it->second;
}
