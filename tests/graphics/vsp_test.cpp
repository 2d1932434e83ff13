#include "archive/stuff_writer.h"
#include "graphics/dib.h"
#include "graphics/draw.h"
#include "graphics/sprite_fixture.h"
#include "graphics/vsp.h"
#include "graphics/vsp_writer.h"
#include "platform/io_error.h"
#include "shell/globals.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <array>

namespace {

VspFrame Frame(int32_t w, int32_t h, uint16_t seed) {
    VspFrame f{w, h, {}};
    for (int32_t i = 0; i < w * h; ++i)
        f.pixels.push_back(static_cast<uint16_t>(seed + i * 2477));
    return f;
}

Picture PictureOf(const VspFrame& f) {
    Picture p(f.height, std::vector<uint16_t>(f.width));
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x)
            p[y][x] = f.pixels[y * f.width + x];
    return p;
}

// An archive holding the given members, written into the folder.
std::unique_ptr<tStuff> Archive(const ScratchDir& dir, const std::vector<StuffMember>& members) {
    WriteStuff(dir / "graphics.stuff", members);
    return tStuff::Open(dir / "graphics.stuff");
}

using Loader = int32_t (*)(tStuff&, std::span<TSprite>, int32_t, const std::string&, bool);
const std::pair<const char*, Loader> Loaders[] = {{"direct", LoadVspDirect}, {"converted", LoadVspConverted}};

// Sets UseSoftwareFix for one test and puts it back.
struct SoftwareFix {
    bool saved = UseSoftwareFix;
    explicit SoftwareFix(bool on) { UseSoftwareFix = on; }
    ~SoftwareFix() { UseSoftwareFix = saved; }
};

} // namespace

TEST(Vsp, DirectAndConvertedGiveTheStoredPixels) {
    ScratchDir dir;
    // Odd widths (5 is less than a bitmap row of 8), full-intensity and zero pixels.
    VspFrame edge{5, 2, {0xFFFF, 0, 0xF800, 0x07E0, 0x001F, 1, 0x0821, 0x8410, 0x7BEF, 0xFFFE}};
    const std::vector<VspFrame> frames{Frame(3, 4, 1), edge, Frame(9, 1, 77), Frame(1, 1, 0xFFFF)};
    auto stuff = Archive(dir, {{"other", {1, 2, 3}}, {"set.vsp", EncodeVsp(frames)}});
    ASSERT_TRUE(stuff);
    for (auto [name, load] : Loaders) {
        std::array<TSprite, 6> out;
        ASSERT_EQ(load(*stuff, out, 5, "SET.VSP", true), 4) << name;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(out[i].Width, frames[i].width);
            EXPECT_EQ(PixelsOf(out[i]), PictureOf(frames[i])) << name << " frame " << i;
            EXPECT_EQ(out[i].FileName, dir / "graphics.stuff");
        }
        EXPECT_TRUE(out[4].Empty() && out[5].Empty());
    }
}

TEST(Vsp, FramesRememberWhereTheyCameFrom) {
    ScratchDir dir;
    auto stuff = Archive(dir, {{"a", {9, 9}}, {"set.vsp", EncodeVsp({Frame(2, 2, 5), Frame(3, 1, 6)})}});
    ASSERT_TRUE(stuff && stuff->FindMember("set.vsp"));
    const int32_t member = stuff->MemberOffset();
    std::array<TSprite, 2> direct, converted;
    LoadVspDirect(*stuff, direct, 1, "set.vsp", false);
    LoadVspConverted(*stuff, converted, 1, "set.vsp", false);
    // Direct frames point at their first pixel, converted ones at their header.
    EXPECT_EQ(direct[0].Kind, SpriteRawFrame);
    EXPECT_EQ(direct[0].FilePos, member + 4 + 8);
    EXPECT_EQ(direct[1].FilePos, member + 4 + 16 + 8); // a 2 x 2 frame takes 16 bytes
    EXPECT_EQ(converted[0].Kind, SpriteConvertedFrame);
    EXPECT_EQ(converted[0].FilePos, member + 4);
    EXPECT_EQ(converted[1].FilePos, member + 4 + 16);
}

TEST(Vsp, RefillsLostFramesOfBothKinds) {
    ScratchDir dir;
    const VspFrame f = Frame(5, 3, 321);
    auto stuff = Archive(dir, {{"x.vsp", EncodeVsp({Frame(2, 2, 1), f})}});
    for (auto [name, load] : Loaders) {
        std::array<TSprite, 2> out;
        ASSERT_EQ(load(*stuff, out, 1, "x.vsp", true), 2);
        out[1].Surface->MarkLost();
        RestoreSprite(out[1]);
        EXPECT_EQ(PixelsOf(out[1]), PictureOf(f)) << name;
        // And through a copy that finds its sprite lost.
        out[1].Surface->MarkLost();
        const TSprite target = Filled(5, 3, 0);
        DrawSprite(target, 0, 0, out[1], false, KeyNone);
        EXPECT_EQ(PixelsOf(target), PictureOf(f)) << name;
    }
}

TEST(Vsp, CountsAndEmptyRecords) {
    ScratchDir dir;
    std::vector<VspFrame> twenty, ten;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(Frame(2, 1, uint16_t(i)));
    for (int i = 0; i < 10; ++i)
        ten.push_back(Frame(1, 2, uint16_t(i)));
    std::vector<uint8_t> badSignature = EncodeVsp(ten);
    badSignature[3] = 8;
    auto stuff = Archive(dir, {{"twenty.vsp", EncodeVsp(twenty)},
                               {"ten.vsp", EncodeVsp(ten)},
                               {"none.vsp", EncodeVsp({})},
                               {"bad.vsp", badSignature},
                               {"short.vsp", {0x56, 0x53}},
                               {"zero.vsp", EncodeVsp({Frame(2, 2, 1), Frame(0, 5, 0), Frame(1, 1, 4)})}});
    struct Case {
        const char* name;
        int32_t lastIndex;
        int32_t loaded;
    } cases[] = {{"twenty.vsp", 15, 16}, {"ten.vsp", 15, 10},    {"none.vsp", 15, 0}, {"bad.vsp", 15, 0},
                 {"short.vsp", 15, 0},   {"missing.vsp", 15, 0}, {"zero.vsp", 15, 3}, {"ten.vsp", -1, 0}};
    for (auto [loader, load] : Loaders) {
        for (const Case& c : cases) {
            std::array<TSprite, 16> out;
            for (TSprite& s : out)
                s = Filled(1, 1, 3); // whatever was there goes
            EXPECT_EQ(load(*stuff, out, c.lastIndex, c.name, true), c.loaded) << loader << " " << c.name;
            for (int32_t i = 0; i <= c.lastIndex; ++i) {
                const bool filled = i < c.loaded && !(std::string(c.name) == "zero.vsp" && i == 1);
                EXPECT_EQ(!out[i].Empty(), filled) << loader << " " << c.name << " " << i;
            }
        }
        // An array shorter than LastIndex says is never overrun.
        std::array<TSprite, 4> small;
        EXPECT_EQ(load(*stuff, small, 15, "twenty.vsp", true), 4) << loader;
    }
}

TEST(Vsp, FramesLargerThanTheirMemberOrTheFile) {
    ScratchDir dir;
    auto withTail = [](std::vector<uint8_t> tail) {
        std::vector<uint8_t> b = EncodeVsp({Frame(2, 2, 1), Frame(3, 3, 2)});
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    const std::vector<uint8_t> claimsTooMuch = withTail({2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6}); // 6 of 8
    auto stuff = Archive(dir, {{"a.vsp", claimsTooMuch},
                               {"b.vsp", withTail({0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0})},
                               {"c.vsp", withTail({0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF})},
                               {"d.vsp", withTail({1, 0, 0, 0})},
                               {"after", std::vector<uint8_t>(300000, 0)}}); // bytes the file does hold
    // A member that claims more than the file holds, with a frame to match:
    // its pixels cannot be read, and no surface is made for them.
    std::vector<uint8_t> lying = BuildStuff({{"big.vsp", withTail({0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0})}});
    for (int i = 0; i < 4; ++i)
        lying[12 + 32 + i] = i < 3 ? 0xF0 : 0x7F;
    platform::WriteWholeFile(dir / "lying.stuff", lying.data(), lying.size());
    auto liar = tStuff::Open(dir / "lying.stuff");
    for (auto [loader, load] : Loaders) {
        std::array<TSprite, 8> frames;
        EXPECT_THROW(load(*liar, frames, 7, "big.vsp", true), IoError) << loader;
        EXPECT_TRUE(frames[2].Empty()) << loader;
        // A member shorter than its frames claim (pixels or a header cut
        // short) is a damaged set, even with other members' bytes after it:
        // they are never read as its pixels.
        for (const char* name : {"a.vsp", "b.vsp", "d.vsp"}) {
            std::array<TSprite, 8> out;
            EXPECT_THROW(load(*stuff, out, 7, name, true), IoError) << loader << " " << name;
            EXPECT_TRUE(out[2].Empty()) << loader << " " << name;
        }
        // A negative size cannot be made a picture: the set ends before it.
        std::array<TSprite, 8> out;
        EXPECT_EQ(load(*stuff, out, 7, "c.vsp", true), 2) << loader;
        EXPECT_TRUE(out[2].Empty()) << loader;
    }
}

TEST(Vsp, RawFramesFromMemoryTakeEitherPath) {
    ScratchDir dir;
    // A file with some bytes before the frame, as a tile set has its record fields.
    std::vector<uint8_t> file{1, 2, 3};
    const std::vector<uint8_t> vsp = EncodeVsp({Frame(5, 2, 99)});
    file.insert(file.end(), vsp.begin() + 4, vsp.end());
    file.push_back(0xAA);
    platform::WriteWholeFile(dir / "t.Tiles", file.data(), file.size());
    for (bool fix : {false, true}) {
        SoftwareFix setting(fix);
        tmemfile mem(file);
        mem.MemSeek(3);
        TSprite s;
        LoadRawFrame(mem, s, dir / "t.Tiles", false);
        EXPECT_EQ(mem.Position, int32_t(file.size()) - 1);
        EXPECT_EQ(PixelsOf(s), PictureOf(Frame(5, 2, 99)));
        EXPECT_EQ(s.Kind, fix ? SpriteConvertedFrame : SpriteRawFrame);
        EXPECT_EQ(s.FilePos, fix ? 3 : 11);
        s.Surface->MarkLost();
        RestoreSprite(s);
        EXPECT_EQ(PixelsOf(s), PictureOf(Frame(5, 2, 99))) << fix;

        tmemfile cut(file.data(), 20);
        cut.MemSeek(3);
        TSprite t;
        EXPECT_THROW(LoadRawFrame(cut, t, "t.Tiles", false), IoError);
        EXPECT_EQ(cut.Position, 3);
    }
}

TEST(Dib, RowsAreRoundedUpToEightPixels) {
    TDib dib;
    const std::vector<uint8_t> frame = [] {
        std::vector<uint8_t> b = EncodeVsp({{5, 1, {0xFFFF, 0xF800, 0x07E0, 0x001F, 0}}});
        return std::vector<uint8_t>(b.begin() + 4, b.end());
    }();
    tmemfile mem(frame);
    DibFromRaw16(mem, dib);
    EXPECT_EQ(dib.RowPixels, 8);
    EXPECT_EQ(dib.Rows, 1);
    EXPECT_EQ(dib.Bits.size(), 24u);
    // Blue, green, red; the low bits stay 0.
    EXPECT_EQ(std::vector<uint8_t>(dib.Bits.begin(), dib.Bits.begin() + 15),
              (std::vector<uint8_t>{248, 252, 248, 0, 0, 248, 0, 252, 0, 248, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(mem.MemEof());

    // Drawn at an offset, the bitmap is cut at the surface's edges.
    const TSprite target = Filled(4, 2, 7);
    DrawDib(*target.Surface, 1, 1, dib);
    EXPECT_EQ(PixelsOf(target), (Picture{{7, 7, 7, 7}, {7, 0xFFFF, 0xF800, 0x07E0}}));
    FreeDib(dib);
    EXPECT_TRUE(dib.Bits.empty());
}
