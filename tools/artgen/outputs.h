#pragma once
// Turning drawn pictures into the game's files (VSP frame sets, PCX pictures,
// tile set files), and into PNG sheets for people to look at.
#include "library.h"
#include "tile_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Produced {
    std::string file;                 // file name of the game's data: "gamefont.vsp", "tavf00.pcx"
    std::vector<uint8_t> bytes;       // empty for a preview, which only makes a PNG
    std::vector<const Canvas*> frames;  // what it shows, for the PNG sheet
    std::vector<Canvas> owned;          // frames made just for this file (glyphs)
};

// The files of one output line of the recipes.
std::vector<Produced> ProduceOutput(Library& lib, const Output& out);

// Checks an eventual PCX file name and a VSP set name: plain, no path.
bool SafeOutputName(const std::string& name);

// PNG pictures for people: one canvas, or a sheet of frames with a checker
// showing clear pixels; a tile set sheet labels every tile with its number.
bool SavePngCanvas(const Canvas& c, const Palette& p, const std::string& path);
// An icon for desktops: the picture with its clear pixels transparent.
bool SavePngIcon(const Canvas& c, const Palette& p, const std::string& path);
bool SavePngSheet(const std::vector<const Canvas*>& frames, const Palette& p, const std::string& path, int columns);
bool SavePngTileSheet(const TileTable& table, Library& lib, const std::string& path);

// A sample map: "base" and "over" sections of tile names, drawn as the game
// draws the two layers, to see how tiles join.
Canvas RenderSample(std::string_view text, const std::string& fileName, const TileTable& table, Library& lib);

} // namespace artgen
