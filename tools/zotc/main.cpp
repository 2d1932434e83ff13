// zotc, the content compiler: turns the readable level and monster sources
// into the files the game reads.
//
//   zotc [--levels DIR --tiles DIR] [--monsters DIR] --out DATA_DIR
//
// From the levels folder: game.cfg, init.lvl, every "*.lvl" and "*.talk"
// (plain text, copied as they stand) and every "*.mapsrc" (compiled to
// "*.map") go into DATA_DIR/maps_n_levels_n_junk.stuff; "*.legend" files are
// the maps' shared symbols. From the monsters folder: every "*.mon" becomes
// DATA_DIR/Monsters/<kind>.monster and every "*.mst" list is copied beside
// them. A bad source stops the build with its file and line.
#include "level_sources.h"
#include "monster_sources.h"
#include "source_error.h"

#include "platform/io_error.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zotc [--levels DIR --tiles DIR] [--monsters DIR] --out DATA_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--levels" || a == "--tiles" || a == "--monsters" || a == "--out") && i + 1 < argc)
            opt[a.substr(2)] = argv[++i];
        else
            return Usage();
    }
    const bool levels = opt.count("levels") && opt.count("tiles");
    if (!opt.count("out") || opt.count("levels") != opt.count("tiles") || (!levels && !opt.count("monsters")))
        return Usage();
    try {
        if (levels) BuildLevelArchive(opt["levels"], opt["tiles"], opt["out"]);
        if (opt.count("monsters")) BuildMonsters(opt["monsters"], opt["out"]);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "zotc: %s\n", e.what());
        return 1;
    } catch (const IoError& e) {
        std::fprintf(stderr, "zotc: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zotc: %s\n", e.what());
        return 1;
    }
    return 0;
}
