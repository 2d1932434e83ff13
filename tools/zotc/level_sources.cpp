/*
 * Collects the archive's members in memory, checks scripts against maps, and writes to disk only
 * at the end. One pass over the sorted levels folder fills three things side by side: the members,
 * the tile set of each compiled map, and the script texts. The cross-check has to wait for that
 * pass to finish, since a script may sort before the map it names. Any bad source throws a
 * SourceError before the output folder is touched.
 */
#include "level_sources.h"

#include "map_source.h"
#include "source_error.h"
#include "source_text.h"

#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "script/level_script.h"
#include "script/variables.h"
#include "world/map_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Directory iteration has no defined order; sorting keeps the member order, and which error is met
// first, the same from run to run. Subfolders are passed over.
std::vector<fs::path> SortedFiles(const fs::path& dir) {
    if (!fs::is_directory(dir)) throw SourceError({dir.string(), 0}, "no such folder");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The header values a script gives literally, wherever they stand (a script
// may name its map inside an if-block; each such line counts).
struct LiteralHeader {
    std::string value;
    int line = 0;
};

// Keeps script order and repeated names, so a script that sets "map" twice yields two entries and
// both get checked.
std::vector<std::pair<std::string, LiteralHeader>> LiteralHeaders(const std::string& text) {
    std::vector<std::pair<std::string, LiteralHeader>> out;
    tvarlist none;
    int number = 0;
    for (std::string line : ScriptLines(std::vector<uint8_t>(text.begin(), text.end()))) {
        // Counted before any line is skipped, so the number stays in step with the script for
        // error messages.
        ++number;
        CleanLine(line);
        // These lines can hold an "=" without being header assignments. Only the "if" line itself
        // is passed over; assignments inside its block are still read.
        if (line.starts_with("if ") || line.starts_with("if(") || line.starts_with("createobj")) continue;
        if (line.find('=') == std::string::npos) continue;
        tvariable v;
        if (ParseAssignment(line, v, none) && v.vtype == VarString) out.push_back({v.name, {v.svalue, number}});
    }
    return out;
}

} // namespace

void BuildLevelArchive(const std::string& levelsDir, const std::string& tilesDir, const std::string& outDir) {
    MapSourceLibrary lib(levelsDir, tilesDir);
    std::vector<StuffMember> members;
    std::map<std::string, std::string> memberSource;  // lowered member name -> source file
    std::map<std::string, std::string> mapTileSets;   // map name -> tile set it is drawn with
    std::vector<std::pair<std::string, std::string>> scripts;  // file name, text

    // Names are compared in lower case, so "Cave.lvl" and "cave.lvl" in one folder are refused
    // even where the file system keeps them apart. The member itself keeps its spelling.
    auto add = [&](const std::string& name, const std::string& source, std::vector<uint8_t> data) {
        if (name.size() > StuffNameSize)
            throw SourceError({source, 0}, "the archive member \"" + name + "\" is longer than 32 characters");
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (auto it = memberSource.find(key); it != memberSource.end())
            throw SourceError({source, 0}, "makes the member \"" + name + "\", as " + it->second + " does already");
        memberSource[key] = source;
        members.push_back({name, std::move(data)});
    };

    for (const fs::path& path : SortedFiles(levelsDir)) {
        const std::string file = path.filename().string();
        const std::string ext = path.extension().string();
        // Names and extensions must match in case here: "INTRO.LVL" falls through to the error at
        // the end.
        if (file == "game.cfg" || ext == ".lvl" || ext == ".talk") {
            std::string text = ReadSourceFile(path.string(), file);
            if (ext == ".lvl") scripts.push_back({file, text});
            add(file, file, Bytes(text));
        } else if (ext == ".mapsrc") {
            CompiledMap m = CompileMapSource(ReadSourceFile(path.string(), file), file, lib);
            const std::string name = path.stem().string();
            // Keyed by the stem in its own case: "cave.mapsrc" is stored as "cave" here and
            // becomes the member "cave.map".
            mapTileSets[name] = m.tileset;
            add(name + ".map", file, EncodeMap(m.layers));
        } else if (ext == ".legend" || ext == ".md") {
            // read by the maps; notes for people
        } else {
            throw SourceError({file, 0}, "is no level source (game.cfg, *.lvl, *.talk, *.mapsrc, *.legend)");
        }
    }
    for (const char* needed : {"game.cfg", "init.lvl"})
        if (!memberSource.count(needed)) throw SourceError({levelsDir, 0}, std::string("has no ") + needed);

    for (const auto& [file, text] : scripts) {
        std::vector<std::pair<std::string, LiteralHeader>> headers = LiteralHeaders(text);
        std::vector<LiteralHeader> sets;
        for (const auto& [key, h] : headers)
            if (key == "tileset") sets.push_back(h);
        for (const auto& [key, h] : headers) {
            if (key != "map" && key != "mapp") continue;
            auto m = mapTileSets.find(h.value);
            if (m == mapTileSets.end())
                throw SourceError({file, h.line}, "names the map \"" + h.value + "\", but there is no " + h.value + ".mapsrc");
            // Every literal tile set in the script must agree with every map it names, wherever
            // the lines stand. A script that names two different sets and a map is therefore
            // always refused, while one without a literal tile set passes.
            for (const LiteralHeader& s : sets)
                if (s.value != m->second)
                    throw SourceError({file, s.line}, "names the tile set \"" + s.value + "\", but the map \"" +
                                                          h.value + "\" is drawn with \"" + m->second + "\"");
        }
    }

    fs::create_directories(outDir);
    // Written beside the archive and renamed over it, so a failed build never
    // leaves half an archive behind.
    const fs::path target = fs::path(outDir) / LevelArchiveName;
    // The temporary file sits in the same folder because a rename cannot be relied on to cross
    // file systems.
    const fs::path temp = fs::path(outDir) / (std::string(LevelArchiveName) + ".part");
    WriteStuff(temp.string(), members);
    fs::rename(temp, target);
}
