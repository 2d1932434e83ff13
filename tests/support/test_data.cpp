/*
 * Builds small game archives in memory, writes them to a folder and runs the game binary as a
 * separate process. The constructor fills the member lists, a test may change them, and nothing
 * reaches the disk until Write, so changes made after it need another Write. RunGame hands back
 * the exit code and, if asked, what the game wrote to stderr.
 */
#include "support/test_data.h"

#include "world/map_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
} // namespace

PcxPicture SolidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    PcxPicture p;
    p.width = width;
    p.height = height;
    // Every pixel has palette index 1, whose colour is bytes 3 to 5. Index 2, bytes 6 to 8, is
    // white and marks the top left corner, up to 4 x 4 pixels; the limits keep smaller pictures in
    // bounds.
    p.pixels.assign(static_cast<size_t>(width * height), 1);
    p.palette[3] = r;
    p.palette[4] = g;
    p.palette[5] = b;
    p.palette[6] = 255;
    p.palette[7] = 255;
    p.palette[8] = 255;
    for (int y = 0; y < std::min(4, height); ++y)
        for (int x = 0; x < std::min(4, width); ++x) p.pixels[static_cast<size_t>(y * width + x)] = 2;
    return p;
}

VspFrame SolidFrame(int32_t width, int32_t height, uint16_t colour) {
    VspFrame f;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width * height), colour);
    return f;
}

TestData::TestData(bool minimal) {
    // Without minimal the lists stay empty, and the test adds whatever members it needs.
    if (!minimal) return;
    // The name start ties the members together: it is the third line here, the script start.lvl,
    // and the map start.map which that script names.
    AddText(levels, "game.cfg", "320\n240\nstart\nunused\n");
    AddText(levels, "init.lvl", "");
    AddText(levels, "start.lvl", "map = 'start'\n");
    MapLayers map;
    map.cols = 20;
    map.rows = 15;
    // 20 columns by 15 rows make 300 cells, and both layers need exactly that many.
    map.base.assign(300, 1);
    map.overlay.assign(300, 0);
    levels.push_back({"start.map", EncodeMap(map)});

    for (int i = 0; i < 32; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tavf%02d.pcx", i);
        // Red rises by 8 per picture, from 0 in tavf00.pcx to 248 in tavf31.pcx, so each one can
        // be told from the others.
        title.push_back({name, EncodePcx(SolidPicture(320, 200, uint8_t(i * 8), 0, 64))});
    }
    title.push_back({"nt1.pcx", EncodePcx(SolidPicture(640, 480, 0, 64, 0))});
    title.push_back({"help.pcx", EncodePcx(SolidPicture(640, 480, 0, 0, 96))});
    for (int i = 1; i <= 4; ++i)
        title.push_back({"end" + std::to_string(i) + ".pcx", EncodePcx(SolidPicture(640, 480, 40 * i, 40, 0))});

    // One frame for each of the 256 values a character byte can have.
    std::vector<VspFrame> font(256, SolidFrame(9, 13, 0xFFFF));
    graphics.push_back({"gamefont.vsp", EncodeVsp(font)});
    graphics.push_back({"spinsword.vsp", EncodeVsp(std::vector<VspFrame>(16, SolidFrame(17, 17, 0xFFE0)))});
    graphics.push_back({"textbox.vsp", EncodeVsp({SolidFrame(500, 100, 0x001F)})});
}

TileRecord SolidTileRecord(int32_t number, uint16_t colour, uint8_t shape) {
    TileRecord r;
    r.number = number;
    r.shape = shape;
    r.width = r.height = 32;
    // The pixel count has to match the width and height set above, 32 each.
    r.pixels.assign(32 * 32, colour);
    return r;
}

void TestData::WriteTiles(const std::string& name, const std::vector<TileRecord>& tiles) const {
    const std::vector<uint8_t> bytes = EncodeTileSet(tiles);
    std::ofstream(dir_ / (name + ".Tiles"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TestData::AddText(std::vector<StuffMember>& archive, const std::string& name, const std::string& text) {
    archive.push_back({name, Bytes(text)});
}

// All four archives are written, even those whose list is empty.
void TestData::Write() const {
    WriteStuff(dir_ / "maps_n_levels_n_junk.stuff", levels);
    WriteStuff(dir_ / "graphics.stuff", graphics);
    WriteStuff(dir_ / "sounds.stuff", sounds);
    WriteStuff(dir_ / "title.stuff", title);
}

int RunGame(const std::vector<std::string>& args, std::string* stderrText) {
    ScratchDir errDir;
    std::string command = ZOT_BINARY;
    // Single quotes keep an argument with spaces in one piece when the shell splits the command.
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (errDir / "stdout.txt") + "' 2>'" + (errDir / "stderr.txt") + "'";
    int status = std::system(command.c_str());
    // The text has to be read before the return, because errDir removes its folder then.
    if (stderrText) *stderrText = ReadTextFile(errDir / "stderr.txt");
    // The status from system is packed, so the exit code is taken out of it; anything but a normal
    // exit gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadTextFile(const std::string& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
