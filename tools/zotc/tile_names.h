#pragma once
// The names of a tile set's tiles, read from its table in the tiles folder
// ("<set>.table": one row per tile, NUMBER NAME and further columns that only
// the art generator reads). Maps name tiles by these names.
#include "source_error.h"

#include <map>
#include <optional>
#include <string>

class TileNames {
public:
    // Reads "<set>.table" from dir; a missing table is a SourceError at `usedAt`.
    static TileNames Load(const std::string& dir, const std::string& set, const SourcePlace& usedAt);
    // Reads the table's text (for tests and for tables already in memory).
    static TileNames Parse(const std::string& text, const std::string& fileName);

    std::optional<int> Find(const std::string& name) const;
    size_t Count() const { return numbers_.size(); }

private:
    std::map<std::string, int> numbers_;
};
