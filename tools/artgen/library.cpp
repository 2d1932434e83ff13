/*
 * Turns recipe text into named materials, text styles, fonts, pictures and a list of outputs, and
 * draws pictures and glyphs from them. Load resolves colour names at once, so the palette must be
 * filled before it runs. A picture is only registered then: its definition points at the parsed
 * commands, which sources_ keeps alive, and Picture draws a frame when it is first asked for and
 * remembers it. Bad input leaves as an ArtError carrying the place in the recipe.
 */
#include "library.h"

#include "painter.h"

#include <algorithm>
#include <cstdlib>

namespace artgen {

namespace {

// The whole word must be digits, with an optional sign: "12px" stops at the p and is refused, and
// so is a quoted "12". Negative numbers pass, so range checks are left to the caller.
int PlainInt(const Token& t, const Where& where, const char* what) {
    char* end = nullptr;
    long v = std::strtol(t.text.c_str(), &end, 10);
    if (t.quoted || t.text.empty() || *end != '\0') throw ArtError(where, std::string(what) + " must be a whole number, not \"" + t.text + "\"");
    return static_cast<int>(v);
}

std::string SubstituteVariant(const std::string& s, const std::string& variant) {
    std::string out;
    for (char c : s) {
        if (c == '$') out += variant;
        else out += c;
    }
    return out;
}

// A deep copy of a command tree with "$" replaced in every word.
Command Substitute(const Command& c, const std::string& variant) {
    // The copy brings along the place in the recipe, so an error in a variant still points at the
    // family's own lines. The body is emptied and rebuilt because its commands need the
    // replacement too.
    Command out = c;
    for (Token& t : out.args) t.text = SubstituteVariant(t.text, variant);
    out.body.clear();
    for (const Command& b : c.body) out.body.push_back(Substitute(b, variant));
    return out;
}

} // namespace

// Only the first colon splits: "tree:2" gives "tree" and "2", "a:b:c" gives "a" and "b:c". A
// missing colon and an empty frame part both give an empty second half.
std::pair<std::string, std::string> SplitFrameRef(const std::string& ref) {
    auto colon = ref.find(':');
    if (colon == std::string::npos) return {ref, ""};
    return {ref.substr(0, colon), ref.substr(colon + 1)};
}

int Library::Colour(const Token& t, const Where& where) const {
    // Tested before the palette, so a palette entry named "clear" could not be reached through
    // here.
    if (t.text == "clear") return Clear;
    int c = palette.Find(t.text);
    if (c < 0) throw ArtError(where, "unknown colour \"" + t.text + "\"");
    return c;
}

// Like the lookups below, it throws instead of returning a default, with the place of the line
// that asked for the name.
const Material& Library::FindMaterial(const std::string& name, const Where& where) const {
    auto it = materials.find(name);
    if (it == materials.end()) throw ArtError(where, "unknown material \"" + name + "\"");
    return it->second;
}

const TextStyle& Library::FindStyle(const std::string& name, const Where& where) const {
    auto it = styles.find(name);
    if (it == styles.end()) throw ArtError(where, "unknown text style \"" + name + "\"");
    return it->second;
}

const Font& Library::FindFont(const std::string& name, const Where& where) const {
    auto it = fonts.find(name);
    if (it == fonts.end()) throw ArtError(where, "unknown font \"" + name + "\"");
    return it->second;
}

const PictureDef& Library::FindPicture(const std::string& name, const Where& where) const {
    auto it = pictures.find(name);
    if (it == pictures.end()) throw ArtError(where, "unknown picture \"" + name + "\"");
    return it->second;
}

void Library::AddPicture(const Command& c, const std::string& name, const std::string& variant) {
    if (pictures.count(name)) throw ArtError(c.where, "picture \"" + name + "\" is defined twice (first at " + pictures[name].where.file + ":" + std::to_string(pictures[name].where.line) + ")");
    PictureDef d;
    d.name = name;
    d.where = c.where;
    // Only the address is kept, so c must live as long as this definition.
    d.body = &c;
    d.variant = variant;
    d.w = PlainInt(c.args[1], c.where, "a picture's width");
    d.h = PlainInt(c.args[2], c.where, "a picture's height");
    if (d.w <= 0 || d.h <= 0 || d.w > 4096 || d.h > 4096) throw ArtError(c.where, "a picture must be 1 to 4096 pixels wide and high");
    // i is the first word not yet understood. For "tree 32 48 frames 4" it moves from 3 to 5, the
    // number of words; if it ends anywhere short of that, the word it stands on is reported.
    size_t i = 3;
    if (i < c.args.size() && c.args[i].text == "frames") {
        if (i + 1 >= c.args.size()) throw ArtError(c.where, "\"frames\" needs a count");
        d.frames = PlainInt(c.args[i + 1], c.where, "a frame count");
        if (d.frames < 1 || d.frames > 256) throw ArtError(c.where, "a picture has 1 to 256 frames");
        i += 2;
    }
    if (i != c.args.size()) throw ArtError(c.where, "unexpected \"" + c.args[i].text + "\" after the picture's size");
    pictures[name] = d;
    // Records the order in which the pictures were defined, next to the lookup by name.
    pictureOrder.push_back(name);
}

// The font is built in a local and stored at the very end, so an error on the way leaves no
// half-read font behind.
void Library::AddFont(const Command& c) {
    if (c.args.size() != 1) throw ArtError(c.where, "usage: font NAME");
    Font f;
    f.name = c.args[0].text;
    f.where = c.where;
    if (fonts.count(f.name)) throw ArtError(c.where, "font \"" + f.name + "\" is defined twice");
    for (const Command& s : c.body) {
        if (s.name == "rows" || s.name == "space") {
            if (s.args.size() != 1) throw ArtError(s.where, "usage: " + s.name + " N");
            int v = PlainInt(s.args[0], s.where, s.name.c_str());
            if (v < 1 || v > 64) throw ArtError(s.where, s.name + " must be 1 to 64");
            (s.name == "rows" ? f.rows : f.spaceWidth) = v;
        } else if (s.name == "glyph") {
            if (f.rows == 0) throw ArtError(s.where, "say \"rows N\" before the first glyph");
            if (s.args.size() != 1) throw ArtError(s.where, "usage: glyph CHARACTER (or glyph code=N)");
            int code;
            const std::string& a = s.args[0].text;
            // A one-character name means one byte, so a character that takes several bytes in
            // UTF-8 has to be given as code=N. The unsigned cast below keeps bytes above 127
            // positive.
            if (a.rfind("code=", 0) == 0) code = PlainInt(Token{a.substr(5)}, s.where, "a character code");
            else if (a.size() == 1) code = static_cast<unsigned char>(a[0]);
            else throw ArtError(s.where, "a glyph is named by one character or code=N, not \"" + a + "\"");
            if (code < 0 || code > 255) throw ArtError(s.where, "character codes run from 0 to 255");
            if (f.glyphs.count(code)) throw ArtError(s.where, "glyph \"" + a + "\" is drawn twice");
            Glyph g;
            g.rows = s.rows;
            // The count is at least 1 here, so passing this check also makes rows[0] below exist.
            if (static_cast<int>(g.rows.size()) != f.rows)
                throw ArtError(s.where, "glyph \"" + a + "\" has " + std::to_string(g.rows.size()) + " rows; this font's glyphs have " + std::to_string(f.rows));
            g.width = static_cast<int>(g.rows[0].size());
            // RenderGlyph indexes each row up to the width of the first, so a shorter row must not
            // get through.
            for (const std::string& r : g.rows) {
                if (static_cast<int>(r.size()) != g.width) throw ArtError(s.where, "the rows of glyph \"" + a + "\" differ in width");
                for (char ch : r)
                    if (ch != '#' && ch != '.') throw ArtError(s.where, "glyph rows hold only \"#\" (ink) and \".\" (empty)");
            }
            f.glyphs[code] = g;
        } else {
            throw ArtError(s.where, "a font holds \"rows\", \"space\" and \"glyph\" lines, not \"" + s.name + "\"");
        }
    }
    if (f.rows == 0) throw ArtError(c.where, "font \"" + f.name + "\" has no \"rows\"");
    fonts[f.name] = std::move(f);
}

void Library::Load(std::string_view text, const std::string& fileName) {
    // The vector sits behind a pointer so that its commands stay put when sources_ grows, as it
    // does below for families. Picture definitions point straight at them.
    sources_.push_back(std::make_unique<std::vector<Command>>(ParseRecipe(text, fileName)));
    std::vector<Command>& cmds = *sources_.back();
    for (Command& c : cmds) {
        const auto& a = c.args;
        if (c.name == "material") {
            if (a.size() != 5 && a.size() != 6) throw ArtError(c.where, "usage: material NAME OUTLINE DARK MID LIGHT [HIGHLIGHT]");
            if (materials.count(a[0].text)) throw ArtError(c.where, "material \"" + a[0].text + "\" is defined twice");
            Material m{Colour(a[1], c.where), Colour(a[2], c.where), Colour(a[3], c.where), Colour(a[4], c.where), -1};
            if (a.size() == 6) m.highlight = Colour(a[5], c.where);
            materials[a[0].text] = m;
        } else if (c.name == "textstyle") {
            if (a.size() < 2) throw ArtError(c.where, "usage: textstyle NAME BODY... [outline=C] [shadow=C]");
            if (styles.count(a[0].text)) throw ArtError(c.where, "text style \"" + a[0].text + "\" is defined twice");
            TextStyle s;
            for (size_t i = 1; i < a.size(); ++i) {
                const std::string& w = a[i].text;
                // The two options may stand anywhere after the name; the remaining words are body
                // colours, in order from top to bottom. "outline=clear" yields -1, which
                // RenderGlyph takes as no outline.
                if (w.rfind("outline=", 0) == 0) s.outline = Colour(Token{w.substr(8)}, c.where);
                else if (w.rfind("shadow=", 0) == 0) s.shadow = Colour(Token{w.substr(7)}, c.where);
                else s.body.push_back(Colour(a[i], c.where));
            }
            if (s.body.empty()) throw ArtError(c.where, "a text style needs at least one body colour");
            styles[a[0].text] = s;
        } else if (c.name == "picture") {
            if (a.size() < 3) throw ArtError(c.where, "usage: picture NAME WIDTH HEIGHT [frames N]");
            AddPicture(c, a[0].text, "");
        } else if (c.name == "family") {
            // family NAME W H [frames N] : V1 V2 ...  makes NAME_V1, NAME_V2, ...
            size_t colon = 0;
            while (colon < a.size() && a[colon].text != ":") ++colon;
            if (a.size() < 3 || colon == a.size() || colon + 1 == a.size())
                throw ArtError(c.where, "usage: family NAME WIDTH HEIGHT [frames N] : VARIANT...");
            for (size_t i = colon + 1; i < a.size(); ++i) {
                const std::string& v = a[i].text;
                auto copy = std::make_unique<std::vector<Command>>();
                // "family tree 32 48 : oak pine" gives tree_oak and tree_pine. The words from the
                // colon on are cut off after the replacement, so AddPicture sees the same layout
                // as on a picture line.
                Command one = Substitute(c, v);
                one.args.resize(colon);
                copy->push_back(std::move(one));
                // The copy must be in sources_ before AddPicture takes the address of its command.
                sources_.push_back(std::move(copy));
                AddPicture(sources_.back()->front(), a[0].text + "_" + v, v);
            }
        } else if (c.name == "font") {
            AddFont(c);
        } else if (c.name == "vsp" || c.name == "vspfont" || c.name == "pcx" || c.name == "pcxframes" || c.name == "icon" || c.name == "preview") {
            // Only noted down here, without looking at the arguments, so an output may stand ahead
            // of the picture it names.
            outputs.push_back(Output{c.name, c.args, c.where});
        } else {
            throw ArtError(c.where, "unknown top-level command \"" + c.name + "\" (expected picture, family, material, textstyle, font, vsp, vspfont, pcx, pcxframes, icon or preview)");
        }
    }
}

const Canvas& Library::Picture(const std::string& name, int frame, const Where& where) {
    const PictureDef& d = FindPicture(name, where);
    if (frame < 0 || frame >= d.frames)
        throw ArtError(where, "picture \"" + name + "\" has no frame " + std::to_string(frame) + " (it has " + std::to_string(d.frames) + ")");
    auto key = std::make_pair(name, frame);
    if (auto it = drawn_.find(key); it != drawn_.end()) return it->second;
    // drawing_ holds the names of pictures now being drawn, since drawing one can ask for others.
    // It catches loops such as a using b using a. Frames are not told apart: a frame not yet drawn
    // of a picture in progress counts as the picture using itself.
    if (std::find(drawing_.begin(), drawing_.end(), name) != drawing_.end())
        throw ArtError(where, "picture \"" + name + "\" uses itself");
    drawing_.push_back(name);
    Canvas c = DrawPicture(*this, d, frame);
    drawing_.pop_back();
    return drawn_[key] = std::move(c);
}

Canvas Library::RenderGlyph(const Font& font, int code, const TextStyle& style, int leading) const {
    // Glyphs are drawn by a stretching copy that loses the last column and
    // row, so every glyph keeps one spare column and row on its right and
    // bottom.
    int border = style.outline >= 0 ? 1 : 0;
    int shadow = style.shadow >= 0 ? 1 : 0;
    int inkW, inkH = font.rows;
    const Glyph* g = nullptr;
    // A space needs no drawn glyph: it becomes a clear canvas of the font's space width. Another
    // code without a glyph gives an empty 0 x 0 canvas.
    if (code == ' ') inkW = font.spaceWidth;
    else {
        auto it = font.glyphs.find(code);
        if (it == font.glyphs.end()) return Canvas();
        g = &it->second;
        inkW = g->width;
    }
    // Ink of 5 x 7 with outline, shadow and a leading of 2 makes 5 + 2 + 1 + 1 = 9 wide and 7 + 2
    // + 1 + 1 + 2 = 13 high. The leading is added at the bottom.
    int w = inkW + 2 * border + shadow + 1;
    int h = inkH + 2 * border + shadow + 1 + leading;
    Canvas c(w, h);
    if (!g) return c;
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < inkW && y < inkH && g->rows[y][x] == '#'; };
    auto bodyColour = [&](int y) {
        size_t n = style.body.size();
        // Shares the rows out among the body colours: 7 rows and 3 colours give 3, 2 and 2 rows.
        // The body must not be empty, or n - 1 would wrap round; Load refuses such a style.
        size_t band = std::min(n - 1, static_cast<size_t>(y) * n / static_cast<size_t>(inkH));
        return style.body[band];
    };
    // Starts one pixel outside the ink and ends one beyond it, where outline and shadow fall. The
    // outline is set after the shadow and so wins where both want a pixel.
    for (int y = -1; y <= inkH; ++y)
        for (int x = -1; x <= inkW; ++x) {
            int cx = x + border, cy = y + border;
            if (ink(x, y)) continue;
            if (shadow && ink(x - 1, y - 1)) c.Set(cx, cy, static_cast<int16_t>(style.shadow));
            if (border && (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)))
                c.Set(cx, cy, static_cast<int16_t>(style.outline));
        }
    // Takes clear pixels whose upper left neighbour is outline. The limits on x and y keep the
    // spare column, the spare row and the leading free of shadow.
    if (shadow && border) {
        // The shadow falls beyond the outline's lower right.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!c.Opaque(x, y) && c.At(x - 1, y - 1) == style.outline && x < w - 1 && y < h - 1 - leading)
                    c.Set(x, y, static_cast<int16_t>(style.shadow));
    }
    // The ink has to come last: its pixels are still clear during the pass above, which may have
    // put shadow on them.
    for (int y = 0; y < inkH; ++y)
        for (int x = 0; x < inkW; ++x)
            if (ink(x, y)) c.Set(x + border, y + border, static_cast<int16_t>(bodyColour(y)));
    return c;
}

} // namespace artgen
