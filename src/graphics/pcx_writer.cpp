#include "graphics/pcx_writer.h"

#include "graphics/pcx.h"

#include <stdexcept>

static void Put16(std::vector<uint8_t>& out, size_t at, int32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

std::vector<uint8_t> EncodePcx(const PcxPicture& picture) {
    const int32_t w = picture.width, h = picture.height;
    // Xmax and Ymax are read back as signed 16-bit numbers.
    if (w < 1 || h < 1 || w > PcxMaxSide || h > PcxMaxSide || picture.pixels.size() != size_t(w) * size_t(h))
        throw std::invalid_argument("PCX picture size does not match its pixels");

    std::vector<uint8_t> out(PcxHeaderSize, 0);
    out[0] = 10;           // manufacturer: ZSoft
    out[1] = 5;            // version 3.0 and later, with a 256-colour palette
    out[2] = 1;            // run-length encoding
    out[3] = 8;            // bits per pixel and plane
    Put16(out, 8, w - 1);  // Xmax (Xmin and Ymin stay 0)
    Put16(out, 10, h - 1); // Ymax
    Put16(out, 12, 72);    // horizontal resolution
    Put16(out, 14, 72);    // vertical resolution
    out[65] = 1;           // one plane
    Put16(out, 66, w);     // bytes per line: the rows are stored unpadded
    Put16(out, 68, 1);     // the palette holds colours
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = picture.pixels.data() + size_t(y) * size_t(w);
        for (int32_t x = 0; x < w;) {
            const uint8_t v = row[x];
            int32_t run = 1;
            while (x + run < w && run < PcxMaxRun && row[x + run] == v)
                ++run;
            if (run > 1 || v >= PcxRunFlag) {
                out.push_back(static_cast<uint8_t>(PcxRunFlag + run));
            }
            out.push_back(v);
            x += run;
        }
    }
    out.push_back(PcxPaletteMarker);
    out.insert(out.end(), picture.palette.begin(), picture.palette.end());
    return out;
}
