/*
 * Builds the monster output in two phases. First it compiles the sources and checks the lists,
 * holding the results in memory; only then does it write them and delete leftovers. A mistake in a
 * source therefore throws before the output folder is touched.
 */
#include "monster_sources.h"

#include "monster_source.h"
#include "source_error.h"
#include "source_text.h"

#include "monsters/monster_file.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

void BuildMonsters(const std::string& monstersDir, const std::string& outDir) {
    if (!fs::is_directory(monstersDir)) return;  // no monsters yet: no Monsters folder
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(monstersDir))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the same mistake get reported first on
    // every run.
    std::sort(files.begin(), files.end());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> outputs;
    std::set<std::string> kinds;
    // Lists wait until kinds is complete, since "a.mst" sorts before the "orc.mon" it may name.
    std::vector<fs::path> lists;
    for (const fs::path& path : files) {
        const std::string file = path.filename().string();
        const std::string ext = path.extension().string();
        if (ext == ".mon") {
            // Kinds are kept under their output name: "orc.mon" is entered as "orc.monster", and a
            // list has to name it that way.
            const std::string kind = path.stem().string() + ".monster";
            outputs.push_back({kind, EncodeMonster(CompileMonsterSource(ReadSourceFile(path.string(), file), file))});
            kinds.insert(kind);
        } else if (ext == ".mst") {
            lists.push_back(path);
        } else if (ext != ".md") {
            throw SourceError({file, 0}, "is no monster source (*.mon, *.mst)");
        }
    }
    for (const fs::path& path : lists) {
        const std::string file = path.filename().string();
        const std::string text = ReadSourceFile(path.string(), file);
        // The game reads a list up to its first empty line (or a line of one
        // blank) and takes every line exactly as written.
        for (const SourceLine& line : SplitSourceLines(text)) {
            // Ends the checking only; the lines below are still copied with the rest of the text.
            if (line.text.empty() || line.text == " ") break;
            if (!platform::IsPlainFileName(line.text))
                throw SourceError({file, line.number}, "\"" + line.text + "\" is not a plain file name");
            if (!kinds.count(line.text))
                throw SourceError({file, line.number}, "names \"" + line.text + "\", which no .mon source makes");
        }
        outputs.push_back({file, std::vector<uint8_t>(text.begin(), text.end())});
    }
    // Nothing to write, for instance when the folder holds only .md files: the output folder is
    // neither created nor cleaned.
    if (outputs.empty()) return;

    const fs::path dir = fs::path(outDir) / "Monsters";
    fs::create_directories(dir);
    std::set<std::string> made;
    for (const auto& [name, bytes] : outputs) {
        platform::WriteWholeFile((dir / name).string(), bytes.data(), bytes.size());
        made.insert(name);
    }
    // Runs after the writing, when made holds every name produced. Files with other extensions
    // stay.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".monster" || ext == ".mst") && !made.count(e.path().filename().string()))
            fs::remove(e.path());
    }
}
