#pragma once
// A small data folder for end-to-end runs of the real game, built by the
// format writers: the four archives and whatever tile sets a test adds.
#include "archive/stuff_writer.h"
#include "graphics/pcx_writer.h"
#include "graphics/vsp_writer.h"
#include "support/scratch_dir.h"
#include "world/tile_set_file.h"

#include <cstdint>
#include <string>
#include <vector>

class TestData {
public:
    // With `minimal` the folder gets game.cfg, init.lvl, a start level "start"
    // with a 20 x 15 map, the title frames, the menu and help pictures, a font
    // and the menu cursor.
    explicit TestData(bool minimal = true);

    std::vector<StuffMember> levels, graphics, sounds, title;
    void AddText(std::vector<StuffMember>& archive, const std::string& name, const std::string& text);
    void Write() const;  // writes the archives into the folder
    // A tile set file "<name>.Tiles" in the folder.
    void WriteTiles(const std::string& name, const std::vector<TileRecord>& tiles) const;

    std::string Folder() const { return dir_.Path().string(); }
    std::string operator/(const std::string& name) const { return dir_ / name; }

private:
    ScratchDir dir_;
};

// A picture of one colour (palette index 1 = the given colour) with a mark of
// index 2 in its top-left corner.
PcxPicture SolidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);
// One frame of a single colour.
VspFrame SolidFrame(int32_t width, int32_t height, uint16_t colour);
// A tile of one colour, open ground unless another shape is given.
TileRecord SolidTileRecord(int32_t number, uint16_t colour, uint8_t shape = 1);

// Runs the game binary with these arguments; returns its exit code and
// collects what it wrote to stderr.
int RunGame(const std::vector<std::string>& args, std::string* stderrText = nullptr);

std::string ReadTextFile(const std::string& path);
