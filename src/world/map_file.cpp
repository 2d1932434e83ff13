/*
 * Turns map layers into file bytes and back, in one field order that both functions must share. No
 * flag marks an over layer: the decoder infers it from bytes left after the base layer.
 */
#include "world/map_file.h"

#include "world/byte_reader.h"

#include <cstring>
#include <stdexcept>

static constexpr char MapSignature[4] = {'M', 'a', 'p', 'p'};

std::vector<uint8_t> EncodeMap(const MapLayers& map) {
    // Widened first: 65535 x 65535 would overflow the int that two uint16_t operands promote to.
    const size_t cells = size_t(map.cols) * map.rows;
    if (map.base.size() != cells || (map.hasOverlay && map.overlay.size() != cells))
        throw std::invalid_argument("map: layer size does not match cols x rows");
    std::vector<uint8_t> out;
    ByteWriter w{out};
    w.Bytes(MapSignature, 4);
    w.U16(map.cols);
    w.U16(map.rows);
    for (uint16_t v : map.base) w.U16(v);
    if (map.hasOverlay) {
        // DecodeMap skips these eight bytes; even for a 0 x 0 map they make hasOverlay read back
        // true.
        for (int i = 0; i < 8; ++i) w.U8(0);
        for (uint16_t v : map.overlay) w.U16(v);
    }
    return out;
}

MapLayers DecodeMap(std::span<const uint8_t> data) {
    ByteReader r(data);
    char sig[4];
    r.Read(sig, 4);
    MapLayers map;
    map.hasOverlay = false;
    if (std::memcmp(sig, MapSignature, 4) != 0) return map;
    const uint16_t cols = r.U16(), rows = r.U16();
    const size_t cells = size_t(cols) * rows;
    r.Need(uint64_t(cells) * 2);  // the file must hold the base layer before we allocate it
    map.cols = cols;
    map.rows = rows;
    map.base.resize(cells);
    for (auto& v : map.base) v = r.U16();
    map.overlay.assign(cells, 0);
    if (!r.AtEnd()) {
        r.Skip(8);
        r.Need(uint64_t(cells) * 2);
        for (auto& v : map.overlay) v = r.U16();
        map.hasOverlay = true;
    }
    return map;
}
