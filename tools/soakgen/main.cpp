// soakgen: writes a random input script for a soak run of the game.
//   soakgen [--levels DATA_DIR] [--dump-every N] SEED TICKS > script.txt
// With --levels the script also changes to the levels of that data folder.
#include "archive/stuff.h"
#include "platform/io_error.h"
#include "script/level_script.h"
#include "soak_script.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LevelNames(const std::string& dataDir) {
    auto archive = tStuff::Open(dataDir + "/" + LevelArchiveName);
    if (!archive) throw IoError(dataDir + "/" + LevelArchiveName, "not an archive");
    std::vector<std::string> names;
    for (const TStuffEntry& e : archive->Entries()) {
        const std::string name = e.NameString();
        if (name.size() > 4 && name.ends_with(".lvl") && name != "init.lvl") names.push_back(name.substr(0, name.size() - 4));
    }
    return names;
}

int Usage() {
    std::fputs("usage: soakgen [--levels DATA_DIR] [--dump-every N] SEED TICKS\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    SoakOptions o;
    std::vector<std::string> rest;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--levels" && i + 1 < argc) o.levels = LevelNames(argv[++i]);
            else if (a == "--dump-every" && i + 1 < argc) o.dumpEvery = std::strtoull(argv[++i], nullptr, 10);
            else if (a.starts_with("--")) return Usage();
            else rest.push_back(a);
        }
    } catch (const IoError& e) {
        std::fprintf(stderr, "soakgen: %s\n", e.what());
        return 1;
    }
    if (rest.size() != 2) return Usage();
    o.seed = static_cast<uint32_t>(std::strtoul(rest[0].c_str(), nullptr, 10));
    o.ticks = std::strtoull(rest[1].c_str(), nullptr, 10);
    if (o.ticks < 400) return Usage();
    std::fputs(SoakScript(o).c_str(), stdout);
    return 0;
}
