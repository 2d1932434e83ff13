/*
 * Turns drawn canvases into VSP and PCX bytes for the game and into PNG images for people.
 * ProduceOutput reads one recipe output, resolves its arguments to canvases through the library
 * and returns the encoded bytes together with the canvases they came from; the caller writes the
 * bytes and hands the same canvases to the PNG functions. Font glyphs are owned by the result
 * itself, the other canvases by the library, which must therefore outlive the results. Bad recipe
 * input throws ArtError, while a failed PNG save returns false. RenderSample works the other way
 * round, from a text map and a tile table to a new canvas.
 */
#include "outputs.h"

#include "graphics/pcx_writer.h"
#include "graphics/vsp_writer.h"
#include "platform/files.h"
#include "recipe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace artgen {

namespace {

VspFrame ToVspFrame(const Canvas& c, const Palette& p) {
    VspFrame f;
    f.width = c.w;
    f.height = c.h;
    f.pixels.resize(c.px.size());
    // Clear has no palette entry to look up, so it is tested first and stored as 0.
    for (size_t i = 0; i < c.px.size(); ++i) f.pixels[i] = c.px[i] == Clear ? 0 : To565(p.Colour(c.px[i]));
    return f;
}

// The PCX keeps palette indices rather than converted colours, so picture and palette have to go
// out together.
std::vector<uint8_t> ToPcx(const Canvas& c, const Palette& p, const Where& where) {
    // This check comes first because it makes the cast to uint8_t below lossless: with 256 colours
    // the highest index is 255.
    if (p.Size() > 256) throw ArtError(where, "a PCX picture holds at most 256 colours");
    PcxPicture pic;
    pic.width = c.w;
    pic.height = c.h;
    pic.pixels.resize(c.px.size());
    for (size_t i = 0; i < c.px.size(); ++i) {
        if (c.px[i] == Clear) throw ArtError(where, "a PCX picture may have no clear pixels");
        pic.pixels[i] = static_cast<uint8_t>(c.px[i]);
    }
    for (int i = 0; i < p.Size(); ++i) {
        // Three bytes per colour, so colour 5 fills bytes 15 to 17. Entries past the palette's
        // size are left as PcxPicture set them up.
        pic.palette[3 * i] = p.Colour(i).r;
        pic.palette[3 * i + 1] = p.Colour(i).g;
        pic.palette[3 * i + 2] = p.Colour(i).b;
    }
    return EncodePcx(pic);
}

// "name" or "name:frame" into the frames it stands for.
std::vector<const Canvas*> FramesOf(Library& lib, const Token& t, const Where& where) {
    auto [name, frame] = SplitFrameRef(t.text);
    const PictureDef& d = lib.FindPicture(name, where);
    std::vector<const Canvas*> out;
    if (frame.empty()) {
        // Only pointers are collected. They stay good while further pictures are drawn because the
        // library keeps its canvases in a map, whose elements do not move.
        for (int i = 0; i < d.frames; ++i) out.push_back(&lib.Picture(name, i, where));
    } else {
        char* end = nullptr;
        long k = std::strtol(frame.c_str(), &end, 10);
        // strtol stops at the first character that is no digit, so "3" passes while "2+1" and "3x"
        // are refused; expressions are not evaluated here.
        if (*end != '\0') throw ArtError(where, "\"" + frame + "\" is not a frame number");
        out.push_back(&lib.Picture(name, static_cast<int>(k), where));
    }
    return out;
}

struct Rgba {
    uint8_t r, g, b;
};

struct Image {
    int w, h;
    std::vector<Rgba> px;
    Image(int width, int height, Rgba fill) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    // Pixels outside the image are dropped, so Blit and Digits may draw over the edge without
    // checks of their own.
    void Set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
    }
};

// Shows colours as the game will: through 5-6-5 and back.
Rgba Shown(const Rgb& c) {
    uint16_t v = To565(c);
    // The bits lost in 5-6-5 are left at zero, not filled in again: 0xFFFF comes back as 248, 252,
    // 248.
    return {static_cast<uint8_t>((v >> 11) << 3), static_cast<uint8_t>(((v >> 5) & 63) << 2), static_cast<uint8_t>((v & 31) << 3)};
}

void Blit(Image& img, const Canvas& c, const Palette& p, int x0, int y0, bool checker) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            int16_t v = c.px[static_cast<size_t>(y) * c.w + x];
            if (v != Clear) img.Set(x0 + x, y0 + y, Shown(p.Colour(v)));
            else if (checker) img.Set(x0 + x, y0 + y, ((x / 4 + y / 4) & 1) ? Rgba{200, 190, 210} : Rgba{230, 225, 235});
        }
}

bool Save(const Image& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < img.h; ++y) {
        // Rows are found through the pitch because SDL may pad them beyond 3 * w bytes.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < img.w; ++x) {
            const Rgba& c = img.px[static_cast<size_t>(y) * img.w + x];
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A 3 x 5 digit font for the labels of tile sheets.
void Digits(Image& img, int x, int y, int value, Rgba c) {
    static const char* glyphs[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
                                      "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};
    std::string s = std::to_string(value);
    for (char ch : s) {
        const char* g = glyphs[ch - '0'];
        // Each glyph string is five rows of three, read left to right: character 7 is column 1,
        // row 2, the centre, which is set in an 8 and empty in a 0. The value must not be
        // negative, since characters are used as digit indices.
        for (int i = 0; i < 15; ++i)
            if (g[i] == '1') img.Set(x + i % 3, y + i / 3, c);
        // Three columns of ink and one blank.
        x += 4;
    }
}

} // namespace

// The limit counts the whole name with its extension, so a vsp output, which has ".vsp" added
// before the check, leaves 28 characters for the recipe's own name.
bool SafeOutputName(const std::string& name) { return platform::IsPlainFileName(name) && name.size() <= 32; }

// Each kind checks its argument count and file name and fills one Produced per file. An error
// throws before anything is returned, so the caller never gets part of an output. For icon and
// preview the bytes stay empty and only the canvases matter.
std::vector<Produced> ProduceOutput(Library& lib, const Output& out) {
    const auto& a = out.args;
    std::vector<Produced> result;
    auto checkName = [&](const std::string& file) {
        if (!SafeOutputName(file)) throw ArtError(out.where, "\"" + file + "\" is not a plain file name of at most 32 characters");
    };
    if (out.kind == "vsp") {
        if (a.size() < 2) throw ArtError(out.where, "usage: vsp NAME PICTURE[:FRAME] ...");
        Produced p;
        p.file = a[0].text + ".vsp";
        checkName(p.file);
        std::vector<VspFrame> frames;
        // Arguments are joined in the order written, and a name without a frame adds all its
        // frames, so the order in the recipe fixes the frame numbers in the file.
        for (size_t i = 1; i < a.size(); ++i)
            for (const Canvas* c : FramesOf(lib, a[i], out.where)) {
                frames.push_back(ToVspFrame(*c, lib.palette));
                p.frames.push_back(c);
            }
        p.bytes = EncodeVsp(frames);
        result.push_back(std::move(p));
    } else if (out.kind == "vspfont") {
        // vspfont NAME FONT STYLE [leading=N]: 256 glyphs by character code.
        if (a.size() != 3 && a.size() != 4) throw ArtError(out.where, "usage: vspfont NAME FONT STYLE [leading=N]");
        int leading = 0;
        if (a.size() == 4) {
            if (a[3].text.rfind("leading=", 0) != 0) throw ArtError(out.where, "expected leading=N, not \"" + a[3].text + "\"");
            leading = std::atoi(a[3].text.c_str() + 8);
        }
        const Font& font = lib.FindFont(a[1].text, out.where);
        const TextStyle& style = lib.FindStyle(a[2].text, out.where);
        Produced p;
        p.file = a[0].text + ".vsp";
        checkName(p.file);
        std::vector<VspFrame> frames;
        p.owned.reserve(256);
        // No code is skipped, even one without a glyph, because the frame's position is the
        // character code: "A" must be frame 65. Only the printable codes 33 to 126 are required to
        // exist in the font.
        for (int code = 0; code < 256; ++code) {
            bool printable = code >= 32 && code < 127;
            if (printable && code != ' ' && !font.glyphs.count(code))
                throw ArtError(font.where, "font \"" + font.name + "\" has no glyph for \"" + std::string(1, static_cast<char>(code)) + "\"");
            p.owned.push_back(lib.RenderGlyph(font, code, style, leading));
            frames.push_back(ToVspFrame(p.owned.back(), lib.palette));
        }
        // Pointers are taken only once all glyphs are in place, as growing the vector could move
        // them. Zero-width glyphs are left off the preview sheet but remain in the encoded file.
        for (const Canvas& c : p.owned)
            if (c.w > 0) p.frames.push_back(&c);
        p.bytes = EncodeVsp(frames);
        // Moving hands over the glyph storage as it is, so the pointers in p.frames still hit
        // p.owned; a copy would leave them pointing into the old object.
        result.push_back(std::move(p));
    } else if (out.kind == "pcx") {
        if (a.size() != 2) throw ArtError(out.where, "usage: pcx FILE PICTURE[:FRAME]");
        std::vector<const Canvas*> frames = FramesOf(lib, a[1], out.where);
        // A picture with a single frame may go without a frame number; one with several must name
        // which it means.
        if (frames.size() != 1) throw ArtError(out.where, "a PCX file holds one picture: name a frame (\"" + a[1].text + ":0\")");
        Produced p;
        p.file = a[0].text;
        checkName(p.file);
        p.bytes = ToPcx(*frames[0], lib.palette, out.where);
        p.frames = frames;
        result.push_back(std::move(p));
    } else if (out.kind == "pcxframes") {
        // pcxframes PREFIX PICTURE: PREFIX00.pcx, PREFIX01.pcx, ...
        if (a.size() != 2) throw ArtError(out.where, "usage: pcxframes PREFIX PICTURE");
        std::vector<const Canvas*> frames = FramesOf(lib, a[1], out.where);
        for (size_t i = 0; i < frames.size(); ++i) {
            std::string num = std::to_string(i);
            // Numbers below 10 are padded to two digits: 7 gives "07", 12 stays "12". They count
            // positions in this list, so PICTURE:3 alone is written as number 00.
            if (i < 10) num.insert(0, 1, '0');
            Produced p;
            p.file = a[0].text + num + ".pcx";
            checkName(p.file);
            p.bytes = ToPcx(*frames[i], lib.palette, out.where);
            p.frames = {frames[i]};
            result.push_back(std::move(p));
        }
    } else if (out.kind == "icon") {
        // icon FILE.png PICTURE: a PNG with clear pixels transparent, for desktops.
        if (a.size() != 2) throw ArtError(out.where, "usage: icon FILE.png PICTURE[:FRAME]");
        std::vector<const Canvas*> frames = FramesOf(lib, a[1], out.where);
        if (frames.size() != 1) throw ArtError(out.where, "an icon is one picture: name a frame (\"" + a[1].text + ":0\")");
        Produced p;
        p.file = a[0].text;
        checkName(p.file);
        // The length test demands at least one character before ".png" and keeps size() - 4 from
        // wrapping round. The comparison is case-sensitive.
        if (p.file.size() < 5 || p.file.compare(p.file.size() - 4, 4, ".png") != 0)
            throw ArtError(out.where, "an icon's file name ends with \".png\"");
        p.frames = frames;
        result.push_back(std::move(p));
    } else if (out.kind == "preview") {
        // preview NAME PICTURE[:FRAME]...: a sheet for people only, no game file.
        if (a.size() < 2) throw ArtError(out.where, "usage: preview NAME PICTURE[:FRAME] ...");
        Produced p;
        p.file = a[0].text;
        checkName(p.file);
        for (size_t i = 1; i < a.size(); ++i)
            for (const Canvas* c : FramesOf(lib, a[i], out.where)) p.frames.push_back(c);
        result.push_back(std::move(p));
    } else {
        throw ArtError(out.where, "unknown output \"" + out.kind + "\"");
    }
    return result;
}

// Unlike the other PNG functions this one keeps transparency: clear pixels get alpha 0 and the
// rest 255, with no checkerboard behind them.
bool SavePngIcon(const Canvas& c, const Palette& p, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < c.h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < c.w; ++x) {
            const int16_t v = c.px[static_cast<size_t>(y) * c.w + x];
            const Rgba shown = v == Clear ? Rgba{0, 0, 0} : Shown(p.Colour(v));
            row[4 * x] = shown.r;
            row[4 * x + 1] = shown.g;
            row[4 * x + 2] = shown.b;
            row[4 * x + 3] = v == Clear ? 0 : 255;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SavePngCanvas(const Canvas& c, const Palette& p, const std::string& path) {
    Image img(c.w, c.h, {0, 0, 0});
    Blit(img, c, p, 0, 0, true);
    return Save(img, path);
}

bool SavePngSheet(const std::vector<const Canvas*>& frames, const Palette& p, const std::string& path, int columns) {
    // Returning here also protects the row calculation, which would otherwise divide by zero
    // columns.
    if (frames.empty()) return false;
    int cw = 0, ch = 0;
    // Cells take the greatest width and the greatest height, possibly from different frames;
    // smaller frames sit at the upper left of their cell.
    for (const Canvas* c : frames) cw = std::max(cw, c->w), ch = std::max(ch, c->h);
    int cols = std::min<int>(columns, static_cast<int>(frames.size()));
    // Rounds up: 20 frames in 16 columns give (20 + 15) / 16 = 2 rows.
    int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
    // Two pixels of background separate the cells and frame the sheet, so five 32-pixel frames
    // make it 5 * 34 + 2 = 172 wide.
    Image img(cols * (cw + 2) + 2, rows * (ch + 2) + 2, {60, 50, 70});
    for (size_t i = 0; i < frames.size(); ++i)
        Blit(img, *frames[i], p, 2 + static_cast<int>(i % cols) * (cw + 2), 2 + static_cast<int>(i / cols) * (ch + 2), true);
    return Save(img, path);
}

bool SavePngTileSheet(const TileTable& table, Library& lib, const std::string& path) {
    std::vector<std::pair<int, const Canvas*>> tiles;
    for (const TileRow& r : table.rows) {
        // A row with "-" as its picture is left out together with its frame tiles.
        if (r.picture == "-") continue;
        tiles.push_back({r.number, TileCanvas(table, lib, r.number)});
        for (int n : r.frameTiles) tiles.push_back({n, TileCanvas(table, lib, n)});
    }
    // Animation frames were added right after their row, so sorting is needed to bring the sheet
    // into tile number order.
    std::sort(tiles.begin(), tiles.end());
    if (tiles.empty()) return false;
    // Tiles are 32 pixels square. The label starts at 34 and is 5 high, ending at 38, which leaves
    // three free rows before the next cell at 42.
    const int cols = 16, cw = 34, ch = 42;
    int rows = (static_cast<int>(tiles.size()) + cols - 1) / cols;
    Image img(cols * cw + 2, rows * ch + 2, {40, 34, 48});
    for (size_t i = 0; i < tiles.size(); ++i) {
        int x = 2 + static_cast<int>(i % cols) * cw, y = 2 + static_cast<int>(i / cols) * ch;
        Blit(img, *tiles[i].second, lib.palette, x, y, true);
        Digits(img, x + 1, y + 34, tiles[i].first, {240, 236, 200});
    }
    return Save(img, path);
}

Canvas RenderSample(std::string_view text, const std::string& fileName, const TileTable& table, Library& lib) {
    std::map<std::string, int> byName;
    // If two rows share a name, the later one wins.
    for (const TileRow& r : table.rows) byName[r.name] = r.number;
    std::vector<std::vector<int>> layers[2];
    int layer = -1;
    std::istringstream in{std::string(text)};
    std::string line;
    Where where{fileName, 0};
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so messages give the line as an editor shows it.
        ++where.line;
        std::vector<Token> w = Tokenize(line, where);
        if (w.empty()) continue;
        // A heading must stand alone on its line. Repeating one later goes on adding rows to that
        // layer.
        if (w.size() == 1 && (w[0].text == "base" || w[0].text == "over")) {
            layer = w[0].text == "base" ? 0 : 1;
            continue;
        }
        // The caller has already used this line to choose the table.
        if (w[0].text == "tileset") continue;
        if (layer < 0) throw ArtError(where, "say \"base\" or \"over\" before the rows");
        std::vector<int> row;
        for (const Token& t : w) {
            if (t.text == "-" || t.text == ".") {
                // 0 marks an empty cell, and the drawing loop below passes over it.
                row.push_back(0);
                continue;
            }
            auto it = byName.find(t.text);
            if (it == byName.end()) throw ArtError(where, "tile set \"" + table.name + "\" has no tile named \"" + t.text + "\"");
            row.push_back(it->second);
        }
        layers[layer].push_back(row);
    }
    // The layers may differ in size and rows in length; the canvas fits the largest of each, and
    // cells that were not given stay undrawn.
    size_t rows = std::max(layers[0].size(), layers[1].size()), cols = 0;
    for (auto& l : layers)
        for (auto& r : l) cols = std::max(cols, r.size());
    Canvas out(static_cast<int>(cols) * 32, static_cast<int>(rows) * 32);
    // Base is drawn before over so that over lies on top. Both start at row 0, and column 2 of row
    // 1 lands at 64, 32 in either.
    for (int l = 0; l < 2; ++l)
        for (size_t r = 0; r < layers[l].size(); ++r)
            for (size_t c = 0; c < layers[l][r].size(); ++c) {
                int n = layers[l][r][c];
                if (n == 0) continue;
                if (const Canvas* t = TileCanvas(table, lib, n)) Composite(out, *t, static_cast<int>(c) * 32, static_cast<int>(r) * 32);
            }
    return out;
}

} // namespace artgen
