/*
 * Checks loading PCX pictures from an archive into sprites. Sample pictures are packed by
 * EncodePcx, put in an archive in a scratch folder and loaded by name; the sprite's pixels are
 * then compared with the palette colours computed straight from the sample. Missing or unsuitable
 * pictures must leave an existing sprite alone, while damaged ones must throw an IoError and leave
 * the new sprite empty.
 */
#include "archive/stuff_writer.h"
#include "graphics/pcx.h"
#include "graphics/pcx_writer.h"
#include "graphics/sprite_fixture.h"
#include "platform/io_error.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

// Indices change every three columns, which gives the packer short runs, and the palette gives
// each index its own colour. Pixel (4, 2) has index 1 + 14 = 15, colour (15, 240, 45).
PcxPicture Sample(int32_t w, int32_t h) {
    PcxPicture p{w, h, {}, {}};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p.pixels.push_back(static_cast<uint8_t>((x / 3 + y * 7) & 255));
    for (int i = 0; i < 256; ++i) {
        p.palette[3 * i] = static_cast<uint8_t>(i);
        p.palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        p.palette[3 * i + 2] = static_cast<uint8_t>(i * 3);
    }
    return p;
}

uint16_t ColourAt(const PcxPicture& p, int32_t x, int32_t y) {
    const uint8_t* rgb = p.palette.data() + 3 * p.pixels[y * p.width + x];
    return RGBTo16(rgb[0], rgb[1], rgb[2]);
}

// Overwrites header bytes 4 to 11, low byte first. The packed pixels stay as they were, so the
// header can be made to disagree with them.
void SetOrigin(std::vector<uint8_t>& b, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
    const int16_t v[4] = {xmin, ymin, xmax, ymax};
    for (int i = 0; i < 4; ++i) {
        b[4 + 2 * i] = static_cast<uint8_t>(v[i]);
        b[5 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(v[i]) >> 8);
    }
}

} // namespace

TEST(Pcx, LoadsAPictureIntoANewSprite) {
    ScratchDir dir;
    const PcxPicture title = Sample(320, 200);
    PcxPicture shifted = Sample(4, 3);
    std::vector<uint8_t> shiftedBytes = EncodePcx(shifted);
    SetOrigin(shiftedBytes, 10, 20, 13, 22); // the same 4 x 3 picture placed away from the origin
    WriteStuff(dir / "title.stuff", {{"menu.pcx", EncodePcx(title)}, {"small.pcx", shiftedBytes}});
    auto stuff = tStuff::Open(dir / "title.stuff");

    TSprite s;
    // The member is stored as "menu.pcx": names are found whatever their case.
    LoadPcxSprite(*stuff, s, "MENU.PCX", true);
    ASSERT_FALSE(s.Empty());
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 200);
    EXPECT_EQ(s.Kind, SpritePlain);
    const Picture p = PixelsOf(s);
    for (int32_t y = 0; y < 200; y += 7)
        for (int32_t x = 0; x < 320; x += 3)
            ASSERT_EQ(p[y][x], ColourAt(title, x, y)) << x << "," << y;
    // The steps of 7 and 3 end at row 196 and column 318, so the last corner is checked
    // separately.
    EXPECT_EQ(p[199][319], ColourAt(title, 319, 199));

    TSprite small;
    LoadPcxSprite(*stuff, small, "small.pcx", true);
    EXPECT_EQ(small.Width, 4);
    EXPECT_EQ(small.Height, 3);
    EXPECT_EQ(PixelsOf(small)[2][3], ColourAt(shifted, 3, 2));

    // A missing member is no error here: the sprite keeps its size and pixels.
    TSprite untouched = Filled(2, 2, 5);
    LoadPcxSprite(*stuff, untouched, "missing.pcx", true);
    EXPECT_EQ(PixelsOf(untouched), PixelsOf(Filled(2, 2, 5)));
}

TEST(Pcx, LoadsIntoAnExistingSpriteNoLargerThanThePicture) {
    ScratchDir dir;
    const PcxPicture big = Sample(640, 480);
    WriteStuff(dir / "t.stuff", {{"big.pcx", EncodePcx(big)}, {"tiny.pcx", EncodePcx(Sample(319, 200))}});
    auto stuff = tStuff::Open(dir / "t.stuff");
    const TSprite frame = Filled(320, 200, 1);
    LoadPcxInto(*stuff, frame, "big.pcx"); // the top-left 320 x 200 part
    const Picture p = PixelsOf(frame);
    for (int32_t y = 0; y < 200; y += 9)
        for (int32_t x = 0; x < 320; x += 5)
            ASSERT_EQ(p[y][x], ColourAt(big, x, y));
    EXPECT_EQ(p[199][319], ColourAt(big, 319, 199));

    const TSprite kept = Filled(320, 200, 1);
    LoadPcxInto(*stuff, kept, "tiny.pcx"); // one column too narrow: not drawn
    LoadPcxInto(*stuff, kept, "missing.pcx");
    EXPECT_EQ(PixelsOf(kept), PixelsOf(Filled(320, 200, 1)));
    // Passes if loading into a sprite without a surface simply returns.
    LoadPcxInto(*stuff, TSprite{}, "big.pcx");
}

TEST(Pcx, DamagedPicturesReadBeyondEnd) {
    ScratchDir dir;
    std::vector<uint8_t> huge = EncodePcx(Sample(4, 4));
    SetOrigin(huge, -32768, -32768, 32767, 32767); // 65536 x 65536 from a few bytes
    std::vector<uint8_t> cut = EncodePcx(Sample(4, 4));
    // Header and palette alone take 128 + 768 = 896 bytes.
    cut.resize(500); // no room for header and palette
    // The last member claims far more bytes than the file holds.
    std::vector<uint8_t> archive =
        BuildStuff({{"huge.pcx", huge}, {"cut.pcx", cut}, {"long.pcx", EncodePcx(Sample(4, 4))}});
    // The third member's size: a 12-byte archive header, two 40-byte entries, then 32 bytes into
    // its own entry, at 124. Read low byte first, the new value is 0x7FF0F0F0, still positive as a
    // signed 32-bit number.
    const size_t sizeField = 12 + 2 * 40 + 32;
    for (int i = 0; i < 4; ++i)
        archive[sizeField + i] = i < 3 ? 0xF0 : 0x7F;
    platform::WriteWholeFile(dir / "t.stuff", archive.data(), archive.size());
    auto stuff = tStuff::Open(dir / "t.stuff");
    for (const char* name : {"huge.pcx", "cut.pcx", "long.pcx"}) {
        TSprite s;
        try {
            LoadPcxSprite(*stuff, s, name, true);
            ADD_FAILURE() << name << " loaded";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Message(), ioerr::ReadBeyondEnd) << name;
            // The brackets are needed: name and " in " are both plain character pointers, which
            // cannot be added to each other.
            EXPECT_EQ(e.Place(), name + (" in " + dir / "t.stuff")) << name;
        }
        EXPECT_TRUE(s.Empty());
    }
}
