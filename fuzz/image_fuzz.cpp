// Any bytes as one member of an archive: as a frame set both ways, as a
// picture (new sprite and into a small one), and as a raw frame in memory.
#include "archive/memfile.h"
#include "archive/stuff_writer.h"
#include "fuzz_file.h"
#include "graphics/display.h"
#include "graphics/pcx.h"
#include "graphics/vsp.h"
#include "platform/io_error.h"
#include "shell/globals.h"

#include <array>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> member(data, data + size);
    const std::vector<uint8_t> archive = BuildStuff({{"x", member}, {"after", {1, 2, 3, 4, 5, 6, 7, 8}}});
    auto stuff = tStuff::Open(FuzzFile(archive.data(), archive.size()));
    std::array<TSprite, 4> frames;
    try {
        LoadVspDirect(*stuff, frames, 3, "x", true);
    } catch (const IoError&) {
    }
    try {
        LoadVspConverted(*stuff, frames, 3, "x", true);
    } catch (const IoError&) {
    }
    try {
        TSprite picture;
        LoadPcxSprite(*stuff, picture, "x", true);
        TSprite small;
        CreateSprite(small, 3, 2, true);
        LoadPcxInto(*stuff, small, "x");
    } catch (const IoError&) {
    }
    for (bool fix : {false, true}) {
        UseSoftwareFix = fix;
        try {
            tmemfile mem(member);
            TSprite frame;
            LoadRawFrame(mem, frame, "x", true);
        } catch (const IoError&) {
        }
    }
    return 0;
}
