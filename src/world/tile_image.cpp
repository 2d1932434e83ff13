#include "world/tile_image.h"

#include "graphics/display.h"

#include <algorithm>
#include <cstring>

void LoadTileImage(TSprite& image, const TileRecord& rec, const std::string& fileName, size_t imageOffset,
                   bool converted) {
    CreateSprite(image, rec.width, rec.height, false);
    image.FileName = fileName;
    image.Kind = converted ? SpriteConvertedFrame : SpriteRawFrame;
    image.FilePos = static_cast<int32_t>(converted ? imageOffset : imageOffset + 8);
    if (!image.Surface) return;  // a picture of no pixels
    platform::Surface& s = *image.Surface;
    // A surface that cannot be locked keeps an unfilled picture.
    if (!s.Lock()) return;
    const int32_t w = std::min(rec.width, s.Width());
    for (int32_t y = 0; y < rec.height && y < s.Height(); ++y)
        std::memcpy(s.Row(y), rec.pixels.data() + static_cast<size_t>(y) * rec.width, static_cast<size_t>(w) * 2);
}
