/*
 * Serialises frames into one byte vector, low byte first, checking each frame's size before its
 * header goes out; an empty list gives just the signature.
 */
#include "graphics/vsp_writer.h"

#include "graphics/vsp.h"

#include <stdexcept>

static void Put32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

std::vector<uint8_t> EncodeVsp(const std::vector<VspFrame>& frames) {
    std::vector<uint8_t> out(VspSignature, VspSignature + 4);
    for (const VspFrame& f : frames) {
        if (f.width < 0 || f.height < 0 || f.pixels.size() != size_t(f.width) * size_t(f.height))
            throw std::invalid_argument("VSP frame size does not match its pixels");
        Put32(out, f.width);
        Put32(out, f.height);
        for (uint16_t p : f.pixels) {
            // Low byte first: the pixel 0xF800 is stored as 00 F8.
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return out;
}
