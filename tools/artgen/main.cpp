// artgen: draws the game's pictures, frame sets, fonts and tile sets from the
// readable recipes in content/.
//
//   artgen --palette FILE --recipes DIR [--tiles DIR] [--out DIR] [--data DIR] [--png DIR]
//       draws every output of the recipes (*.art, *.font under DIR): frame
//       sets into OUT/graphics/, pictures into OUT/title/, the desktop icons
//       into OUT/icons/, and every tile
//       table (*.table under the tiles folder) into DATA/NAME.Tiles; --png
//       also writes a PNG of everything, of every sample map (*.sample) and
//       of every "preview" of the recipes (pictures that are no game file).
// The build packs the two folders into archives with the "stuff" tool.
#include "errors.h"
#include "library.h"
#include "outputs.h"
#include "tile_table.h"

#include "platform/files.h"
#include "platform/io_error.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace artgen;

namespace {

std::string ReadText(const fs::path& p) {
    std::vector<uint8_t> bytes = platform::ReadWholeFile(p.string());
    return std::string(bytes.begin(), bytes.end());
}

std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::vector<std::string>& extensions) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && std::find(extensions.begin(), extensions.end(), e.path().extension().string()) != extensions.end())
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// How a file is named in messages: relative to the folder above the given
// one ("art/ui/frames.art"), or as given.
std::string DisplayName(const fs::path& f, const fs::path& dir) {
    fs::path base = dir.parent_path();
    if (base.empty()) return f.string();
    fs::path rel = f.lexically_relative(base);
    return rel.empty() ? f.string() : rel.string();
}

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    platform::WriteWholeFile(p.string(), bytes.data(), bytes.size());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen --palette FILE --recipes DIR [--tiles DIR] [--out DIR] [--data DIR] [--png DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            opt[a.substr(2)] = argv[++i];
        } else {
            return Usage();
        }
    }
    try {
        if (!opt.count("palette") || !opt.count("recipes")) return Usage();
        for (const auto& [k, v] : opt)
            if (k != "palette" && k != "recipes" && k != "tiles" && k != "out" && k != "data" && k != "png") {
                std::fprintf(stderr, "artgen: unknown option --%s\n", k.c_str());
                return Usage();
            }

        Library lib;
        lib.palette.Parse(ReadText(opt["palette"]), fs::path(opt["palette"]).filename().string());
        fs::path recipes = opt["recipes"];
        for (const fs::path& f : FilesWithExtension(recipes, {".art", ".font"}))
            lib.Load(ReadText(f), DisplayName(f, recipes));

        fs::path out = opt.count("out") ? opt["out"] : "content-out";
        fs::path data = opt.count("data") ? opt["data"] : "data";
        fs::path png = opt.count("png") ? opt["png"] : "";
        if (!png.empty()) fs::create_directories(png);

        for (const Output& o : lib.outputs) {
            if (o.kind == "preview" && png.empty()) continue;
            std::vector<Produced> files = ProduceOutput(lib, o);
            for (const Produced& p : files) {
                if (o.kind == "preview") {
                    SavePngSheet(p.frames, lib.palette, (png / ("preview-" + p.file + ".png")).string(), 16);
                    continue;
                }
                if (o.kind == "icon") {
                    fs::create_directories(out / "icons");
                    if (!SavePngIcon(*p.frames[0], lib.palette, (out / "icons" / p.file).string()))
                        throw IoError("cannot write the icon " + p.file);
                    if (!png.empty()) SavePngCanvas(*p.frames[0], lib.palette, (png / p.file).string());
                    continue;
                }
                bool isPcx = o.kind == "pcx" || o.kind == "pcxframes";
                Write(out / (isPcx ? "title" : "graphics") / p.file, p.bytes);
                if (!png.empty()) {
                    std::string stem = fs::path(p.file).stem().string();
                    if (isPcx) SavePngCanvas(*p.frames[0], lib.palette, (png / (stem + ".png")).string());
                    else SavePngSheet(p.frames, lib.palette, (png / (stem + ".png")).string(), 16);
                }
            }
        }

        if (opt.count("tiles")) {
            fs::path tiles = opt["tiles"];
            std::map<std::string, TileTable> tables;
            for (const fs::path& f : FilesWithExtension(tiles, {".table"})) {
                std::string set = f.stem().string();
                if (!SafeOutputName(set + ".Tiles")) throw ArtError("\"" + set + "\" is not a plain tile set name");
                TileTable t = ParseTileTable(ReadText(f), DisplayName(f, tiles), set);
                std::vector<TileRecord> records = BuildTileRecords(t, lib);
                Write(data / (set + ".Tiles"), EncodeTileSet(records));
                if (!png.empty()) SavePngTileSheet(t, lib, (png / ("tiles-" + set + ".png")).string());
                tables.emplace(set, std::move(t));
            }
            if (!png.empty())
                for (const fs::path& f : FilesWithExtension(tiles, {".sample"})) {
                    std::string text = ReadText(f);
                    // The first line names the tile set: "tileset bland".
                    std::string set;
                    if (text.rfind("tileset ", 0) == 0) set = text.substr(8, text.find('\n') - 8);
                    while (!set.empty() && (set.back() == '\r' || set.back() == ' ')) set.pop_back();
                    auto it = tables.find(set);
                    if (it == tables.end()) throw ArtError(Where{f.filename().string(), 1}, "start a sample with \"tileset NAME\" of a known tile set");
                    Canvas c = RenderSample(text, f.filename().string(), it->second, lib);
                    SavePngCanvas(c, lib.palette, (png / ("sample-" + f.stem().string() + ".png")).string());
                }
        }
        return 0;
    } catch (const ArtError& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
    } catch (const IoError& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
    }
    return 1;
}
