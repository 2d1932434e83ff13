/*
 * Turns tile records into the bytes of a tile set file and back. The reader keeps one position:
 * ReadHeader leaves it at the first pixel, and one call of ReadPixels or SkipPixels must follow
 * before the next header, or pixels would be parsed as fields.
 */
#include "world/tile_set_file.h"

#include "world/byte_reader.h"

#include <stdexcept>

std::vector<uint8_t> EncodeTileSet(const std::vector<TileRecord>& records) {
    std::vector<uint8_t> out;
    ByteWriter w{out};
    for (const TileRecord& r : records) {
        // Negative sizes are refused before the casts, which would turn them into huge counts.
        if (r.width < 0 || r.height < 0 ||
            r.pixels.size() != static_cast<size_t>(r.width) * static_cast<size_t>(r.height))
            throw std::invalid_argument("tile record: pixel count does not match width x height");
        w.I32(r.number);
        w.U8(r.shape);
        w.U8(r.attr);
        w.I32(static_cast<int32_t>(r.frames.size()));
        for (int16_t f : r.frames) w.U16(static_cast<uint16_t>(f));
        w.U8(r.over);
        w.I32(r.width);
        w.I32(r.height);
        for (uint16_t p : r.pixels) w.U16(p);
    }
    return out;
}

void TileSetReader::ReadHeader(TileRecord& out, size_t& imageOffset) {
    ByteReader r(data_.subspan(pos_));
    out.number = r.I32();
    out.shape = r.U8();
    out.attr = r.U8();
    const int32_t n = r.I32();
    out.frames.clear();
    // A count of zero or less is kept as an empty list.
    if (n > 0) {
        r.Need(uint64_t(n) * 2);  // before any allocation: the file must hold them
        out.frames.resize(static_cast<size_t>(n));
        for (auto& f : out.frames) f = r.I16();
    }
    out.over = r.U8();
    // r counts from pos_, the start of the record. With 2 frames the fields take 4+1+1+4+4+1 = 15
    // bytes, so the size header is at pos_ + 15 and the pixels at pos_ + 23.
    imageOffset = pos_ + r.Position();
    out.width = r.I32();
    out.height = r.I32();
    out.pixels.clear();
    pos_ += r.Position();
}

uint64_t TileSetReader::PixelBytes(const TileRecord& rec) const {
    // A negative size is no picture the file can hold.
    if (rec.width < 0 || rec.height < 0) ioerr::Throw(ioerr::ReadBeyondEnd);
    // Widened to 64 bits first: two sizes near 2^31 would overflow 32 bits, but twice their
    // product still fits here.
    const uint64_t bytes = uint64_t(uint32_t(rec.width)) * uint64_t(uint32_t(rec.height)) * 2;
    if (bytes > data_.size() - pos_) ioerr::Throw(ioerr::ReadBeyondEnd);
    return bytes;
}

void TileSetReader::ReadPixels(TileRecord& rec) {
    // Checked before the resize, so a false size cannot cause a huge allocation.
    const uint64_t bytes = PixelBytes(rec);
    ByteReader r(data_.subspan(pos_, static_cast<size_t>(bytes)));
    rec.pixels.resize(static_cast<size_t>(bytes / 2));
    for (auto& p : rec.pixels) p = r.U16();
    pos_ += static_cast<size_t>(bytes);
}

void TileSetReader::SkipPixels(const TileRecord& rec) { pos_ += static_cast<size_t>(PixelBytes(rec)); }

std::vector<TileRecord> DecodeTileSet(std::span<const uint8_t> data) {
    std::vector<TileRecord> out;
    TileSetReader reader(data);
    while (!reader.AtEnd()) {
        TileRecord rec;
        size_t imageOffset = 0;
        reader.ReadHeader(rec, imageOffset);
        reader.ReadPixels(rec);
        out.push_back(std::move(rec));
    }
    return out;
}
