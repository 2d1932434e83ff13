/*
 * Writes small tile sets into a scratch directory, loads them and checks what arrives in the
 * global TileTable. EncodeTileSet turns hand-made records into file bytes, LoadTiles reads them
 * back, and the tests look at the table entries, their pictures and the errors raised. The table
 * and UseSoftwareFix outlive a single test, so the fixture resets both after each one.
 */
#include "graphics/display.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "shell/globals.h"
#include "support/scratch_dir.h"
#include "world/tile_set_file.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

namespace {

// Pixel (x, y) holds colour + y * w + x, so a shifted or wrongly strided picture shows up. For
// Solid(3, 2, 2, 100) the pixel at (1, 1) is 100 + 2 + 1 = 103.
TileRecord Solid(int32_t number, int32_t w, int32_t h, uint16_t colour) {
    TileRecord r;
    r.number = number;
    r.width = w;
    r.height = h;
    r.pixels.assign(size_t(w) * h, colour);
    for (int32_t i = 0; i < w * h; ++i) r.pixels[i] = uint16_t(colour + i);  // every pixel its own value
    return r;
}

uint16_t Pixel(const TSprite& s, int x, int y) { return s.Surface->Row(y)[x]; }

struct Tiles : ::testing::Test {
    // Must stay ahead of file, whose initialiser uses it: members are set up in the order they are
    // declared.
    ScratchDir dir;
    std::string file = dir / "test.Tiles";
    void TearDown() override {
        ClearTiles();
        UseSoftwareFix = false;
    }
};

} // namespace

TEST_F(Tiles, RecordsGoWhereTheirNumberSays) {
    TileRecord a = Solid(3, 2, 2, 100);
    a.shape = 4;
    a.attr = 2;
    a.over = 1;
    a.frames = {4, 5};
    TileRecord far = Solid(700, 1, 1, 7);  // shape kept, no picture
    far.shape = 9;
    TileRecord skipped = Solid(2000, 3, 3, 9);
    skipped.shape = 5;
    TileRecord longAnim = Solid(10, 1, 1, 50);
    for (int i = 0; i < 25; ++i) longAnim.frames.push_back(int16_t(100 + i));
    TileRecord last = Solid(665, 1, 1, 60);
    const std::vector<uint8_t> bytes = EncodeTileSet({a, far, skipped, longAnim, last});
    platform::WriteWholeFile(file, bytes.data(), bytes.size());

    LoadTiles(file);
    const TTileInfo& t3 = TileTable[3];
    EXPECT_EQ(t3.shape, 4);
    EXPECT_EQ(t3.attr, 2);
    EXPECT_EQ(t3.over, 1);
    EXPECT_EQ(t3.frames, 2);
    EXPECT_EQ(t3.self, 3);
    EXPECT_EQ(t3.framelist[0], 4);
    EXPECT_EQ(t3.framelist[1], 5);
    ASSERT_EQ(t3.loaded, 1);
    EXPECT_EQ(t3.image.Width, 2);
    EXPECT_EQ(Pixel(t3.image, 0, 0), 100);
    EXPECT_EQ(Pixel(t3.image, 1, 1), 103);

    EXPECT_EQ(TileTable[700].shape, 9);
    // The file does hold a pixel for 700, yet no picture is kept, while 665 below gets one: the
    // table has entries beyond the last number that may have a picture.
    EXPECT_EQ(TileTable[700].loaded, 0);
    EXPECT_TRUE(TileTable[700].image.Empty());
    // No other record has shape 5, so meeting it anywhere would mean that record 2000 had landed
    // on some entry.
    for (const TTileInfo& t : TileTable) EXPECT_NE(t.shape, 5);  // record 2000 was skipped whole

    // 25 frames were written and the list is cut at MaxTileFrames; slot 19 holds 100 + 19 = 119.
    EXPECT_EQ(TileTable[10].frames, MaxTileFrames);
    EXPECT_EQ(TileTable[10].framelist[19], 119);
    EXPECT_EQ(Pixel(TileTable[10].image, 0, 0), 50);  // the record after the long list read right
    EXPECT_EQ(Pixel(TileTable[665].image, 0, 0), 60);

    ClearTiles();
    EXPECT_EQ(TileTable[3].loaded, 0);
    EXPECT_EQ(TileTable[3].shape, 0);
    EXPECT_TRUE(TileTable[3].image.Empty());
    EXPECT_EQ(TileTable[700].shape, 0);
}

TEST_F(Tiles, LostPicturesAreRefilledFromTheFileByEitherPath) {
    // a second record first so that the picture does not sit at the file's start
    TileRecord pad = Solid(1, 3, 1, 1);
    pad.frames = {2};
    const std::vector<uint8_t> bytes = EncodeTileSet({pad, Solid(2, 5, 3, 0x1000)});
    platform::WriteWholeFile(file, bytes.data(), bytes.size());
    for (bool converted : {false, true}) {
        SCOPED_TRACE(converted ? "converted" : "direct");
        UseSoftwareFix = converted;
        LoadTiles(file);
        const TSprite& img = TileTable[2].image;
        EXPECT_EQ(img.Kind, converted ? SpriteConvertedFrame : SpriteRawFrame);
        EXPECT_EQ(img.FileName, file);
        std::vector<uint16_t> before;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) before.push_back(Pixel(img, x, y));
        EXPECT_EQ(before.front(), 0x1000);
        EXPECT_EQ(before.back(), 0x1000 + 14);
        // The comparison below covers the whole 5 x 3 picture. Its 15 values all differ, so pixels
        // taken from the wrong place in the file would not match.
        img.Surface->MarkLost();
        RestoreSprite(img);
        std::vector<uint16_t> after;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) after.push_back(Pixel(img, x, y));
        EXPECT_EQ(after, before);
        ClearTiles();
    }
}

TEST_F(Tiles, BrokenFilesRaiseErrors) {
    EXPECT_THROW(LoadTiles(dir / "missing.Tiles"), IoError);
    // Not a tile: the level would show nothing and block everywhere.
    platform::WriteWholeFile(file, "", 0);
    try {
        LoadTiles(file);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.what(), file + ": the tile set is empty");
    }
    // The damage is done after encoding: the 16 pixels of the 4 x 4 tile are still there, but the
    // header now asks for more.
    std::vector<uint8_t> bytes = EncodeTileSet({Solid(1, 4, 4, 1)});
    bytes[15] = 0xff;  // the height claims far more than the file holds
    bytes[16] = 0xff;
    platform::WriteWholeFile(file, bytes.data(), bytes.size());
    try {
        LoadTiles(file);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.Message(), ioerr::ReadBeyondEnd);
        EXPECT_EQ(e.Place(), file);
    }
}
