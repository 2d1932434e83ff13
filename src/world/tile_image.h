#pragma once
// Puts one tile picture of a tile set file into a new sprite.
#include "graphics/sprite.h"
#include "world/tile_set_file.h"

#include <string>

// The direct way copies the 5-6-5 rows into the surface; the converted way
// goes through a 24-bit picture as the frame loaders do. The sprite remembers
// fileName and the position of the picture (imageOffset is its 8-byte size
// header) so that a lost surface can be refilled from the file.
void LoadTileImage(TSprite& image, const TileRecord& rec, const std::string& fileName, size_t imageOffset,
                   bool converted);
