#pragma once
// Writing 256-colour PCX pictures: a version 5 header with one 8-bit plane,
// run-length data row by row, the marker byte 12 and the 768-byte palette.
// Runs never cross a row, and every pixel value of 192 or more is written as a
// run of one, so both our reader and ordinary viewers decode the same picture.
#include <array>
#include <cstdint>
#include <vector>

struct PcxPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;        // width x height palette indices, row after row
    std::array<uint8_t, 768> palette{}; // 256 x (red, green, blue)
};

// Throws std::invalid_argument for a size outside 1..65535 or a pixel count
// that is not width x height.
std::vector<uint8_t> EncodePcx(const PcxPicture& picture);
