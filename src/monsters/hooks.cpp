/*
 * Gives the script layer its three entry points into this module: emptying MonsterList, filling it
 * from a list file, and building a monster from a loaded kind.
 */
#include "monsters/hooks.h"

#include "monsters/monster_list.h"
#include "script/create_obj.h"
#include "script/level_script.h"

#include <memory>

tMonster* BuildMonster(const std::string& kind, int32_t x, int32_t y, const std::string& deathAssignment) {
    const int32_t n = MonsterList.FindName(kind + ".monster");
    if (n == 0) return nullptr;
    tmonst& entry = MonsterList.Entry(n);
    // Held by a unique_ptr so that an exception while the definition is read frees the monster;
    // the caller owns it after the release.
    auto m = std::make_unique<tMonster>(tMonsterInfo{kind, x, y}, deathAssignment);
    m->LoadFromMemory(*entry.data, "Monsters/" + entry.name);
    // The next monster of this kind reads the same definition.
    entry.data->MemSeek(0);
    return m.release();
}

void InstallMonsterHooks() {
    MonsterBuilder = BuildMonster;
    ResetMonsterListHook = [] { MonsterList.resetlist(); };
    LoadMonsterListHook = [](const std::string& path) { MonsterList.LoadList(path); };
}
