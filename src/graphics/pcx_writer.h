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

// The widest and tallest picture the reader can take: Xmax and Ymax are
// signed 16-bit numbers, and Xmin and Ymin are written as 0.
inline constexpr int32_t PcxMaxSide = 32768;

// Throws std::invalid_argument for a size outside 1..PcxMaxSide or a pixel
// count that is not width x height.
std::vector<uint8_t> EncodePcx(const PcxPicture& picture);
