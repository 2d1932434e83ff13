// datacheck: reads a data folder the way the game does and lists every broken
// reference, one line each (where, and what is missing).
//
//   datacheck DATA_DIR [--skip PART]...
//
// PART is levels, graphics, title, sounds, music, tiles or monsters: a part
// that this build does not make yet, whose missing files are then warnings.
// Exit status 0 when nothing is broken, 1 when something is, 2 for bad use.
#include "checker.h"
#include "data_folder.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

int main(int argc, char** argv) {
    std::string dir;
    std::set<std::string> skipped;
    static const std::set<std::string> Parts = {PartLevels, PartGraphics, PartTitle, PartSounds,
                                                PartMusic,  PartTiles,    PartMonsters};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--skip" && i + 1 < argc && Parts.count(argv[i + 1])) {
            skipped.insert(argv[++i]);
        } else if (!a.starts_with("--") && dir.empty()) {
            dir = a;
        } else {
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: datacheck DATA_DIR [--skip PART]...\n"
                             "       PART: levels graphics title sounds music tiles monsters\n");
        return 2;
    }
    Report report(skipped);
    CheckDataFolder(dir, report);
    for (const std::string& w : report.Warnings()) std::printf("warning: %s\n", w.c_str());
    for (const std::string& p : report.Problems()) std::printf("%s\n", p.c_str());
    if (!report.Problems().empty()) {
        std::fprintf(stderr, "datacheck: %zu broken reference(s) in %s\n", report.Problems().size(), dir.c_str());
        return 1;
    }
    return 0;
}
