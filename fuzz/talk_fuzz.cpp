// Any bytes as a talk file: every line read the way people and talk fields
// read theirs, then broken into lines, counted and drawn over a font whose
// glyphs have all sorts of sizes (none at all included), at a width and a
// place taken from the first two bytes.
#include "archive/stuff_writer.h"
#include "fuzz_file.h"
#include "graphics/display.h"
#include "platform/io_error.h"
#include "script/level_script.h"
#include "script/talk.h"

#include <vector>

namespace {

const TSpriteFont& Font() {
    static const TSpriteFont font = [] {
        TSpriteFont f;
        for (int c = 0; c < 256; ++c)
            if (c % 5 != 0) CreateSprite(f[c], c % 13, 1 + c % 7, true);  // every fifth glyph is missing
        return f;
    }();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool screen = [] {
        CreateSprite(BackBuffer, 160, 120, true);
        return true;
    }();
    (void)screen;
    if (size < 2) return 0;
    const int32_t width = int32_t(data[0]) - 40;  // none, narrow and wide
    const int32_t x = int32_t(data[1] % 100) - 20;
    const std::vector<uint8_t> text(data + 2, data + size);
    const std::vector<uint8_t> archive = BuildStuff({{"x.talk", text}});
    try {
        LevelArchive = tStuff::Open(FuzzFile(archive.data(), archive.size()));
        for (int32_t n : {-1, 0, 1, 2, 9}) {
            const std::string line = ReadTalk("x", n);
            CountLines(line, width, Font());
            // Positions count from 1 and lie inside the text.
            for (int32_t from : {int32_t(1), static_cast<int32_t>(line.size())})
                if (from >= 1 && from <= static_cast<int32_t>(line.size())) FitLine(line, from, width, Font());
            DrawWrapped(line, x, x, platform::Rect{0, 0, 150, 110}, Font(), BackBuffer);
        }
    } catch (const IoError&) {
    }
    LevelArchive.reset();
    return 0;
}
