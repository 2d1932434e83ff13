/*
 * Reads a tile table's text into rows and turns those rows, with pictures taken from a library,
 * into the records of a tile set file. Parsing settles what the text alone can show: number
 * ranges, duplicates and the form of the columns. Building comes second and compares the rows with
 * the pictures, because frame counts and clear pixels are not known before. A row keeps its place
 * in the text, so a complaint made while building still points at the table line. A failed check
 * throws ArtError, so the first bad row ends the work.
 */
#include "tile_table.h"

#include "recipe.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace artgen {

namespace {

// strtol stops at the first character it cannot use, so the end pointer must have reached the
// terminator: "12" passes, "12x" fails. A sign is accepted, which is why callers test the range
// themselves. On failure out keeps its old value.
bool WholeNumber(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

TileTable ParseTileTable(std::string_view text, const std::string& fileName, const std::string& setName) {
    TileTable t;
    t.name = setName;
    std::istringstream in{std::string(text)};
    std::string line;
    Where where{fileName, 0};
    std::map<int, Where> numbers;
    std::set<std::string> names;
    // Row numbers and animation frame numbers share one pool. A row 10 with frame tiles 11 and 12
    // claims all three, so a later row 11 is refused, and so is a frame tile repeated within its
    // own row.
    auto claim = [&](int number) {
        if (number < 0 || number > 1023) throw ArtError(where, "tile numbers run from 0 to 1023, not " + std::to_string(number));
        if (auto it = numbers.find(number); it != numbers.end())
            throw ArtError(where, "tile " + std::to_string(number) + " is already given at line " + std::to_string(it->second.line));
        numbers[number] = where;
    };
    while (std::getline(in, line)) {
        // Counted before the line is looked at, so blank lines count too and messages give the
        // true line number.
        ++where.line;
        std::vector<Token> w = Tokenize(line, where);
        if (w.empty()) continue;
        if (w.size() < 6) throw ArtError(where, "a row is: NUMBER NAME PICTURE SHAPE ATTR OVER [FRAME-TILE ...]");
        TileRow r;
        r.where = where;
        if (!WholeNumber(w[0].text, r.number)) throw ArtError(where, "\"" + w[0].text + "\" is not a tile number");
        claim(r.number);
        r.name = w[1].text;
        if (!names.insert(r.name).second) throw ArtError(where, "the name \"" + r.name + "\" is used twice");
        auto [pic, frame] = SplitFrameRef(w[2].text);
        r.picture = pic;
        if (!frame.empty()) {
            if (!WholeNumber(frame, r.firstFrame) || r.firstFrame < 0) throw ArtError(where, "\"" + frame + "\" is not a frame number");
            // Set even for ":0". It tells BuildTileRecords that leaving out the picture's other
            // frames is intended.
            r.explicitFrame = true;
        }
        if (!WholeNumber(w[3].text, r.shape) || r.shape < 0 || r.shape > 28)
            throw ArtError(where, "the shape is a number from 0 to 28, not \"" + w[3].text + "\"");
        if (!WholeNumber(w[4].text, r.attr) || r.attr < 0 || r.attr > 255)
            throw ArtError(where, "attr is a number from 0 to 255, not \"" + w[4].text + "\"");
        if (w[5].text == "over") r.over = true;
        else if (w[5].text != "-") throw ArtError(where, "the over column is \"over\" or \"-\", not \"" + w[5].text + "\"");
        for (size_t i = 6; i < w.size(); ++i) {
            int n;
            if (!WholeNumber(w[i].text, n)) throw ArtError(where, "\"" + w[i].text + "\" is not a tile number");
            claim(n);
            r.frameTiles.push_back(n);
        }
        if (r.frameTiles.size() > 20) throw ArtError(where, "a tile can have at most 20 animation frames");
        // Rows without a picture may use the whole range from 0 to 1023. The frame tiles checked
        // below are held to 1 to 665 in either case.
        if (r.picture != "-" && (r.number < 1 || r.number > 665))
            throw ArtError(where, "only tiles 1 to 665 can have a picture");
        for (int n : r.frameTiles)
            if (n < 1 || n > 665) throw ArtError(where, "animation frame tile " + std::to_string(n) + " cannot have a picture (only 1 to 665)");
        t.rows.push_back(std::move(r));
    }
    return t;
}

namespace {

// A clear pixel becomes 0, which shows as black, so BuildTileRecords refuses clear pixels in tiles
// that are not marked "over" before it calls this.
std::vector<uint16_t> ToPixels(const Canvas& c, const Palette& p) {
    std::vector<uint16_t> out(c.px.size());
    for (size_t i = 0; i < c.px.size(); ++i) out[i] = c.px[i] == Clear ? 0 : To565(p.Colour(c.px[i]));
    return out;
}

} // namespace

std::vector<TileRecord> BuildTileRecords(const TileTable& table, Library& lib) {
    std::vector<TileRecord> out;
    for (const TileRow& r : table.rows) {
        int frames = 1;
        if (r.picture != "-") {
            const PictureDef& d = lib.FindPicture(r.picture, r.where);
            frames = d.frames;
            // The row's own tile uses firstFrame and each frame tile the next one up. With
            // "name:2" and one frame tile, frames 2 and 3 are used, so the picture needs at least
            // 4.
            int needed = r.firstFrame + 1 + static_cast<int>(r.frameTiles.size());
            if (needed > frames)
                throw ArtError(r.where, "picture \"" + r.picture + "\" has " + std::to_string(frames) + " frames, too few for this row");
            // A plain picture name must use up every frame. A picture of 4 frames with two frame
            // tiles listed gives needed = 3 and is refused, while "name:0" with the same list
            // passes.
            if (!r.explicitFrame && needed != frames)
                throw ArtError(r.where, "picture \"" + r.picture + "\" has " + std::to_string(frames) + " frames: list " +
                                            std::to_string(frames - 1) + " animation tiles, or name one frame as \"" + r.picture + ":0\"");
        }
        // k = 0 is the row's own tile; k = 1 and up are its frame tiles, so the tile for k comes
        // from frameTiles[k - 1] and its image from frame firstFrame + k.
        for (size_t k = 0; k <= r.frameTiles.size(); ++k) {
            TileRecord rec;
            rec.number = k == 0 ? r.number : r.frameTiles[k - 1];
            rec.shape = static_cast<uint8_t>(r.shape);
            rec.attr = static_cast<uint8_t>(r.attr);
            rec.over = r.over ? 1 : 0;
            // The list of animation tiles goes into the record of the row's own tile; its frame
            // tiles get none.
            if (k == 0)
                for (int n : r.frameTiles) rec.frames.push_back(static_cast<int16_t>(n));
            if (r.picture != "-") {
                const Canvas& c = lib.Picture(r.picture, r.firstFrame + static_cast<int>(k), r.where);
                if (!r.over && std::find(c.px.begin(), c.px.end(), Clear) != c.px.end())
                    throw ArtError(r.where, "tile " + std::to_string(rec.number) + " has clear pixels, which would show black; mark it \"over\" or fill them");
                rec.width = c.w;
                rec.height = c.h;
                rec.pixels = ToPixels(c, lib.palette);
            }
            out.push_back(std::move(rec));
        }
    }
    // ParseTileTable refuses a number given twice, so no two records of a parsed table compare
    // equal here.
    std::sort(out.begin(), out.end(), [](const TileRecord& a, const TileRecord& b) { return a.number < b.number; });
    return out;
}

// For a row's own number the frame wraps round: with 3 frame tiles, frame 5 gives 5 % 4 = 1. The
// number of a frame tile gives that tile's fixed image whatever frame is asked for. Null means
// that no row with a picture holds the number. The result points at the library's canvas and is
// not a copy.
const Canvas* TileCanvas(const TileTable& table, Library& lib, int number, int frame) {
    for (const TileRow& r : table.rows) {
        if (r.picture == "-") continue;
        if (r.number == number) {
            int k = r.frameTiles.empty() ? 0 : frame % static_cast<int>(r.frameTiles.size() + 1);
            return &lib.Picture(r.picture, r.firstFrame + k, r.where);
        }
        for (size_t k = 0; k < r.frameTiles.size(); ++k)
            if (r.frameTiles[k] == number) return &lib.Picture(r.picture, r.firstFrame + static_cast<int>(k) + 1, r.where);
    }
    return nullptr;
}

} // namespace artgen
