#pragma once
// The tile set file ("<name>.Tiles"): a sequence of tile records up to the
// end of the file, little-endian. Each record: int32 tile number, uint8 shape,
// uint8 attr, int32 frame count n, n int16 frame tile numbers, uint8 over,
// int32 width, int32 height, width x height 16-bit pixels row by row.
#include <cstdint>
#include <span>
#include <vector>

struct TileRecord {
    int32_t number = 0;
    uint8_t shape = 0, attr = 0;
    std::vector<int16_t> frames;
    uint8_t over = 0;
    int32_t width = 0, height = 0;
    std::vector<uint16_t> pixels;  // width x height, row by row
};

// Writes the records in order. A record whose pixels do not number width x
// height is a caller's mistake and throws std::invalid_argument.
std::vector<uint8_t> EncodeTileSet(const std::vector<TileRecord>& records);

// Reads the records one after another from the bytes of a tile set file.
// Counts and sizes are checked against what the file holds: a record that
// claims more frames or pixels than remain throws "Read beyond end of file".
class TileSetReader {
public:
    explicit TileSetReader(std::span<const uint8_t> data) : data_(data) {}

    bool AtEnd() const { return pos_ >= data_.size(); }

    // Reads the next record's fields up to its image size. The pixels are
    // left unread: the caller takes them with ReadPixels or passes them by
    // with SkipPixels. imageOffset is where the 8-byte size header starts.
    void ReadHeader(TileRecord& out, size_t& imageOffset);
    void ReadPixels(TileRecord& rec);
    void SkipPixels(const TileRecord& rec);

private:
    uint64_t PixelBytes(const TileRecord& rec) const;
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

// All records of a tile set file, pixels included.
std::vector<TileRecord> DecodeTileSet(std::span<const uint8_t> data);
