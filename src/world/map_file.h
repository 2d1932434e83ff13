#pragma once
// The map file (".map"), little-endian: "Mapp", uint16 cols, uint16 rows,
// the base layer (cols x rows uint16, row by row), and, only when the file
// goes on, 8 skipped bytes and the over layer in the same order.
#include <cstdint>
#include <span>
#include <vector>

struct MapLayers {
    uint16_t cols = 0, rows = 0;
    std::vector<uint16_t> base, overlay;  // cell (c, r) at c + r * cols
    bool hasOverlay = true;
};

// Writes the map; the over layer only when hasOverlay. Layers that do not
// hold cols x rows cells are a caller's mistake: std::invalid_argument.
std::vector<uint8_t> EncodeMap(const MapLayers& map);

// Reads a map file's bytes. A file that does not begin with "Mapp" is an
// empty map (0 x 0); layers shorter than the size claims, or a file shorter
// than its signature, throw "Read beyond end of file". Without an over layer
// the overlay is all zeros and hasOverlay is false.
MapLayers DecodeMap(std::span<const uint8_t> data);
