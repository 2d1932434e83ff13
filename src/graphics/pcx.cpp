#include "graphics/pcx.h"

#include <algorithm>
#include <cstring>

int32_t UnpackPcx(const uint8_t* Source, int32_t SourceSize, uint8_t* Dest, int32_t Count) {
    int32_t in = 0, out = 0;
    while (out < Count && in < SourceSize) {
        const uint8_t b = Source[in];
        if (b <= PcxRunFlag) {
            Dest[out++] = b;
            in += 1;
            continue;
        }
        if (in + 1 >= SourceSize) break;  // a run without its value
        const int32_t n = std::min<int32_t>(b - PcxRunFlag, Count - out);
        std::memset(Dest + out, Source[in + 1], static_cast<size_t>(n));
        out += n;
        in += 2;
    }
    return in;
}
