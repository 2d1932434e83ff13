// Any bytes as a monster definition and as a monster list, the readers alone
// (monster_fuzz also lets the monster live, which is far slower). A whole
// definition written again reads back the same; a list loads every kind once.
#include "fuzz_file.h"
#include "monsters/monster_file.h"
#include "monsters/monster_list.h"
#include "platform/files.h"
#include "platform/io_error.h"

#include <filesystem>
#include <vector>

namespace {

bool SameBlock(const TMonsterBlock& a, const TMonsterBlock& b) {
    if (a.frameSet != b.frameSet || a.sound != b.sound || a.rate != b.rate) return false;
    for (size_t f = 0; f < a.offsets.size(); ++f)
        if (a.offsets[f].x != b.offsets[f].x || a.offsets[f].y != b.offsets[f].y) return false;
    return true;
}

bool Same(const TMonsterFile& a, const TMonsterFile& b) {
    if (a.health != b.health || a.gridsize != b.gridsize || a.speed != b.speed || a.jumpspeed != b.jumpspeed ||
        a.sight != b.sight || a.reach != b.reach || a.w != b.w || a.h != b.h || a.clip.left != b.clip.left ||
        a.clip.top != b.clip.top || a.clip.right != b.clip.right || a.clip.bottom != b.clip.bottom)
        return false;
    for (size_t i = 0; i < a.blocks.size(); ++i)
        if (!SameBlock(a.blocks[i], b.blocks[i])) return false;
    return true;
}

void Prepare() {
    std::filesystem::create_directories("Monsters");
    const std::vector<uint8_t> kind(MonsterFileSize, 1);
    platform::WriteWholeFile("Monsters/a.monster", kind.data(), kind.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InDataFolder here;
    static const bool ready = (Prepare(), true);
    (void)ready;

    TMonsterFile def;
    try {
        DecodeMonster({data, size}, def);
        TMonsterFile again;
        DecodeMonster(EncodeMonster(def), again);
        if (!Same(def, again)) __builtin_trap();
    } catch (const IoError&) {
        if (size >= MonsterFileSize) __builtin_trap();  // a whole file always reads
    }
    for (const TMonsterBlock& b : def.blocks) (void)FrameSetWithoutExtension(b.frameSet);

    platform::WriteWholeFile("Monsters/x.mst", data, size);
    TMonstList list;
    try {
        list.LoadList("Monsters/x.mst");
    } catch (const IoError&) {
    }
    for (int32_t i = 1; i < list.nextslot; ++i)
        if (list.FindName(list.Entry(i).name) != i) __builtin_trap();  // no kind loaded twice
    return 0;
}
