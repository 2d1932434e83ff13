/*
 * Keeps the loaded monster kinds in slots numbered from 1, which leaves 0 free to mean not found.
 * LoadList fills the slot at nextslot and FindName searches only the slots below it, so nextslot
 * alone decides which entries count.
 */
#include "monsters/monster_list.h"

#include "platform/files.h"
#include "platform/io_error.h"
#include "script/level_script.h"

#include <cstdio>

TMonstList MonsterList;

std::vector<std::string> MonsterListLines(const std::vector<uint8_t>& text) {
    std::vector<std::string> names;
    for (std::string& line : ScriptLines(text)) {
        if (line.empty() || line == " ") break;
        names.push_back(std::move(line));
    }
    return names;
}

void TMonstList::resetlist() {
    // A number FindName gave before the reset is stale afterwards: its entry has no data left to
    // read.
    for (tmonst& e : entries) e = tmonst{};
    nextslot = 1;
}

void TMonstList::LoadList(const std::string& path) {
    bool full = false;
    for (const std::string& name : MonsterListLines(platform::ReadWholeFile(path, MaxMonsterFileSize))) {
        // Comes before the test for room, so a repeated name in a full list causes no message.
        if (FindName(name) != 0) continue;  // a kind is never loaded twice
        if (nextslot > MaxMonsterKinds) {
            if (!full) std::fprintf(stderr, "zot2: %s names more than ten monster kinds; the rest are left out\n",
                                    path.c_str());
            full = true;
            continue;
        }
        // A definition is a file of the Monsters folder, never one elsewhere.
        const std::optional<std::string> file = platform::DataPath("Monsters\\" + name);
        if (!platform::IsPlainFileName(name) || !file) throw IoError("Monsters/" + name, platform::RefusedName(name));
        tmonst& e = Entry(nextslot);
        e.name = name;
        e.bytes = platform::ReadWholeFile(*file, MaxMonsterFileSize);
        // The cursor reads over e.bytes, so the bytes are filled first and must not change while
        // it is in use.
        e.data = std::make_unique<tmemfile>(e.bytes);
        // Moved on only once the reading has worked: a definition that throws leaves its slot
        // outside the search, and the kinds before it stay loaded.
        ++nextslot;
    }
}

int32_t TMonstList::FindName(const std::string& name) const {
    for (int32_t i = 1; i < nextslot; ++i)
        if (entries[static_cast<size_t>(i - 1)].name == name) return i;
    return 0;
}
