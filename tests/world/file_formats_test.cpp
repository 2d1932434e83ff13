#include "platform/io_error.h"
#include "world/map_file.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void ExpectReadBeyondEnd(auto&& fn) {
    try {
        fn();
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), ioerr::ReadBeyondEnd);
    }
}

void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

} // namespace

TEST(MapFile, RoundTripsWithAndWithoutOverLayer) {
    MapLayers m;
    m.cols = 3;
    m.rows = 2;
    m.base = {1, 2, 3, 4, 5, 65535};
    m.overlay = {0, 7, 0, 0, 9, 0};
    std::vector<uint8_t> bytes = EncodeMap(m);
    ASSERT_EQ(bytes.size(), 8u + 12 + 8 + 12);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "Mapp");
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[6], 2);
    MapLayers back = DecodeMap(bytes);
    EXPECT_EQ(back.cols, 3);
    EXPECT_EQ(back.rows, 2);
    EXPECT_EQ(back.base, m.base);
    EXPECT_EQ(back.overlay, m.overlay);
    EXPECT_TRUE(back.hasOverlay);

    // A file that ends right after the base layer has an all-zero over layer.
    m.hasOverlay = false;
    bytes = EncodeMap(m);
    ASSERT_EQ(bytes.size(), 8u + 12);
    back = DecodeMap(bytes);
    EXPECT_EQ(back.base, m.base);
    EXPECT_EQ(back.overlay, std::vector<uint16_t>(6, 0));
    EXPECT_FALSE(back.hasOverlay);
}

TEST(MapFile, WrongSignatureIsAnEmptyMap) {
    std::vector<uint8_t> bytes = {'M', 'A', 'P', 'P', 4, 0, 4, 0};
    MapLayers m = DecodeMap(bytes);
    EXPECT_EQ(m.cols, 0);
    EXPECT_EQ(m.rows, 0);
    EXPECT_TRUE(m.base.empty());
}

TEST(MapFile, ShortFilesAreReadBeyondEnd) {
    MapLayers m;
    m.cols = m.rows = 2;
    m.base = {1, 2, 3, 4};
    m.overlay = {5, 6, 7, 8};
    const std::vector<uint8_t> full = EncodeMap(m);
    // cut inside the signature, the size, the base layer, the gap and the over layer
    for (size_t len : {2u, 6u, 10u, 17u, 20u, 30u}) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + len);
        ExpectReadBeyondEnd([&] { DecodeMap(cut); });
    }
    // a huge size over a tiny file is refused before anything is allocated
    std::vector<uint8_t> lying = {'M', 'a', 'p', 'p', 0xff, 0xff, 0xff, 0xff, 1, 0};
    ExpectReadBeyondEnd([&] { DecodeMap(lying); });
}

TEST(MapFile, WriterRefusesLayersOfTheWrongSize) {
    MapLayers m;
    m.cols = 2;
    m.rows = 2;
    m.base = {1, 2, 3};
    m.overlay = {0, 0, 0, 0};
    EXPECT_THROW(EncodeMap(m), std::invalid_argument);
}

TEST(TileSetFile, RoundTripsRecords) {
    TileRecord a;
    a.number = 5;
    a.shape = 2;
    a.attr = 1;
    a.frames = {6, -7};
    a.over = 1;
    a.width = 2;
    a.height = 1;
    a.pixels = {0xf800, 0x07e0};
    TileRecord b;
    b.number = 2000;  // numbers outside the table are still records of the file
    std::vector<uint8_t> bytes = EncodeTileSet({a, b});
    ASSERT_EQ(bytes.size(), (4 + 1 + 1 + 4 + 4 + 1 + 4 + 4 + 4) + (4 + 1 + 1 + 4 + 1 + 4 + 4));
    std::vector<TileRecord> back = DecodeTileSet(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].number, 5);
    EXPECT_EQ(back[0].shape, 2);
    EXPECT_EQ(back[0].attr, 1);
    EXPECT_EQ(back[0].frames, a.frames);
    EXPECT_EQ(back[0].over, 1);
    EXPECT_EQ(back[0].width, 2);
    EXPECT_EQ(back[0].pixels, a.pixels);
    EXPECT_EQ(back[1].number, 2000);
    EXPECT_TRUE(back[1].pixels.empty());
}

TEST(TileSetFile, LyingCountsAreReadBeyondEnd) {
    TileRecord a;
    a.number = 1;
    a.frames = {3};
    a.width = a.height = 2;
    a.pixels = {1, 2, 3, 4};
    const std::vector<uint8_t> good = EncodeTileSet({a});
    const size_t framesAt = 6, sizeAt = 6 + 4 + 2 + 1;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        {"frame count", framesAt, 0x7fffffff},
        {"width", sizeAt, 0x7fffffff},
        {"height", sizeAt + 4, 0x40000000},
        {"width x height overflowing 32 bits", sizeAt, 0x10000},
        {"negative width", sizeAt, -2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        PutI32(bad, c.at, c.value);
        if (c.at == sizeAt && c.value == 0x10000) PutI32(bad, sizeAt + 4, 0x10000);
        SCOPED_TRACE(c.what);
        ExpectReadBeyondEnd([&] { DecodeTileSet(bad); });
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    ExpectReadBeyondEnd([&] { DecodeTileSet(cut); });
}

TEST(FileFormats, DamagedFilesGiveAResultOrAnIoError) {
    MapLayers m;
    m.cols = 5;
    m.rows = 4;
    m.base.assign(20, 3);
    m.overlay.assign(20, 1);
    TileRecord a;
    a.number = 7;
    a.frames = {1, 2, 3};
    a.width = a.height = 3;
    a.pixels.assign(9, 0x1234);
    const std::vector<uint8_t> map = EncodeMap(m), tiles = EncodeTileSet({a, a});
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = round % 2 ? map : tiles;
        const int hits = 1 + int(rng() % 4);
        for (int i = 0; i < hits; ++i) bytes[rng() % bytes.size()] = uint8_t(rng());
        if (rng() % 3 == 0) bytes.resize(rng() % (bytes.size() + 1));
        try {
            if (round % 2) {
                MapLayers back = DecodeMap(bytes);
                EXPECT_EQ(back.base.size(), size_t(back.cols) * back.rows);
            } else {
                for (const TileRecord& r : DecodeTileSet(bytes))
                    EXPECT_EQ(r.pixels.size(), size_t(r.width) * size_t(r.height));
            }
        } catch (const IoError&) {
            // a damaged file may be refused, never read past its end
        }
    }
}
