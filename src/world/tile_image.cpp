/*
 * Creates a sprite of the size stored at imageOffset, records where its picture lies in the file,
 * then fills the surface by the direct or the converted route.
 */
#include "world/tile_image.h"

#include "archive/memfile.h"
#include "graphics/dib.h"
#include "graphics/display.h"
#include "world/byte_reader.h"

#include <algorithm>

void LoadTileImage(TSprite& image, std::span<const uint8_t> file, size_t imageOffset, const std::string& fileName,
                   bool converted) {
    ByteReader r(file.subspan(imageOffset));
    const int32_t w = r.I32(), h = r.I32();
    CreateSprite(image, w, h, false);
    image.FileName = fileName;
    image.Kind = converted ? SpriteConvertedFrame : SpriteRawFrame;
    // The converted route starts at the size header, the direct one at the first pixel: for offset
    // 100 that is 100 or 108.
    image.FilePos = static_cast<int32_t>(converted ? imageOffset : imageOffset + 8);
    if (!image.Surface) return;  // a picture of no pixels
    platform::Surface& s = *image.Surface;
    // A surface that cannot be locked keeps an unfilled picture.
    if (!s.Lock()) return;
    if (converted) {
        tmemfile mem(file.data(), static_cast<int32_t>(file.size()));
        mem.MemSeek(static_cast<int32_t>(imageOffset));
        TDib dib;
        DibFromRaw16(mem, dib);
        DrawDib(s, 0, 0, dib);
        FreeDib(dib);
        return;
    }
    // r already stands past width and height, so the pixels follow on.
    for (int32_t y = 0; y < h; ++y) {
        uint16_t* row = s.Row(y);
        for (int32_t x = 0; x < w; ++x) row[x] = r.U16();
    }
}
