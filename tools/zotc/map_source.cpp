/*
 * Compiles a text map into two layers of tile numbers, base and over. CompileMapSource walks the
 * lines with a Parser, filling Definitions first from the tile set's legend and then from the map,
 * so a map's own symbol or stamp replaces the legend's. Painting starts only when all lines are
 * read, and later steps cover earlier ones: plain symbols and ground, regions, stamps from
 * symbols, "place" stamps, then the over grid. The Parser's block readers leave its cursor after
 * their "end" line; for one-line entries the caller must call Next itself. MapSourceLibrary keeps
 * tile names and legend texts across maps.
 */
#include "map_source.h"

#include "platform/files.h"
#include "source_text.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace {

// A cell value: one tile, several to pick from, or "leave the cell alone".
struct TileChoice {
    // When set, tiles stays empty and At must not be called, as it would take a remainder by zero.
    // Only stamp cells can have it, and ApplyStamp tests it first.
    bool keep = false;
    std::vector<uint16_t> tiles;

    // Needs at least one tile. A name given twice counts twice: "grass|grass|flower" favours grass
    // two to one.
    uint16_t At(int col, int row) const {
        if (tiles.size() == 1) return tiles[0];
        // The same cell always gets the same pick, so a rebuild changes nothing.
        uint32_t h = uint32_t(col) * 73856093u ^ uint32_t(row) * 19349663u;
        // Both multipliers are odd, so before this mixing the lowest bit of h is just that of col
        // ^ row, and two choices would form a checkerboard. The shifts bring higher bits down to
        // where the remainder sees them.
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return tiles[h % tiles.size()];
    }
};

// A region of one kind (water, a road, a cliff, a forest) whose cells pick
// their tile by which neighbours belong to it: PREFIX followed by the closed
// sides in the order n, s, e, w ("shore_n", "shore_nw", "path_ns"), or by the
// one closed diagonal ("shore_inw"), or the centre tile when nothing is closed.
// The map's border counts as inside, so a lake may run off the map.
struct Region {
    TileChoice center;
    std::string prefix;
    bool over = false;   // the region's tiles go into the over layer
    bool tall = false;   // south faces are two cells high: PREFIX + type + "_up" above them
    std::optional<TileChoice> base, southBase;  // the base layer under an over region
    std::string joins;   // other symbols that count as inside
};

// A symbol is one of three kinds: a stamp, a region, or a plain tile with an optional over tile.
// Base holds no tiles for the first two, so isStamp and region have to be tested before base is
// used.
struct Symbol {
    bool isStamp = false;
    std::string stamp;
    TileChoice base;
    std::optional<TileChoice> over;
    std::optional<Region> region;
};

// Layers are stored row by row, cell (c, r) at c + r * cols. Both share cols and rows, so a stamp
// with two layers needs them equal in size. The anchor counts from 0 and is the stamp cell that
// lands on the named map cell; by default it is the top left one.
struct Stamp {
    int cols = 0, rows = 0;
    int anchorCol = 0, anchorRow = 0;
    std::vector<TileChoice> base, over;  // empty layer: the stamp leaves it alone
    SourcePlace at;
};

// Rows and places run in parallel. Blank source lines are dropped, so a row's line number cannot
// be worked out from its index and is kept beside it.
struct Grid {
    std::vector<std::string> rows;
    std::vector<SourcePlace> places;
};

struct Definitions {
    std::optional<TileChoice> ground;
    std::map<char, Symbol> symbols;
    std::map<std::string, Stamp> stamps;
};

// A cursor over the source lines, used for legends and maps alike. Text() may be called only while
// AtEnd() is false; Here() also works at the end, where it gives the last line's number, or 0 for
// an empty source.
class Parser {
public:
    Parser(const std::string& text, std::string fileName, const TileNames* names)
        : lines_(SplitSourceLines(text)), file_(std::move(fileName)), names_(names) {}

    SourcePlace Here() const { return {file_, i_ < lines_.size() ? lines_[i_].number : LastNumber()}; }
    int LastNumber() const { return lines_.empty() ? 0 : lines_.back().number; }
    bool AtEnd() const { return i_ >= lines_.size(); }
    const std::string& Text() const { return lines_[i_].text; }
    void Next() { ++i_; }
    // A map's parser starts without names, because the tile set is known only once its "tileset"
    // line has been read. The pointer is not owned, so the names must outlive the parser.
    void SetNames(const TileNames* names) { names_ = names; }

    // Splits alternatives at "|": in "g1|g2" the first bar is at 2, giving "g1", and the search
    // resumes at 3, giving "g2". A doubled or trailing bar produces an empty part, which OneTile
    // refuses.
    TileChoice Tile(const std::string& word, const SourcePlace& at, bool keepAllowed) const {
        TileChoice c;
        if (word == "-") {
            if (!keepAllowed) throw SourceError(at, "\"-\" (leave alone) belongs in stamps only");
            c.keep = true;
            return c;
        }
        size_t from = 0;
        while (true) {
            const size_t bar = word.find('|', from);
            const std::string part = word.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            c.tiles.push_back(OneTile(part, at));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        return c;
    }

    // Reads the lines of a block up to its "end" line.
    std::vector<SourceLine> Block(const std::string& what) {
        // Remembered so that a missing "end" is reported where the block opens, not at the end of
        // the file.
        const SourcePlace opened = Here();
        Next();
        std::vector<SourceLine> body;
        int inner = 0;  // a stamp holds "base" and "over" blocks of its own
        // Inside a grid, a row may happen to spell "base" or "over" with its symbols and must not
        // count as a nested block. A stamp passes "stamp NAME" here, so even a stamp called "base"
        // is not taken for a grid.
        const bool grid = what == "base" || what == "over";
        while (!AtEnd()) {
            std::vector<std::string> w = Words(Text());
            if (w.size() == 1 && w[0] == "end") {
                if (inner == 0) {
                    Next();
                    return body;
                }
                // An inner "end" stays in the body, since StampBlock looks for it to finish a
                // layer.
                --inner;
            } else if (!grid && w.size() == 1 && (w[0] == "base" || w[0] == "over")) {
                ++inner;
            }
            body.push_back(lines_[i_]);
            Next();
        }
        throw SourceError(opened, "\"" + what + "\" is not closed by a line \"end\"");
    }

    // One character is one cell, and indentation is trimmed away. A grid without rows is returned
    // as it is; the base grid's caller refuses it, and an over grid then fails the size
    // comparison.
    Grid SymbolGrid(const std::string& what) {
        Grid g;
        for (const SourceLine& l : Block(what)) {
            std::string row = Trim(l.text);
            if (row.empty()) continue;
            if (row.find_first_of(" \t") != std::string::npos)
                throw SourceError({file_, l.number}, "a grid row holds no blanks");
            if (!g.rows.empty() && row.size() != g.rows[0].size())
                throw SourceError({file_, l.number}, "this row is " + std::to_string(row.size()) +
                                                         " cells wide, the first row " + std::to_string(g.rows[0].size()));
            g.rows.push_back(row);
            g.places.push_back({file_, l.number});
        }
        return g;
    }

    void SymbolsBlock(Definitions& defs) {
        for (const SourceLine& l : Block("symbols")) {
            const SourcePlace at{file_, l.number};
            const std::string line = Trim(l.text);
            if (line.empty()) continue;
            // A "#" begins a comment here too; the symbol "#" itself is
            // written in single quotes, as any symbol may be.
            const bool quoted = line.size() >= 3 && line[0] == '\'' && line[2] == '\'';
            if (!quoted && line[0] == '#') continue;
            // For "'#' wall" the symbol is the character at 1 and the words start at 3, leaving
            // just "wall". For "T stamp tree" they start at 1, leaving "stamp" and "tree".
            const char sym = quoted ? line[1] : line[0];
            const size_t rest = quoted ? 3 : 1;
            std::vector<std::string> w = Words(line.substr(rest));
            // Catches a symbol of two characters: in "ab grass" the "b" stands where a blank is
            // due.
            if (line.size() > rest && line[rest] != ' ' && line[rest] != '\t')
                throw SourceError(at, "a symbol is one character, followed by a blank");
            Symbol s;
            if (w.size() == 2 && w[0] == "stamp") {
                s.isStamp = true;
                s.stamp = w[1];
            } else if (w.size() == 1) {
                s.base = Tile(w[0], at, false);
            } else if (w.size() == 3 && w[1] == "over") {
                s.base = Tile(w[0], at, false);
                s.over = Tile(w[2], at, false);
            } else if (w.size() >= 3 && w[0] == "region") {
                s.region = RegionWords(w, at);
            } else {
                throw SourceError(at, "a symbol is followed by TILE, TILE over TILE, stamp NAME, or region CENTER PREFIX ...");
            }
            // Assignment rather than insertion, so that a later definition of the same symbol
            // wins.
            defs.symbols[sym] = std::move(s);
        }
    }

    // region CENTER PREFIX [over] [tall] [base TILE] [southbase TILE] [joins SYMBOLS]
    Region RegionWords(const std::vector<std::string>& w, const SourcePlace& at) const {
        Region r;
        r.center = Tile(w[1], at, false);
        r.prefix = w[2];
        // Options may come in any order. A keyword that lacks its value fails its own test and
        // ends in the error below, and ++i steps over a value so that it is not read as an option.
        for (size_t i = 3; i < w.size(); ++i) {
            if (w[i] == "over") r.over = true;
            else if (w[i] == "tall") r.tall = true;
            else if (w[i] == "base" && i + 1 < w.size()) r.base = Tile(w[++i], at, false);
            else if (w[i] == "southbase" && i + 1 < w.size()) r.southBase = Tile(w[++i], at, false);
            else if (w[i] == "joins" && i + 1 < w.size()) r.joins = w[++i];
            else throw SourceError(at, "a region takes over, tall, base TILE, southbase TILE and joins SYMBOLS, not \"" + w[i] + "\"");
        }
        // ApplyRegions reads the base tile of an over region without testing for it, so it has to
        // be ensured here. A missing southbase is fine: base takes its place.
        if (r.over && !r.base) throw SourceError(at, "a region in the over layer needs a \"base\" tile under it");
        return r;
    }

    // Works on the body that Block has already cut out, with the parser's cursor past the stamp.
    // Unlike a map grid, a stamp's cells are words separated by blanks, so each can be a tile
    // name, alternatives or "-".
    void StampBlock(Definitions& defs, const std::string& name) {
        const SourcePlace opened = Here();
        Stamp st;
        st.at = opened;
        bool anyLayer = false;
        std::vector<SourceLine> body = Block("stamp " + name);
        for (size_t k = 0; k < body.size(); ++k) {
            const SourcePlace at{file_, body[k].number};
            std::vector<std::string> w = Words(body[k].text);
            if (w.empty()) continue;
            if (w[0] == "anchor" && w.size() == 3) {
                st.anchorCol = ExpectInt(w[1], at, "the anchor column");
                st.anchorRow = ExpectInt(w[2], at, "the anchor row");
            } else if ((w[0] == "base" || w[0] == "over") && w.size() == 1) {
                std::vector<TileChoice>& layer = w[0] == "base" ? st.base : st.over;
                if (!layer.empty()) throw SourceError(at, "the stamp's " + w[0] + " layer is given twice");
                int rows = 0, cols = -1;
                ++k;
                // Uses the same k as the outer loop: it stops on the layer's "end", and the outer
                // ++k then moves beyond it.
                for (; k < body.size(); ++k) {
                    std::vector<std::string> cells = Words(body[k].text);
                    const SourcePlace cellAt{file_, body[k].number};
                    if (cells.size() == 1 && cells[0] == "end") break;
                    if (cells.empty()) continue;
                    // A cols of -1 means that no row has been seen yet, so the first row sets the
                    // width.
                    if (cols >= 0 && int(cells.size()) != cols)
                        throw SourceError(cellAt, "this stamp row has " + std::to_string(cells.size()) +
                                                      " cells, the first row " + std::to_string(cols));
                    cols = int(cells.size());
                    for (const std::string& c : cells) layer.push_back(Tile(c, cellAt, true));
                    ++rows;
                }
                if (k >= body.size()) throw SourceError(at, "the stamp's " + w[0] + " layer is not closed by \"end\"");
                if (rows == 0) throw SourceError(at, "the stamp's " + w[0] + " layer is empty");
                if (anyLayer && (rows != st.rows || cols != st.cols))
                    throw SourceError(at, "the stamp's layers differ in size");
                st.rows = rows;
                st.cols = cols;
                anyLayer = true;
            } else {
                throw SourceError(at, "a stamp holds \"anchor COL ROW\", a \"base\" block and an \"over\" block");
            }
        }
        if (!anyLayer) throw SourceError(opened, "the stamp \"" + name + "\" has neither a base nor an over block");
        // Checked after the whole body because the anchor line may stand before the layers that
        // give the stamp its size.
        if (st.anchorCol < 0 || st.anchorRow < 0 || st.anchorCol >= st.cols || st.anchorRow >= st.rows)
            throw SourceError(opened, "the anchor of \"" + name + "\" lies outside the stamp");
        defs.stamps[name] = std::move(st);
    }

    static std::string Trim(const std::string& s) {
        const size_t a = s.find_first_not_of(" \t");
        if (a == std::string::npos) return "";
        const size_t b = s.find_last_not_of(" \t");
        return s.substr(a, b - a + 1);
    }

private:
    // A number is tried before a name, so numbers work even without a tile set. They are held to 0
    // to 65535 because the layers store 16-bit values.
    uint16_t OneTile(const std::string& part, const SourcePlace& at) const {
        int n = 0;
        if (ParseInt(part, n)) {
            if (n < 0 || n > 65535) throw SourceError(at, "a tile number runs from 0 to 65535, not " + part);
            return static_cast<uint16_t>(n);
        }
        if (part.empty()) throw SourceError(at, "an empty tile name");
        if (!names_) throw SourceError(at, "name the tile set before naming tiles");
        std::optional<int> found = names_->Find(part);
        if (!found) throw SourceError(at, "the tile set has no tile named \"" + part + "\"");
        return static_cast<uint16_t>(*found);
    }

    std::vector<SourceLine> lines_;
    size_t i_ = 0;
    std::string file_;
    const TileNames* names_;
};

// Reads the definitions of a legend (ground, symbols, stamps) into defs.
void ReadLegend(const std::string& text, const std::string& fileName, const std::string& set, const TileNames& names,
                Definitions& defs) {
    // The text of a set without a legend is empty, so the loop does not run and defs stays as it
    // was.
    Parser p(text, fileName, &names);
    while (!p.AtEnd()) {
        std::vector<std::string> w = Words(p.Text());
        const SourcePlace at = p.Here();
        if (w.empty()) {
            p.Next();
        } else if (w[0] == "tileset" && w.size() == 2) {
            // The line is optional in a legend and serves only as a check against the set being
            // loaded.
            if (w[1] != set) throw SourceError(at, "this legend belongs to the tile set \"" + set + "\"");
            p.Next();
        } else if (w[0] == "ground" && w.size() == 2) {
            defs.ground = p.Tile(w[1], at, false);
            p.Next();
        } else if (w[0] == "symbols" && w.size() == 1) {
            p.SymbolsBlock(defs);
        } else if (w[0] == "stamp" && w.size() == 2) {
            p.StampBlock(defs, w[1]);
        } else {
            throw SourceError(at, "a legend holds \"tileset\", \"ground\", \"symbols\" and \"stamp\" blocks, not \"" +
                                      w[0] + "\"");
        }
    }
}

struct Placement {
    std::string stamp;
    int col = 0, row = 0;
    SourcePlace at;
};

// Stamp names are resolved here and not while parsing, so a symbol or "place" line may come before
// the stamp it names.
void ApplyStamp(const Definitions& defs, const Placement& pl, MapLayers& m) {
    auto it = defs.stamps.find(pl.stamp);
    if (it == defs.stamps.end()) throw SourceError(pl.at, "no stamp is named \"" + pl.stamp + "\"");
    const Stamp& st = it->second;
    // A stamp of 3 by 2 cells with anchor 1 1, placed at column 5, row 4, covers columns 4 to 6
    // and rows 3 to 4. The bounds are tested for the whole stamp before its first cell is written.
    const int left = pl.col - st.anchorCol, top = pl.row - st.anchorRow;
    if (left < 0 || top < 0 || left + st.cols > m.cols || top + st.rows > m.rows)
        throw SourceError(pl.at, "the stamp \"" + pl.stamp + "\" at column " + std::to_string(pl.col) + ", row " +
                                     std::to_string(pl.row) + " reaches outside the map");
    for (int r = 0; r < st.rows; ++r)
        for (int c = 0; c < st.cols; ++c) {
            const size_t cell = size_t(left + c) + size_t(top + r) * m.cols;
            const size_t k = size_t(c) + size_t(r) * st.cols;
            // Alternatives are picked by map position, not stamp position, so copies of one stamp
            // can differ.
            if (!st.base.empty() && !st.base[k].keep) m.base[cell] = st.base[k].At(left + c, top + r);
            if (!st.over.empty() && !st.over[k].keep) m.overlay[cell] = st.over[k].At(left + c, top + r);
        }
}

// The shape of a region cell: its closed sides, else its one closed diagonal
// ("i" + corner), else "" for the centre. Two or more closed diagonals and no
// closed side have no tile of their own: "?" and the corners, for the message.
std::string RegionType(const Grid& g, const Region& reg, char sym, int c, int r) {
    const int cols = int(g.rows[0].size()), rows = int(g.rows.size());
    // Joining works one way: a symbol listed in joins closes no side of this region, but the other
    // symbol's region must list this one to get the same.
    auto inside = [&](int cc, int rr) {
        if (cc < 0 || rr < 0 || cc >= cols || rr >= rows) return true;
        const char ch = g.rows[rr][cc];
        return ch == sym || reg.joins.find(ch) != std::string::npos;
    };
    // The order of these tests is part of the tile names: the top left cell of a lake is open to
    // the north and west and gives "nw", never "wn".
    std::string type;
    if (!inside(c, r - 1)) type += 'n';
    if (!inside(c, r + 1)) type += 's';
    if (!inside(c + 1, r)) type += 'e';
    if (!inside(c - 1, r)) type += 'w';
    if (!type.empty()) return type;
    std::string corners;
    if (!inside(c - 1, r - 1)) corners += " nw";
    if (!inside(c + 1, r - 1)) corners += " ne";
    if (!inside(c - 1, r + 1)) corners += " sw";
    if (!inside(c + 1, r + 1)) corners += " se";
    if (corners.empty()) return "";
    // Each corner adds three characters, a blank and two letters, so a length of 3 means exactly
    // one. " nw" loses its blank and becomes "inw"; two corners give a text such as "? nw se".
    if (corners.size() == 3) return std::string(1, 'i').append(corners, 1);
    return "?" + corners;
}

// Relies on CompileMapSource having looked up every base cell's symbol already, so at() finds them
// all. Cells of other kinds are left untouched.
void ApplyRegions(const Definitions& defs, const Grid& g, const TileNames& names, MapLayers& m) {
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            const char sym = g.rows[r][c];
            const Symbol& s = defs.symbols.at(sym);
            if (!s.region) continue;
            const Region& reg = *s.region;
            std::string type = RegionType(g, reg, sym, c, r);
            const auto where = [&] { return " (column " + std::to_string(c) + ", row " + std::to_string(r) + ")"; };
            if (type.starts_with("?"))
                throw SourceError(g.places[r], std::string("the region \"") + sym + "\" has no tile for a cell open on all sides "
                                                   "but closed at the corners" + type.substr(1) + where());
            // The upper half of a two-cell south face takes the shape of the cell below it: a "w"
            // cell above an "sw" cell becomes "sw_up", and a centre above "s" becomes "s_up". The
            // cell below must carry the same symbol; a joined one does not count. A cell with an
            // "s" in its own type, "isw" included, keeps that type.
            if (reg.tall && type.find('s') == std::string::npos && r + 1 < m.rows && g.rows[r + 1][c] == sym) {
                const std::string below = RegionType(g, reg, sym, c, r + 1);
                if (below == "s" || below == "sw" || below == "se" || below == "isw" || below == "ise") type = below + "_up";
            }
            uint16_t tile;
            // Only the centre may have alternatives; a shaped cell is looked up as a single name,
            // such as "shore_" + "nw".
            if (type.empty()) {
                tile = reg.center.At(c, r);
            } else {
                std::optional<int> found = names.Find(reg.prefix + type);
                if (!found)
                    throw SourceError(g.places[r], std::string("the region \"") + sym + "\" needs a tile named \"" +
                                                       reg.prefix + type + "\"" + where());
                tile = static_cast<uint16_t>(*found);
            }
            const size_t cell = size_t(c) + size_t(r) * m.cols;
            if (reg.over) {
                m.overlay[cell] = tile;
                // Includes the upper halves such as "s_up", so both cells of a tall face stand on
                // southbase. Inner corners keep the ordinary base.
                const bool south = type.find('s') != std::string::npos && !type.starts_with("i");
                m.base[cell] = (south && reg.southBase ? *reg.southBase : *reg.base).At(c, r);
            } else {
                m.base[cell] = tile;
            }
        }
}

} // namespace

MapSourceLibrary::MapSourceLibrary(std::string levelsDir, std::string tilesDir)
    : levelsDir_(std::move(levelsDir)), tilesDir_(std::move(tilesDir)) {}

// The place matters only on the first use of a set, when loading may fail. References into a
// std::map stay valid as others are added, so callers can hold on to the result while more sets
// load.
const TileNames& MapSourceLibrary::Tiles(const std::string& set, const SourcePlace& usedAt) {
    auto it = tiles_.find(set);
    if (it == tiles_.end()) it = tiles_.emplace(set, TileNames::Load(tilesDir_, set, usedAt)).first;
    return it->second;
}

// A missing legend file is remembered as empty text. Only the text is kept, not its definitions,
// because each map parses it into its own set and may then change it.
const std::string& MapSourceLibrary::LegendText(const std::string& set) {
    auto it = legends_.find(set);
    if (it == legends_.end()) {
        const std::filesystem::path path = std::filesystem::path(levelsDir_) / (set + ".legend");
        std::string text;
        if (std::filesystem::is_regular_file(path)) text = ReadSourceFile(path.string(), set + ".legend");
        it = legends_.emplace(set, std::move(text)).first;
    }
    return it->second;
}

CompiledMap CompileMapSource(const std::string& text, const std::string& fileName, MapSourceLibrary& lib) {
    CompiledMap out;
    Definitions defs;
    Parser p(text, fileName, nullptr);
    Grid base, over;
    bool haveBase = false, haveOver = false;
    std::vector<Placement> places;

    while (!p.AtEnd()) {
        std::vector<std::string> w = Words(p.Text());
        const SourcePlace at = p.Here();
        if (w.empty()) {
            p.Next();
            continue;
        }
        if (w[0] == "tileset" && w.size() == 2) {
            if (!out.tileset.empty()) throw SourceError(at, "the tile set is named twice");
            // The legend is read into defs at this point and would overwrite anything the map had
            // defined before.
            if (haveBase || !defs.symbols.empty() || !defs.stamps.empty())
                throw SourceError(at, "name the tile set first");
            out.tileset = w[1];
            const TileNames& names = lib.Tiles(out.tileset, at);
            ReadLegend(lib.LegendText(out.tileset), out.tileset + ".legend", out.tileset, names, defs);
            p.SetNames(&names);
            p.Next();
            continue;
        }
        if (out.tileset.empty()) throw SourceError(at, "a map begins with \"tileset NAME\"");
        if (w[0] == "ground" && w.size() == 2) {
            defs.ground = p.Tile(w[1], at, false);
            p.Next();
        } else if (w[0] == "symbols" && w.size() == 1) {
            p.SymbolsBlock(defs);
        } else if (w[0] == "stamp" && w.size() == 2) {
            p.StampBlock(defs, w[1]);
        } else if (w[0] == "base" && w.size() == 1) {
            if (haveBase) throw SourceError(at, "the base grid is given twice");
            base = p.SymbolGrid("base");
            haveBase = true;
            if (base.rows.empty()) throw SourceError(at, "the base grid is empty");
        } else if (w[0] == "over" && w.size() == 1) {
            if (haveOver) throw SourceError(at, "the over grid is given twice");
            over = p.SymbolGrid("over");
            haveOver = true;
        } else if (w[0] == "place" && w.size() == 4) {
            // Only noted for now: the map's size and the stamp may both still be unknown.
            places.push_back({w[1], ExpectInt(w[2], at, "the column"), ExpectInt(w[3], at, "the row"), at});
            p.Next();
        } else {
            throw SourceError(at, "unknown line \"" + p.Text() + "\"");
        }
    }
    if (out.tileset.empty()) throw SourceError({fileName, 0}, "a map begins with \"tileset NAME\"");
    if (!haveBase) throw SourceError({fileName, 0}, "the map has no base grid");
    // The sizes are narrowed to 16 bits below, where a larger one would wrap. Row 0 exists because
    // an empty base grid was refused above.
    if (base.rows.size() > 65535 || base.rows[0].size() > 65535)
        throw SourceError({fileName, 0}, "a map has at most 65535 columns and rows");

    MapLayers& m = out.layers;
    m.cols = static_cast<uint16_t>(base.rows[0].size());
    m.rows = static_cast<uint16_t>(base.rows.size());
    m.base.assign(size_t(m.cols) * m.rows, 0);
    m.overlay.assign(size_t(m.cols) * m.rows, 0);
    m.hasOverlay = true;

    // Stamps from symbols come first, in reading order, so that a thing lower
    // on the map covers the one above it; "place" lines follow.
    std::vector<Placement> fromSymbols;
    // Checks every symbol and fills in what needs no neighbours. Region cells wait for
    // ApplyRegions, and stamps wait in a list so that cells painted later in this loop cannot
    // cover them.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            const char ch = base.rows[r][c];
            auto it = defs.symbols.find(ch);
            if (it == defs.symbols.end())
                throw SourceError(base.places[r], std::string("the symbol \"") + ch + "\" (column " +
                                                      std::to_string(c) + ") is not in the legend");
            const Symbol& s = it->second;
            const size_t cell = size_t(c) + size_t(r) * m.cols;
            if (s.isStamp) {
                if (!defs.ground) throw SourceError(base.places[r], "a stamp symbol needs a \"ground\" to stand on");
                // Shows through wherever the stamp leaves its base cell alone or has no base
                // layer.
                m.base[cell] = defs.ground->At(c, r);
                fromSymbols.push_back({s.stamp, c, r, base.places[r]});
            } else if (!s.region) {
                m.base[cell] = s.base.At(c, r);
                if (s.over) m.overlay[cell] = s.over->At(c, r);
            }
        }
    ApplyRegions(defs, base, lib.Tiles(out.tileset, {fileName, 0}), m);
    for (const Placement& pl : fromSymbols) ApplyStamp(defs, pl, m);
    for (const Placement& pl : places) ApplyStamp(defs, pl, m);

    if (haveOver) {
        // An over grid that is present but empty also ends here, since the base grid has at least
        // one row; it has no place of its own, so the file is named instead.
        if (over.rows.size() != base.rows.size() || (!over.rows.empty() && over.rows[0].size() != base.rows[0].size()))
            throw SourceError(over.places.empty() ? SourcePlace{fileName, 0} : over.places[0],
                              "the over grid must be as large as the base grid");
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c) {
                const char ch = over.rows[r][c];
                // Keeps what regions, stamps and symbols have put in the over layer. The dot is
                // tested before the lookup, so a symbol defined as "." has no effect in this grid.
                if (ch == '.') continue;
                auto it = defs.symbols.find(ch);
                if (it == defs.symbols.end())
                    throw SourceError(over.places[r], std::string("the symbol \"") + ch + "\" (column " +
                                                          std::to_string(c) + ") is not in the legend");
                if (it->second.isStamp || it->second.region)
                    throw SourceError(over.places[r], "stamps and regions are placed in the base grid");
                const Symbol& s = it->second;
                // For a symbol such as "T grass over tree" only the tree is laid here, and the
                // base layer is not changed. A symbol with a single tile puts that tile in the
                // over layer.
                m.overlay[size_t(c) + size_t(r) * m.cols] = (s.over ? *s.over : s.base).At(c, r);
            }
    }
    return out;
}
