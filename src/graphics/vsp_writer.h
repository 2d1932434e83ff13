#pragma once
// Writing VSP frame sets: "VSP" and the byte 16, then every frame as int32
// width, int32 height and width x height 5-6-5 pixels, rows top to bottom.
#include <cstdint>
#include <vector>

struct VspFrame {
    int32_t width = 0, height = 0;
    std::vector<uint16_t> pixels; // width x height, row after row
};

// Throws std::invalid_argument for a frame whose pixel count is not
// width x height or whose size is negative.
std::vector<uint8_t> EncodeVsp(const std::vector<VspFrame>& frames);
