/*
 * Pins down the bytes that the VSP and PCX writers produce, and the PCX unpacker that reads such
 * data back. Small inputs are compared with byte lists written out by hand; a larger picture is
 * encoded, then unpacked both as a whole and row by row. Pictures whose size and pixel count
 * disagree, or whose size the format cannot hold, must be refused with std::invalid_argument.
 */
#include "graphics/pcx.h"
#include "graphics/pcx_writer.h"
#include "graphics/vsp_writer.h"

#include <gtest/gtest.h>

TEST(VspWriter, WritesSignatureAndFrames) {
    // One frame of one white pixel.
    EXPECT_EQ(EncodeVsp({{1, 1, {0xFFFF}}}),
              (std::vector<uint8_t>{0x56, 0x53, 0x50, 0x10, 1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(EncodeVsp({}).size(), 4u);
    // Sizes take four bytes and pixels two, low byte first. A frame of width 0 still writes its
    // 8-byte header.
    const std::vector<uint8_t> two = EncodeVsp({{2, 1, {0x1234, 0x5678}}, {0, 3, {}}});
    EXPECT_EQ(two, (std::vector<uint8_t>{0x56, 0x53, 0x50, 0x10, 2, 0, 0, 0, 1, 0, 0, 0,
                                         0x34, 0x12, 0x78, 0x56, 0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_THROW(EncodeVsp({{2, 2, {1, 2, 3}}}), std::invalid_argument);
    // -1 times -1 is 1, which matches the single pixel given, so comparing the counts alone would
    // let this frame through.
    EXPECT_THROW(EncodeVsp({{-1, -1, {1}}}), std::invalid_argument);
}

TEST(Pcx, UnpacksLiteralsAndRuns) {
    // A byte above 0xC0 is a run of its low six bits, so 0xC5 repeats the next byte five times;
    // 0xC0 itself stands for a pixel. The result is the number of packed bytes used: a run cut
    // short still uses both of its bytes, and a run byte with no value after it is not counted.
    struct Case {
        const char* what;
        std::vector<uint8_t> packed;
        int32_t count;
        std::vector<uint8_t> pixels;
        int32_t consumed;
    } cases[] = {
        {"a run of one", {0xC1, 7}, 1, {7}, 2},
        {"192 is a literal", {0xC0, 5}, 2, {192, 5}, 2},
        {"the longest run", {0xFF, 0}, 63, std::vector<uint8_t>(63, 0), 2},
        {"a run cut at the count", {0xC5, 9, 1}, 3, {9, 9, 9}, 2},
        {"stops at the count", {1, 2, 3, 4}, 2, {1, 2}, 2},
        {"data ends early", {0xC2, 4}, 4, {4, 4, 0xEE, 0xEE}, 2},
        {"a run without its value", {3, 0xC4}, 4, {3, 0xEE, 0xEE, 0xEE}, 1},
    };
    for (const Case& c : cases) {
        // The 0xEE filling shows which pixels were left unwritten when the data ends early.
        std::vector<uint8_t> out(c.pixels.size(), 0xEE);
        EXPECT_EQ(UnpackPcx(c.packed.data(), int32_t(c.packed.size()), out.data(), c.count), c.consumed)
            << c.what;
        EXPECT_EQ(out, c.pixels) << c.what;
    }
}

TEST(PcxWriter, EncodesRowsThatUnpackToThePicture) {
    PcxPicture pic;
    pic.width = 70; // a row longer than one run, and odd rows below
    pic.height = 3;
    pic.pixels.assign(70 * 3, 5);
    // Neither 255 nor 192 repeats here, yet 255 cannot be written bare: it would read back as a
    // run of 63.
    for (int x = 0; x < 70; ++x)
        pic.pixels[70 + x] = static_cast<uint8_t>(x % 2 ? 192 : 255);
    for (int x = 0; x < 70; ++x)
        pic.pixels[140 + x] = static_cast<uint8_t>(x < 35 ? 9 : x);
    for (int i = 0; i < 768; ++i)
        pic.palette[i] = static_cast<uint8_t>(i * 7);

    const std::vector<uint8_t> b = EncodePcx(pic);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 8);
    EXPECT_EQ(b[4] | b[5] << 8, 0);   // Xmin
    EXPECT_EQ(b[8] | b[9] << 8, 69);  // Xmax
    EXPECT_EQ(b[10] | b[11] << 8, 2); // Ymax
    EXPECT_EQ(b[65], 1);
    EXPECT_EQ(b[66] | b[67] << 8, 70); // bytes per line
    // Stops the test before the indexing from the end below if the output is too short.
    ASSERT_GT(b.size(), 896u);
    EXPECT_EQ(b[b.size() - 769], PcxPaletteMarker);
    EXPECT_TRUE(std::equal(pic.palette.begin(), pic.palette.end(), b.end() - 768));

    // What the game reads: member size - 896 bytes of packed data.
    const int32_t packed = int32_t(b.size()) - 896;
    std::vector<uint8_t> out(pic.pixels.size());
    // Taking off 896 leaves the palette marker byte counted in packed. The unpacker stops once all
    // 210 pixels are out, one byte before that end.
    EXPECT_EQ(UnpackPcx(b.data() + 128, packed, out.data(), int32_t(out.size())), packed - 1);
    EXPECT_EQ(out, pic.pixels);

    // Runs stay within a row, as other readers expect: each row unpacks alone.
    int32_t at = 128;
    for (int y = 0; y < 3; ++y) {
        std::vector<uint8_t> row(70);
        // A run crossing into the next row would be cut at 70 pixels and its rest lost, so the
        // next row would come out wrong.
        at += UnpackPcx(b.data() + at, int32_t(b.size()) - at, row.data(), 70);
        EXPECT_TRUE(std::equal(row.begin(), row.end(), pic.pixels.begin() + 70 * y)) << y;
    }
    EXPECT_THROW(EncodePcx({2, 2, {1, 2, 3}, {}}), std::invalid_argument);

    // The reader takes Xmax and Ymax as signed 16-bit numbers: the widest
    // picture it can read back is 32768 pixels, and nothing wider is written.
    const std::vector<uint8_t> widest = EncodePcx({32768, 1, std::vector<uint8_t>(32768, 1), {}});
    EXPECT_EQ(int16_t(widest[8] | widest[9] << 8) + 1, 32768);
    // Width 32769 needs an Xmax of 32768, which reads back as -32768.
    EXPECT_THROW(EncodePcx({32769, 1, std::vector<uint8_t>(32769, 1), {}}), std::invalid_argument);
    EXPECT_THROW(EncodePcx({1, 32769, std::vector<uint8_t>(32769, 1), {}}), std::invalid_argument);
}
