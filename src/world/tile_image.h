#pragma once
// Puts one tile picture of a tile set file into a new sprite.
#include "graphics/sprite.h"

#include <cstdint>
#include <span>
#include <string>

// The picture at imageOffset of the file's bytes (int32 width, int32 height,
// the 5-6-5 pixels; the caller has checked that the file holds it whole).
// The direct way copies the rows into the surface; the converted way goes
// through a 24-bit picture as the frame loaders do. The sprite remembers the
// file and the position of the picture so that a lost surface can be
// refilled from the file.
void LoadTileImage(TSprite& image, std::span<const uint8_t> file, size_t imageOffset, const std::string& fileName,
                   bool converted);
