/*
 * Checks a game data folder for files that are missing, unreadable or do not fit together, and
 * hands what it finds to a Report as problems or warnings. The run starts with the names built
 * into the game, then scans the level scripts, reads the monster lists, checks game.cfg and
 * finally goes through each level with its maps, neighbours and objects. Scripts, maps, tile sets
 * and monster files are read when first needed and kept by name, so a broken one is reported at
 * the first place that names it. The wall checks use the game's walk test, which works on the
 * global TileTable, so its shapes are overwritten along the way.
 */
#include "checker.h"

#include "code_names.h"
#include "data_folder.h"
#include "script_scan.h"

#include "monsters/monster_file.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "script/level_script.h"
#include "script/variables.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/object.h"
#include "world/shapes.h"
#include "world/tile_set_file.h"
#include "world/tiles.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <map>
#include <memory>
#include <set>

namespace {

// The hero's boxes: the feet box the walk test uses and the hit box that
// touches warps (centre-relative, as the hero is built).
constexpr TClipRect HeroClip{-13, 10, 13, 36};
constexpr int32_t HeroW = 16, HeroH = 30;

std::string At(const std::string& file, int line) { return file + ":" + std::to_string(line); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Changes A to Z alone, whatever the locale; other bytes pass through as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Shape 0 stands both for a solid tile and for one the set lacks, so numbers is what tells the two
// apart. Test ok before using the shapes: after a failed read they may be filled in part or not at
// all.
struct TileSetData {
    bool ok = false;
    std::set<int32_t> numbers;
    std::array<uint8_t, TileCount> shapes{};  // 0 (solid) for tiles the set does not describe
};

// Test ok and not the pointer: a file that turns out to have no cells leaves level set while ok
// stays false.
struct MapData {
    bool ok = false;
    std::unique_ptr<tlevel> level;
};

struct LevelScript {
    std::string name;  // the level name, lowered, without ".lvl"
    std::string file;  // the member name
    ScannedScript script;
};

// One run over one folder. The lookups hand out references and pointers into the std::map members,
// which stay valid while further entries are added, so a check may hold one map or tile set while
// it loads another.
class Checker {
public:
    // Members are initialised in the order they are declared, folder_ before report_, so folder_
    // has to be given the parameter and not the member.
    Checker(const std::string& dir, Report& report) : folder_(dir, report), report_(report) {}

    void Run() {
        CheckCodeNames();
        // Without the level archive there are no scripts to follow, so the run ends after the
        // code's own names.
        if (!folder_.Levels()) return;
        for (const TStuffEntry& e : folder_.Levels()->Entries()) {
            const std::string name = e.NameString();
            // The length test leaves out a member called just ".lvl", whose level name would be
            // empty. "Town.LVL" is looked up as "town".
            if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".lvl")
                Script(Lower(name.substr(0, name.size() - 4)));
        }
        if (!Script("init")) report_.Problem(PartLevels, "maps_n_levels_n_junk.stuff: init.lvl is missing");
        // Every list first: a level that names none may place the kinds of
        // whichever list came before it.
        for (auto& [name, level] : scripts_)
            if (level)
                for (const ScriptHeader* h : level->script.Values("monsterlist"))
                    if (h->literal) MonsterList(h->value, At(level->file, h->line));
        CheckGameCfg();
        // CheckLevel can add scripts while this loop runs, when a warp or neighbour names one not
        // looked up before. Inserting into a std::map keeps the iterators valid, and names that
        // were not found are null entries, which the test skips.
        for (auto& [name, level] : scripts_)
            if (level) CheckLevel(*level);
    }

private:
    // ----- lookups, each read once -----

    const LevelScript* Script(const std::string& name) {
        // A script that does not exist is stored as a null pointer, so it is not searched for
        // again. Nothing is reported here: null tells the caller, who knows what the script was
        // wanted for.
        auto it = scripts_.find(name);
        if (it != scripts_.end()) return it->second.get();
        std::unique_ptr<LevelScript> s;
        if (std::optional<std::vector<uint8_t>> text = folder_.ReadLevelMember(name + ".lvl")) {
            s = std::make_unique<LevelScript>();
            s->name = name;
            s->file = name + ".lvl";
            s->script = ScanScript(*text);
        }
        return scripts_.emplace(name, std::move(s)).first->second.get();
    }

    const MapData& Map(const std::string& name, const std::string& where) {
        auto it = maps_.find(name);
        if (it != maps_.end()) return it->second;
        // The entry is made before the file is read. Whatever goes wrong below, it stays with ok
        // false, and later calls return it without a second report.
        MapData& m = maps_[name];
        std::optional<std::vector<uint8_t>> bytes = folder_.ReadLevelMember(name + ".map");
        if (!bytes) {
            report_.Problem(PartLevels, where + ": the map " + Quoted(name) + " is missing (no " + name + ".map)");
            return m;
        }
        try {
            m.level = std::make_unique<tlevel>(32, 32, *bytes);
            // Data that is no map shows up as a level with no columns or rows and not as an
            // exception, so it needs its own test.
            if (m.level->cols == 0 || m.level->rows == 0)
                report_.Problem(PartLevels, name + ".map: not a map (no \"Mapp\" signature or no cells)");
            else
                m.ok = true;
        } catch (const IoError& e) {
            report_.Problem(PartLevels, name + ".map: cannot be read (" + e.what() + ")");
        }
        return m;
    }

    const TileSetData& TileSet(const std::string& name, const std::string& where) {
        auto it = tilesets_.find(name);
        if (it != tilesets_.end()) return it->second;
        TileSetData& t = tilesets_[name];
        const std::string file = name + ".Tiles";
        // The name comes from a script, so one that is more than a plain file name is reported as
        // missing and not looked up as a path.
        if (!platform::IsPlainFileName(file) || !folder_.HasFile(file)) {
            report_.Problem(PartTiles, where + ": the tile set " + Quoted(name) + " is missing (no " + file + ")");
            return t;
        }
        try {
            std::vector<uint8_t> bytes = *folder_.ReadFile(file);
            TileSetReader reader(bytes);
            TileRecord rec;
            // Numbers and shapes are all that the checks need, so the pixels of each record are
            // skipped to reach the next header.
            while (!reader.AtEnd()) {
                size_t imageOffset = 0;
                reader.ReadHeader(rec, imageOffset);
                reader.SkipPixels(rec);
                // The number indexes the shapes array, so records outside 0 to TileCount - 1 are
                // passed over. If a number comes twice, the later shape counts.
                if (rec.number >= 0 && rec.number < TileCount) {
                    t.numbers.insert(rec.number);
                    t.shapes[rec.number] = rec.shape;
                }
            }
            // Reached once the whole file has been read. A file that breaks off leaves ok false,
            // though the tiles before the break are already stored.
            t.ok = true;
        } catch (const IoError& e) {
            report_.Problem(PartTiles, file + ": cannot be read (" + e.what() + ")");
        }
        return t;
    }

    // Takes the name without its extension. Unlike the map and tile set lookups this remembers
    // nothing, so a missing frame set is reported for each use, with what saying who needs it.
    void FrameSet(const std::string& name, const std::string& where, const std::string& what) {
        if (!folder_.Has(PartGraphics, name + ".vsp"))
            report_.Problem(PartGraphics,
                            where + ": the frame set " + Quoted(name) + " (" + what + ") is not in graphics.stuff");
    }

    // The name is looked up as it stands, with nothing added, unlike that of a frame set.
    void Sound(const std::string& name, const std::string& where, const std::string& what) {
        if (!folder_.Has(PartSounds, name))
            report_.Problem(PartSounds, where + ": the sound " + Quoted(name) + " (" + what + ") is not in sounds.stuff");
    }

    // Expects the full file name: CheckLevel adds ".mid" to a level's music value before it calls
    // this, while the names from the code are passed as they are.
    void Music(const std::string& name, const std::string& where) {
        if (!folder_.HasFile("music\\" + name))
            report_.Problem(PartMusic, where + ": the music file music/" + name + " is missing");
    }

    // Can a walk box stand at (x, y) of the map, drawn with the tile set? This
    // is the game's own walk test over the set's collision shapes.
    bool Fits(const tlevel& map, const TileSetData& set, int32_t x, int32_t y, const TClipRect& clip = HeroClip) {
        // WalkTest takes no tile set, so the set's shapes are copied into the global table before
        // every test; otherwise the walls of the set tested last would count. Tiles the set lacks
        // have shape 0 and so block the way.
        for (int32_t t = 0; t < TileCount; ++t) TileTable[t].shape = set.shapes[t];
        return WalkTest(x, y, clip, map) == WalkFree;
    }

    // A rough test of one cell, used for comparing edges, with no walk box involved. A negative
    // tile blocks. Tiles from TileCount - 1 upwards pass before the shapes array is read, which
    // also keeps the index within it.
    bool Passable(const tlevel& map, const TileSetData& set, int32_t col, int32_t row) const {
        const int32_t t = map.GetTile(col, row);
        if (t < 0) return false;
        if (t >= TileCount - 1) return true;
        return ShapePasses(set.shapes[t], 16, 16);
    }

    // ----- the code's own names -----

    void CheckCodeNames() {
        for (const CodeName& c : CodeFrameSets()) FrameSet(c.name, "the game", c.usedBy);
        for (const CodeName& c : CodePictures())
            if (!folder_.Has(PartTitle, c.name))
                report_.Problem(PartTitle, std::string("the game: the picture ") + Quoted(c.name) + " (" + c.usedBy +
                                               ") is not in title.stuff");
        for (const CodeName& c : CodeSounds()) Sound(c.name, "the game", c.usedBy);
        // Music has no parameter for the user of the file, so that goes into the place text
        // instead.
        for (const CodeName& c : CodeMusic()) Music(c.name, std::string("the game (") + c.usedBy + ")");
    }

    // ----- game.cfg -----

    void CheckGameCfg() {
        std::optional<std::vector<uint8_t>> bytes = folder_.ReadLevelMember("game.cfg");
        if (!bytes) {
            report_.Problem(PartLevels, "maps_n_levels_n_junk.stuff: game.cfg is missing");
            return;
        }
        std::vector<std::string> lines = ScriptLines(*bytes);
        int32_t x = 0, y = 0;
        if (lines.size() < 3) {
            report_.Problem(PartLevels, "game.cfg: needs the start x, the start y and the start level on lines 1 to 3");
            return;
        }
        // A missing fourth line is a warning and the check goes on, whereas the first three lines
        // are needed for everything below.
        if (lines.size() < 4) report_.Warning("game.cfg: the fourth line is missing");
        // Both numbers are parsed before either is reported, so one run shows both mistakes.
        const bool xok = ParseScriptInt(TrimControl(lines[0]), x), yok = ParseScriptInt(TrimControl(lines[1]), y);
        if (!xok) report_.Problem(PartLevels, "game.cfg:1: the start x is not a number");
        if (!yok) report_.Problem(PartLevels, "game.cfg:2: the start y is not a number");
        const std::string start = lines[2];
        // Level names are kept in lower case, so the lookup uses the lowered name while the
        // message shows the spelling in the file.
        const LevelScript* level = Script(Lower(start));
        if (!level) {
            report_.Problem(PartLevels, "game.cfg:3: the start level " + Quoted(start) + " is missing (no " + start + ".lvl)");
            return;
        }
        // The level is looked up even if a coordinate is bad, but a position can be tested only
        // when both numbers were read.
        if (xok && yok) CheckStandingPoint(*level, x, y, "game.cfg:1", "the start position");
    }

    // The hero is placed at (x, y) of the level: inside each of its maps, on
    // ground it can stand on, and not on a warp.
    void CheckStandingPoint(const LevelScript& level, int32_t x, int32_t y, const std::string& where,
                            const std::string& what) {
        std::string pos = "(";
        pos += std::to_string(x) + ", " + std::to_string(y) + ")";
        for (const ScriptHeader* m : level.script.Values("map")) {
            if (!m->literal) continue;
            const MapData& map = Map(m->value, At(level.file, m->line));
            if (!map.ok) continue;
            // Positions count from 0, so on a map 640 pixels wide x = 639 is inside and x = 640
            // outside.
            if (x < 0 || y < 0 || x >= map.level->pixw || y >= map.level->pixh) {
                report_.Problem(PartLevels, where + ": " + what + " " + pos + " lies outside the map " + Quoted(m->value) +
                                                " of " + level.file);
                // Outside the map the walk test has no ground to judge, so the wall check is
                // skipped for this map. The other maps and the warps are still checked.
                continue;
            }
            for (const ScriptHeader* s : level.script.Values("tileset")) {
                if (!s->literal) continue;
                const TileSetData& set = TileSet(s->value, At(level.file, s->line));
                // A set that failed to load is left out: its shapes would be mostly or wholly 0,
                // and good ground would be reported as a wall.
                if (set.ok && !Fits(*map.level, set, x, y))
                    report_.Problem(PartLevels, where + ": at " + what + " " + pos + " in " + level.file +
                                                    " the hero stands in a wall");
            }
        }
        // The warp test needs positions and sizes but no map, so it runs even if no map could be
        // loaded. It uses the hero's hit box, not the feet box of the walk test.
        tobj hero;
        hero.x = x;
        hero.y = y;
        hero.w = HeroW;
        hero.h = HeroH;
        for (const ScriptObject& o : level.script.objects) {
            if (o.args[1] != "warp" && o.args[1] != "conditionwarp") continue;
            tobj field;
            FieldBox(field, o.Number(3), o.Number(4), o.Number(5), o.Number(6));
            if (!field.overlaps(hero)) continue;
            const std::string line = where + ": " + what + " " + pos + " in " + level.file + " touches the " +
                                     o.args[1] + " at line " + std::to_string(o.line);
            // A plain warp would carry the hero off on arrival, which is a problem. A
            // conditionwarp depends on its condition, which is not evaluated here, so it is a
            // warning.
            if (o.args[1] == "warp") report_.Problem(PartLevels, line);
            else report_.Warning(line);
        }
    }

    // A field's box from its rectangle, as the game builds it.
    static void FieldBox(tobj& f, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // The result is a centre and a size. Left 100, top 50, right 164, bottom 80 gives w = 64,
        // h = 30, x = 132, y = 65; odd sizes are halved downwards. With left and right swapped the
        // size is the same but x becomes 164 + 32 = 196, since half the width is added to left
        // either way. Sorting the corners first would therefore move the box away from where the
        // game has it.
        f.w = std::abs(right - left);
        f.h = std::abs(bottom - top);
        f.x = left + int32_t(uint32_t(f.w) >> 1);
        f.y = top + int32_t(uint32_t(f.h) >> 1);
    }

    // ----- a level -----

    void CheckLevel(const LevelScript& level) {
        // The init script is not asked for a map, a tile set or neighbours, but the files it names
        // and its object lines are checked like those of any level.
        const bool init = level.name == "init";
        const ScannedScript& s = level.script;
        // This is the one place that mentions values that are not quoted texts. The other checks
        // skip them without a word, relying on this warning.
        for (const ScriptHeader& h : s.headers)
            if (!h.literal)
                report_.Warning(At(level.file, h.line) + ": the value of " + Quoted(h.key) +
                                " is not a quoted text; the checker cannot follow it");
        if (!init) {
            if (s.Values("map").empty())
                report_.Warning(level.file + ": names no map (the previous level's map would be used)");
            if (s.Values("tileset").empty())
                report_.Warning(level.file + ": names no tile set (the previous level's would be used)");
        }
        // Here each named file is looked up on its own; how maps and tile sets fit together comes
        // afterwards. The monster lists were already read in Run, so for them the call returns at
        // once.
        for (const ScriptHeader& h : s.headers) {
            if (!h.literal) continue;
            const std::string where = At(level.file, h.line);
            if (h.key == "map" || h.key == "mapp") Map(h.value, where);
            else if (h.key == "tileset") TileSet(h.value, where);
            else if (h.key == "music") Music(h.value + ".mid", where);
            else if (h.key == "monsterlist") MonsterList(h.value, where);
        }
        if (!init) {
            CheckMapTiles(level);
            for (const char* side : {"left", "right", "up", "down"}) CheckNeighbour(level, side);
        }
        for (const ScriptObject& o : s.objects) CheckObject(level, o);
    }

    void CheckMapTiles(const LevelScript& level) {
        for (const ScriptHeader* m : level.script.Values("map")) {
            if (!m->literal) continue;
            for (const ScriptHeader* t : level.script.Values("tileset")) {
                // Several levels can share a map and a tile set, so each pair is checked once in a
                // run. The pair is noted before the files are loaded, so one with a broken file is
                // not tried again either.
                if (!t->literal || !checkedPairs_.insert({m->value, t->value}).second) continue;
                const MapData& map = Map(m->value, At(level.file, m->line));
                const TileSetData& set = TileSet(t->value, At(level.file, t->line));
                if (!map.ok || !set.ok) continue;
                std::map<int32_t, int> missing;
                int holes = 0;
                // Counts cells per missing tile over both layers, giving a list such as "12 (1
                // cell), 40 (3 cells)". Value 0 is an empty cell, and values from TileCount
                // upwards are not looked for in the set.
                for (const std::vector<uint16_t>* layer : {&map.level->base, &map.level->overlay})
                    for (uint16_t v : *layer)
                        if (v != 0 && v < TileCount && !set.numbers.count(v)) ++missing[v];
                // Holes are counted in the base layer alone; empty overlay cells are not reported.
                for (uint16_t v : map.level->base) holes += v == 0;
                if (!missing.empty()) {
                    std::string list;
                    for (auto [tile, count] : missing)
                        list += (list.empty() ? "" : ", ") + std::to_string(tile) + " (" + std::to_string(count) + (count == 1 ? " cell)" : " cells)");
                    report_.Problem(PartLevels, m->value + ".map: tiles that the tile set " + Quoted(t->value) +
                                                    " does not have: " + list);
                }
                if (holes)
                    report_.Warning(m->value + ".map: " + std::to_string(holes) +
                                    " base cells are empty (drawn as nothing, solid to walk on)");
            }
        }
    }

    void CheckNeighbour(const LevelScript& level, const std::string& side) {
        // Holds the four words that CheckLevel passes as side; at() throws for any other.
        static const std::map<std::string, std::string> Opposite = {
            {"left", "right"}, {"right", "left"}, {"up", "down"}, {"down", "up"}};
        for (const ScriptHeader* n : level.script.Values(side)) {
            // An empty value names no neighbour, so there is nothing to check.
            if (!n->literal || n->value.empty()) continue;
            const std::string where = At(level.file, n->line);
            const LevelScript* other = Script(n->value);
            if (!other) {
                report_.Problem(PartLevels, where + ": the " + side + " neighbour " + Quoted(n->value) + " is missing (no " +
                                                n->value + ".lvl)");
                continue;
            }
            bool back = false;
            // One matching header in the opposite direction is enough. A neighbour that does not
            // lead back gives a warning and no more, and the edges are still compared.
            for (const ScriptHeader* b : other->script.Values(Opposite.at(side))) back = back || b->value == level.name;
            if (!back)
                report_.Warning(where + ": " + other->file + " does not lead back " + Opposite.at(side) + " to " +
                                Quoted(level.name));
            for (const ScriptHeader* mine : level.script.Values("map")) {
                for (const ScriptHeader* theirs : other->script.Values("map")) {
                    if (!mine->literal || !theirs->literal) continue;
                    const MapData& a = Map(mine->value, At(level.file, mine->line));
                    const MapData& b = Map(theirs->value, At(other->file, theirs->line));
                    if (!a.ok || !b.ok) continue;
                    // CheckEdge uses one row or column number for both maps, so their sizes must
                    // agree. With 30 rows here and 20 there, row 25 would have no partner.
                    if (a.level->cols != b.level->cols || a.level->rows != b.level->rows) {
                        report_.Problem(PartLevels, where + ": the " + side + " neighbour " + Quoted(n->value) + " is " +
                                                        std::to_string(b.level->cols) + " x " + std::to_string(b.level->rows) +
                                                        " cells, this level " + std::to_string(a.level->cols) + " x " +
                                                        std::to_string(a.level->rows));
                        continue;
                    }
                    CheckEdge(level, *a.level, *other, *b.level, side, where);
                }
            }
        }
    }

    // Where this level's edge is open, the neighbour's facing edge should be
    // open too, or the hero arrives inside a wall.
    void CheckEdge(const LevelScript& level, const tlevel& a, const LevelScript& other, const tlevel& b,
                   const std::string& side, const std::string& where) {
        // The first tile set of each level stands for the level here. Without one on either side,
        // or with one that is not a quoted text, the edges cannot be judged.
        const std::vector<const ScriptHeader*> sa = level.script.Values("tileset"), sb = other.script.Values("tileset");
        if (sa.empty() || sb.empty() || !sa[0]->literal || !sb[0]->literal) return;
        const TileSetData& ta = TileSet(sa[0]->value, At(level.file, sa[0]->line));
        const TileSetData& tb = TileSet(sb[0]->value, At(other.file, sb[0]->line));
        if (!ta.ok || !tb.ok) return;
        // Going left or right, the edges are columns and the loop runs over rows; going up or down
        // it is the other way round.
        const bool across = side == "left" || side == "right";
        const int32_t count = across ? a.rows : a.cols;
        std::string bad;
        for (int32_t i = 0; i < count; ++i) {
            int32_t ac, ar, bc, br;
            if (across) {
                ar = br = i;
                // For "right" on maps 40 cells wide, column 39 of this level is compared with
                // column 0 of the neighbour, row by row; for "left", column 0 with column 39.
                ac = side == "right" ? a.cols - 1 : 0;
                bc = side == "right" ? 0 : b.cols - 1;
            } else {
                ac = bc = i;
                ar = side == "down" ? a.rows - 1 : 0;
                br = side == "down" ? 0 : b.rows - 1;
            }
            // Looks one way only. A wall here that faces open ground there comes up when the
            // neighbour's own header back to this level is checked. The listed rows or columns
            // count from 0.
            if (Passable(a, ta, ac, ar) && !Passable(b, tb, bc, br))
                bad += (bad.empty() ? "" : ", ") + std::to_string(i);
        }
        if (!bad.empty())
            report_.Warning(where + ": open " + (across ? "rows " : "columns ") + bad + " of the " + side +
                            " edge meet walls in " + other.file);
    }

    // ----- object lines -----

    void CheckObject(const LevelScript& level, const ScriptObject& o) {
        const std::string where = At(level.file, o.line);
        // Argument 1 picks the kind, and the meaning of the others follows from it. For both sorts
        // of warp, argument 2 is the target level, 3 to 6 are the field's corners and 7 and 8 the
        // destination; a conditionwarp has its condition in 9.
        const std::string& kind = o.args[1];
        if (kind == "warp" || kind == "conditionwarp") {
            const std::string& target = o.args[2];
            const LevelScript* t = Script(target);
            if (!t) {
                report_.Problem(PartLevels, where + ": the " + kind + " leads to " + Quoted(target) + ", which is missing (no " +
                                                target + ".lvl)");
                return;
            }
            if (kind == "conditionwarp" && o.args[9].empty())
                report_.Warning(where + ": the conditionwarp has no condition and never leads anywhere");
            // The destination is checked even for a conditionwarp without a condition, so its
            // position is right once a condition is added.
            CheckStandingPoint(*t, o.Number(7), o.Number(8), where, "the warp's destination");
        } else if (kind == "talk") {
            if (o.args[6].empty()) report_.Warning(where + ": the talk field has no condition and never speaks");
            // A talk field has to name a talk file, so an empty name is passed on and reported by
            // Talk. For a person the name may be left out, hence the test in that branch.
            Talk(o.args[7], o.Number(8), where, true);
        } else if (kind == "person") {
            FrameSet(o.args[2], where, "a person");
            if (!o.args[6].empty()) Talk(o.args[6], o.Number(7), where, false);
        } else if (kind == "item") {
            const std::string& what = o.args[2];
            if (what != "beer" && what != "sword" && what != "shotgun")
                report_.Warning(where + ": the item field gives " + Quoted(what) + ", which is no item (beer, sword, shotgun)");
        } else if (!kind.empty()) {
            // Monster kinds are tried before items, so a name that is both has its place checked
            // as a monster, and the item icon is not looked for.
            if (IsMonsterKind(level, kind)) {
                CheckMonsterPlace(level, o);
                return;
            }
            // Not a monster: an item lying in the level, drawn with its icon.
            if (folder_.Has(PartGraphics, kind + "_i.vsp")) return;
            report_.Problem(PartGraphics, where + ": " + Quoted(kind) +
                                              " is neither a monster kind of the level's list nor an item with the frame set " +
                                              Quoted(kind + "_i"));
        }
    }

    void Talk(const std::string& name, int32_t number, const std::string& where, bool field) {
        // The flag field changes nothing but the wording of the last warning.
        if (name.empty()) {
            report_.Problem(PartLevels, where + ": names no talk file");
            return;
        }
        std::optional<std::vector<uint8_t>> text = folder_.ReadLevelMember(name + ".talk");
        if (!text) {
            report_.Problem(PartLevels, where + ": the talk file " + Quoted(name) + " is missing (no " + name + ".talk)");
            return;
        }
        const std::vector<std::string> lines = ScriptLines(*text);
        // Lines count from 0: a talk file of 3 lines takes 0 to 2, and 3 is reported.
        if (number < 0 || size_t(number) >= lines.size()) {
            report_.Problem(PartLevels, where + ": " + name + ".talk has no line " + std::to_string(number) + " (it has " +
                                            std::to_string(lines.size()) + ", counted from 0)");
            return;
        }
        if (TrimControl(lines[size_t(number)]).empty())
            report_.Warning(where + ": line " + std::to_string(number) + " of " + name + ".talk is empty" +
                            (field ? " (an empty box is shown)" : " (the person says nothing)"));
    }

    // The kinds a level can place: those of the lists it names, else those of
    // init.lvl; a level naming neither keeps whatever list came before, so
    // then any list of the game counts.
    bool IsMonsterKind(const LevelScript& level, const std::string& kind) {
        // Each step below runs only if the ones before it found no list, so a level that names its
        // own list does not also get the kinds of init.lvl.
        std::vector<std::string> lists;
        for (const ScriptHeader* h : level.script.Values("monsterlist"))
            if (h->literal) lists.push_back(h->value);
        if (lists.empty())
            if (const LevelScript* init = Script("init"))
                for (const ScriptHeader* h : init->script.Values("monsterlist"))
                    if (h->literal) lists.push_back(h->value);
        // Depends on Run having read the lists of all scanned levels before any object is checked;
        // with fewer lists read, kinds would be reported that the game can place.
        if (lists.empty())
            for (const auto& [name, kinds] : monsterLists_) lists.push_back(name);
        for (const std::string& l : lists) {
            // The lists hold file names, so a kind "rat" is looked up as "rat.monster". A list
            // that could not be read has an empty entry here and matches nothing.
            auto it = monsterLists_.find(l);
            if (it != monsterLists_.end() && it->second.count(kind + ".monster")) return true;
        }
        return false;
    }

    // A monster placed with its walk box in a wall can never move: the walls
    // refuse every step.
    void CheckMonsterPlace(const LevelScript& level, const ScriptObject& o) {
        // Kinds whose file was missing or too short are not in this table. MonsterKind has
        // reported them already, so the place check says nothing more.
        auto def = monsterDefs_.find(o.args[1] + ".monster");
        if (def == monsterDefs_.end()) return;
        const int32_t x = o.Number(2), y = o.Number(3);
        for (const ScriptHeader* m : level.script.Values("map")) {
            if (!m->literal) continue;
            const MapData& map = Map(m->value, At(level.file, m->line));
            for (const ScriptHeader* t : level.script.Values("tileset")) {
                if (!t->literal || !map.ok) continue;
                const TileSetData& set = TileSet(t->value, At(level.file, t->line));
                // Uses the walk box from the monster's own file, not the hero's. Each map is
                // tested with each tile set, so one monster can be reported more than once.
                if (set.ok && !Fits(*map.level, set, x, y, def->second.clip))
                    report_.Problem(PartLevels, At(level.file, o.line) + ": the " + o.args[1] + " at (" +
                                                    std::to_string(x) + ", " + std::to_string(y) +
                                                    ") stands in a wall and can never move");
            }
        }
    }

    void MonsterList(const std::string& name, const std::string& where) {
        if (monsterLists_.count(name)) return;
        // Creates the entry before the file is read, so a missing list is reported once and then
        // counts as a list without kinds.
        std::set<std::string>& kinds = monsterLists_[name];
        const std::string path = "Monsters\\" + name + ".mst";
        std::optional<std::vector<uint8_t>> text = folder_.ReadFile(path);
        if (!text) {
            report_.Problem(PartMonsters, where + ": the monster list " + Quoted(name) + " is missing (no Monsters/" + name +
                                              ".mst)");
            return;
        }
        const std::string listFile = "Monsters/" + name + ".mst";
        int number = 0;
        for (const std::string& line : ScriptLines(*text)) {
            ++number;
            // The first line that is empty or a single space ends the list, and whatever follows
            // it is not looked at.
            if (line.empty() || line == " ") break;
            // Tested before the line is added, so ten kinds pass and the next line is reported. As
            // kinds is a set, a line that repeats an earlier one does not add to the count.
            if (kinds.size() >= 10) {
                report_.Problem(PartMonsters, At(listFile, number) + ": a list holds at most ten kinds");
                break;
            }
            if (!platform::IsPlainFileName(line)) {
                report_.Problem(PartMonsters, At(listFile, number) + ": " + Quoted(line) +
                                                  " is no plain file name of the Monsters folder");
                // A refused line does not count towards the ten.
                continue;
            }
            if (line != Lower(line))
                report_.Warning(At(listFile, number) + ": " + Quoted(line) +
                                " has capitals, which createobj lines (lowered) never name");
            // A name with capitals has drawn a warning but is still kept, and its file is checked
            // like the rest.
            kinds.insert(line);
            MonsterKind(line, At(listFile, number));
        }
    }

    void MonsterKind(const std::string& file, const std::string& where) {
        // Several lists may name the same kind. Its file is checked the first time, and problems
        // with it are reported for that one place.
        if (!checkedKinds_.insert(file).second) return;
        std::optional<std::vector<uint8_t>> bytes = folder_.ReadFile("Monsters\\" + file);
        if (!bytes) {
            report_.Problem(PartMonsters, where + ": the monster kind " + Quoted(file) + " is missing (no Monsters/" + file + ")");
            return;
        }
        TMonsterFile def;
        try {
            DecodeMonster(*bytes, def);
        } catch (const IoError&) {
            report_.Problem(PartMonsters, "Monsters/" + file + ": shorter than " + std::to_string(MonsterFileSize) +
                                              " bytes (" + std::to_string(bytes->size()) + ")");
            return;
        }
        // Stored after the decoding has succeeded, so CheckMonsterPlace can rely on the walk box
        // it finds here.
        monsterDefs_[file] = def;
        // Indexed by block number, so it needs a name for each of the MonsterBlockCount blocks, in
        // the order of the file's blocks.
        static const char* const BlockNames[] = {"walking", "attack", "hit", "death"};
        for (int b = 0; b < MonsterBlockCount; ++b) {
            const TMonsterBlock& block = def.blocks[b];
            const std::string what = std::string("a monster's ") + BlockNames[b];
            // FrameSet adds ".vsp" itself, so the extension is taken off first. An empty frame set
            // or sound means that the block uses none, which is no problem.
            const std::string set = FrameSetWithoutExtension(block.frameSet);
            if (!set.empty()) FrameSet(set, "Monsters/" + file, what);
            if (!block.sound.empty()) Sound(block.sound, "Monsters/" + file, what);
        }
    }

    DataFolder folder_;
    Report& report_;
    // A null pointer marks a name that was looked up and not found.
    std::map<std::string, std::unique_ptr<LevelScript>> scripts_;
    std::map<std::string, MapData> maps_;
    std::map<std::string, TileSetData> tilesets_;
    // From list name to the file names in it; the entry is empty if the list is missing.
    std::map<std::string, std::set<std::string>> monsterLists_;
    // Also holds kinds whose file was missing or too short, unlike the table of definitions below.
    std::set<std::string> checkedKinds_;
    std::map<std::string, TMonsterFile> monsterDefs_;  // the kinds read whole, by file name
    // Map name first, then tile set name.
    std::set<std::pair<std::string, std::string>> checkedPairs_;
};

} // namespace

// The Checker lives for this one call, so a second call reads the folder afresh. The shapes that
// the wall checks put into the global TileTable stay there afterwards; code that needs other
// shapes has to load them again.
void CheckDataFolder(const std::string& dataDir, Report& report) {
    Checker(dataDir, report).Run();
}
