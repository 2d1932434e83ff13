#pragma once
// Maps as text. A map source ("<name>.mapsrc") names its tile set, then draws
// the base layer as a grid of one-character symbols, optionally an over grid,
// and places stamps: multi-cell things such as a tree (trunk in the base
// layer, crown in the over layer) or a house (walls and door below, roof
// above). Symbols and stamps shared by all maps of a tile set live in the
// legend "<set>.legend" beside the maps; a map may add or redefine its own.
//
//   tileset bland
//   symbols                  # SYMBOL TILE [over TILE] | SYMBOL stamp NAME | SYMBOL region ...
//   . grass|grass|grass_b    # alternatives: one is picked per cell, always the same
//   T stamp oak
//   ~ region water shore_ joins =
//   end
//   ground grass             # what lies under a stamp's symbol
//   stamp oak                # a block of tile names, "-" leaves a cell alone
//   anchor 0 1               # the stamp cell its symbol stands for
//   base
//   -       -
//   trunk_l trunk_r
//   end
//   over
//   crown_l crown_r
//   -       -
//   end
//   end
//   base                     # the map: every row as wide as the first
//   ..T..
//   end
//   over                     # optional; "." leaves a cell empty
//   end
//   place oak 3 0            # a stamp by column and row of its anchor
//
// A TILE is a name from the tile set's table, a number 0..65535, or names and
// numbers joined by "|". Grids hold no comments and no blanks inside a row.
// In a symbols block a line beginning with "#" is a comment; any symbol may be
// written in single quotes, and "#" must be: '#' swall.
//
// A region symbol draws a body of water, a road, a cliff or a forest with its
// edges worked out from its neighbours:
//   SYMBOL region CENTER PREFIX [over] [tall] [base TILE] [southbase TILE] [joins SYMBOLS]
// A cell whose north side is open to another symbol takes PREFIX + "n"; with
// north and west open, PREFIX + "nw"; a one-cell path running east-west
// PREFIX + "ns"; a cell closed on all sides but open at one diagonal, PREFIX +
// "i" + the diagonal ("inw"); a cell closed all round the CENTER. "joins"
// names symbols that count as the region (a bridge over water). "tall" gives
// the cell above a south face PREFIX + its type + "_up" (two-cell cliff faces).
// "over" puts the region in the over layer, on "base" (and on "southbase"
// along its south edge).
#include "source_error.h"
#include "tile_names.h"
#include "world/map_file.h"

#include <map>
#include <memory>
#include <string>

// Finds tile tables and legends by tile set name, reading each once.
class MapSourceLibrary {
public:
    MapSourceLibrary(std::string levelsDir, std::string tilesDir);
    const TileNames& Tiles(const std::string& set, const SourcePlace& usedAt);
    // The legend text of a tile set, or empty when it has none.
    const std::string& LegendText(const std::string& set);

private:
    std::string levelsDir_, tilesDir_;
    std::map<std::string, TileNames> tiles_;
    std::map<std::string, std::string> legends_;
};

struct CompiledMap {
    MapLayers layers;
    std::string tileset;
};

CompiledMap CompileMapSource(const std::string& text, const std::string& fileName, MapSourceLibrary& lib);
