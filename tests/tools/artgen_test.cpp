// The art generator: recipes to exact pixels, tile table rows to tile set
// records, fonts to glyph frames, and messages that say where a recipe is
// wrong.
#include "artgen/expr.h"
#include "artgen/library.h"
#include "artgen/outputs.h"
#include "artgen/raster.h"
#include "artgen/tile_table.h"

#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace artgen;

namespace {

// Four colours: k (near-black), r, g, b; "rgb" is a ramp dark to light.
const char* kPalette = "k 080408\nr ff0000\ng 00ff00\nb 0000ff\nramp k r g b\n";

Library MakeLibrary(const std::string& recipe, const std::string& file = "test.art") {
    Library lib;
    lib.palette.Parse(kPalette, "palette.txt");
    lib.Load(recipe, file);
    return lib;
}

// The canvas as rows of palette names' first letters, "." for clear.
std::vector<std::string> Rows(const Canvas& c, const Palette& p) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.h; ++y) {
        std::string r;
        for (int x = 0; x < c.w; ++x) r += c.At(x, y) == Clear ? '.' : p.Name(c.At(x, y))[0];
        rows.push_back(r);
    }
    return rows;
}

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ArtError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(Artgen, RecipeDrawsExactPixels) {
    Library lib = MakeLibrary(R"(
material m k r g b
picture p 6 5 frames 2
  fill b
  rect 1 1 3 2 r
  pixel {5 - f} 4 g      # moves one pixel left in frame 1
  line 0 4 2 4 k
end
picture s 6 6
  shape m
    rect 1 1 4 4 clear
  end
end
)");
    EXPECT_EQ(Rows(lib.Picture("p", 0, {}), lib.palette),
              (std::vector<std::string>{"bbbbbb", "brrrbb", "brrrbb", "bbbbbb", "kkkbbg"}));
    EXPECT_EQ(Rows(lib.Picture("p", 1, {}), lib.palette).back(), "kkkbgb");
    // A bevelled shape: lit on its upper left, dark on its lower right, and
    // ringed by its outline (without the corners).
    EXPECT_EQ(Rows(lib.Picture("s", 0, {}), lib.palette),
              (std::vector<std::string>{".kkkk.", "kbbbbk", "kbggrk", "kbggrk", "kbrrrk", ".kkkk."}));
}

TEST(Artgen, VspFramesCarryThe565ColoursAndKeepClearAsZero) {
    Library lib = MakeLibrary("picture p 2 1\n  pixel 0 0 r\nend\nvsp one p\n");
    std::vector<Produced> out = ProduceOutput(lib, lib.outputs.at(0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].file, "one.vsp");
    const std::vector<uint8_t> expected = {0x56, 0x53, 0x50, 0x10, 2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0xF8, 0x00, 0x00};
    EXPECT_EQ(out[0].bytes, expected);
}

TEST(Artgen, LimbsBendTheirElbowToTheChosenSide) {
    // Shoulder (5, 0), hand (5, 8), two parts of 5: the elbow lies 3 to the
    // side and 4 down, on the left for bend=1 and on the right for bend=-1.
    Library lib = MakeLibrary(R"(
picture p 11 10 frames 2
  limb 5 0 5 8 5 5 r g width=1 bend={1 - 2 * f}
end
picture straight 12 3
  limb 0 1 11 1 3 3 r g width=1
end
)");
    std::vector<std::string> left = Rows(lib.Picture("p", 0, {}), lib.palette);
    std::vector<std::string> right = Rows(lib.Picture("p", 1, {}), lib.palette);
    EXPECT_EQ(left[0][5], 'r');
    EXPECT_EQ(left[4][2], 'g');   // the elbow, where the lower part starts
    EXPECT_EQ(left[8][5], 'g');
    EXPECT_EQ(left[4][5], '.');   // nothing on the straight line between
    EXPECT_EQ(right[4][8], 'g');
    EXPECT_EQ(right[4][2], '.');
    // Too short to reach: the limb stretches along the line, half and half.
    EXPECT_EQ(Rows(lib.Picture("straight", 0, {}), lib.palette)[1], "rrrrrrgggggg");
    EXPECT_NE(ErrorOf([&] { MakeLibrary("picture q 2 2\n  limb 0 0 1 1 0 2 r g\nend\n").Picture("q", 0, {}); })
                  .find("must be above 0"),
              std::string::npos);
}

TEST(Artgen, PreviewsShowPicturesWithoutMakingAGameFile) {
    Library lib = MakeLibrary("picture p 1 1 frames 3\n  pixel 0 0 r\nend\npreview look p p:1\n");
    std::vector<Produced> out = ProduceOutput(lib, lib.outputs.at(0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].file, "look");
    EXPECT_TRUE(out[0].bytes.empty());
    ASSERT_EQ(out[0].frames.size(), 4u);  // all three frames, then frame 1 again
    EXPECT_EQ(out[0].frames[3], out[0].frames[1]);
    Library bad = MakeLibrary("picture p 1 1\nend\npreview ../look p\n");
    EXPECT_NE(ErrorOf([&] { ProduceOutput(bad, bad.outputs.at(0)); }).find("is not a plain file name"), std::string::npos);
}

TEST(Artgen, GlyphsKeepASpareColumnAndRow) {
    Library lib = MakeLibrary(R"(
textstyle t g outline=k
font f
  rows 2
  space 3
  glyph A
    #.
    ##
  end
end
vspfont letters f t leading=1
)");
    // Ink 2 x 2, a ring of 1, then the spare column and row the stretching
    // copy drops, then the leading.
    Canvas a = lib.RenderGlyph(lib.fonts.at("f"), 'A', lib.styles.at("t"), 1);
    EXPECT_EQ(Rows(a, lib.palette), (std::vector<std::string>{".k...", "kgk..", "kggk.", ".kk..", ".....", "....."}));
    EXPECT_EQ(lib.RenderGlyph(lib.fonts.at("f"), ' ', lib.styles.at("t"), 1).w, 3 + 2 + 1);
    // A font without every printable character is refused as a frame set.
    EXPECT_NE(ErrorOf([&] { ProduceOutput(lib, lib.outputs.at(0)); }).find("has no glyph for \"!\""), std::string::npos);
}

TEST(Artgen, TileRowsBecomeTileSetRecords) {
    Library lib = MakeLibrary(R"(
picture water 2 1 frames 3
  fill b
  pixel f 0 g
end
picture roof 1 1
  pixel 0 0 r
end
picture leaf 1 2
  pixel 0 0 g
end
)");
    TileTable t = ParseTileTable("# a comment\n400 water water 0 2 - 508 509\n128 roof roof 1 0 over\n98 leaf leaf 1 0 over\n",
                                 "set.table", "set");
    std::vector<TileRecord> recs = BuildTileRecords(t, lib);
    ASSERT_EQ(recs.size(), 5u);  // sorted by number: 98, 128, 400, 508, 509
    EXPECT_EQ(recs[2].number, 400);
    EXPECT_EQ(recs[2].shape, 0);
    EXPECT_EQ(recs[2].attr, 2);
    EXPECT_EQ(recs[2].frames, (std::vector<int16_t>{508, 509}));
    EXPECT_EQ(recs[2].width, 2);
    EXPECT_EQ(recs[2].pixels, (std::vector<uint16_t>{0x07E0, 0x001F}));
    EXPECT_EQ(recs[4].number, 509);
    EXPECT_TRUE(recs[4].frames.empty());
    EXPECT_EQ(recs[4].pixels, (std::vector<uint16_t>{0x001F, 0x001F}));  // frame 2 lit past the picture
    EXPECT_EQ(recs[1].over, 1);
    EXPECT_EQ(recs[0].pixels, (std::vector<uint16_t>{0x07E0, 0}));  // clear is 0 in an over tile
    // The records survive the trip through the tile set file.
    std::vector<TileRecord> back = DecodeTileSet(EncodeTileSet(recs));
    ASSERT_EQ(back.size(), recs.size());
    EXPECT_EQ(back[2].frames, recs[2].frames);
    EXPECT_EQ(back[2].pixels, recs[2].pixels);
}

TEST(Artgen, MistakesAreReportedWithFileAndLine) {
    struct Case {
        const char* recipe;
        const char* expected;
    } cases[] = {
        {"picture p 2 2\n  fill r\n  splat 1 1 r\nend\n", "bad.art:3: unknown command \"splat\""},
        {"picture p 2 2\n  rect 0 0 2 2 purple\nend\n", "bad.art:2: unknown colour \"purple\""},
        {"picture p 2 2\n  rect 0 0 {2 + } 2 r\nend\n", "bad.art:2: bad expression"},
        {"picture p 2 2\n  repeat i 0 3\n    pixel i i r\nend\n", "bad.art:1: \"picture\" is never closed"},
        {"picture p 2 2\n  use p 0 0\nend\n", "bad.art:2: picture \"p\" uses itself"},
        {"\n\nwidget x\n", "bad.art:3: unknown top-level command \"widget\""},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf([&] {
            Library lib = MakeLibrary(c.recipe, "bad.art");
            lib.Picture("p", 0, {});
        });
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.recipe << " gave: " << error;
    }
    Library lib = MakeLibrary("picture hole 1 1\nend\n");
    struct TableCase {
        const char* row;
        const char* expected;
    } rows[] = {
        {"\n5 a hole 29 0 -\n", "set.table:2: the shape is a number from 0 to 28"},
        {"5 a hole 1 0 -\n6 a hole 1 0 -\n", "set.table:2: the name \"a\" is used twice"},
        {"700 a hole 1 0 -\n", "set.table:1: only tiles 1 to 665 can have a picture"},
        {"5 a hole 1 0 -\n", "set.table:1: tile 5 has clear pixels"},
    };
    for (const TableCase& r : rows) {
        std::string error = ErrorOf([&] { BuildTileRecords(ParseTileTable(r.row, "set.table", "set"), lib); });
        EXPECT_EQ(error.rfind(r.expected, 0), 0u) << r.row << " gave: " << error;
    }
}

TEST(Artgen, RegionEdgesMeetTheirNeighbours) {
    // The boundary of an edge must reach the cell's sides where the next
    // cell's boundary starts, or joined tiles show steps.
    auto boundaryRow = [](const std::vector<uint8_t>& m, int x) {
        for (int y = 0; y < 32; ++y)
            if (m[static_cast<size_t>(y) * 32 + x]) return y;
        return -1;
    };
    std::string error;
    std::vector<uint8_t> n = RegionMask(32, 32, "n", 16, 3, 8, 0, error);
    std::vector<uint8_t> nw = RegionMask(32, 32, "nw", 16, 3, 8, 0, error);
    std::vector<uint8_t> ine = RegionMask(32, 32, "ine", 16, 3, 8, 0, error);
    ASSERT_TRUE(error.empty());
    EXPECT_LE(std::abs(boundaryRow(n, 0) - boundaryRow(n, 31)), 1);   // n beside n
    EXPECT_LE(std::abs(boundaryRow(nw, 31) - boundaryRow(n, 0)), 1);  // nw beside n
    EXPECT_EQ(boundaryRow(n, 0), 16);
    // An inner corner's quarter of outside meets the edges at the margin.
    EXPECT_EQ(boundaryRow(ine, 31), 16);
    EXPECT_TRUE(RegionMask(32, 32, "nq", 16, 0, 0, 0, error).empty());
    EXPECT_NE(error.find("unknown region"), std::string::npos);
}

TEST(Artgen, Expressions) {
    Vars v{{"f", 2}, {"n", 4}};
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9}, {"-f + n", 2}, {"7 % 3", 1}, {"-1 % 4", 3},
                 {"f == 2 && n > 3", 1}, {"clamp(f * 10, 0, 15)", 15}, {"round(cos(180))", -1}, {"ease(2)", 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Evaluate(c.text, v), c.value) << c.text;
    for (const char* bad : {"1 +", "g + 1", "1 / 0", "max(1)", "(1"}) EXPECT_THROW(Evaluate(bad, v), std::runtime_error) << bad;
}
