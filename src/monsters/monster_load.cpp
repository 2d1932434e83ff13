// Reading a monster's definition into it (the file's layout is in monster_file.h).
#include "monsters/chase.h"
#include "monsters/jump_attack.h"
#include "monsters/monster.h"
#include "monsters/monster_die.h"
#include "monsters/monster_hit.h"
#include "monsters/wander.h"
#include "platform/io_error.h"
#include "platform/message_box.h"

#include <algorithm>

// Decodes the definition, copies its numbers and builds an action for each block that came through
// whole. An action whose block is absent stays null, and changeaction ignores requests for it.
void tMonster::LoadFromMemory(tmemfile& stream, const std::string& source) {
    // Held inside the data so that the span below cannot start outside it.
    const int32_t from = std::clamp(stream.Position, 0, stream.Size);
    const std::span<const uint8_t> rest(stream.Data + from, static_cast<size_t>(stream.Size - from));
    TMonsterFile def;
    bool complete = true;
    try {
        DecodeMonster(rest, def);
    } catch (const IoError&) {
        complete = false;  // def holds what came before the cut, the rest stays 0
    }
    // Ends just past this definition, or at the end of a shorter stream: 1000 bytes read from 0
    // leave the position at 1000.
    stream.MemSeek(from + static_cast<int32_t>(std::min(rest.size(), MonsterFileSize)));

    // Copied even after a cut: data of 30 bytes still gives the numbers up to w, while h is 0.
    health = def.health;
    gridsize = def.gridsize;
    speed = def.speed;
    jumpspeed = def.jumpspeed;
    sight = def.sight;
    reach = def.reach;
    w = def.w;
    h = def.h;
    clip = def.clip;
    if (def.blocksRead > MonsterWalk) {
        // Both walking actions come from the walk block.
        DefaultAction = std::make_unique<tWander>(*this, def.blocks[MonsterWalk]);
        // Set directly rather than through changeaction, so calc starts with this action's call
        // and makes no setup call first.
        action = DefaultAction.get();
        ChaseAction = std::make_unique<tChase>(*this, def.blocks[MonsterWalk]);
    }
    // Blocks arrive in index order, so blocksRead 2 means walk and attack are there, and hit and
    // death are not.
    if (def.blocksRead > MonsterAttack) AttackAction = std::make_unique<tJumpAttack>(*this, def.blocks[MonsterAttack]);
    if (def.blocksRead > MonsterHit) HitAction = std::make_unique<tHit>(*this, def.blocks[MonsterHit]);
    if (def.blocksRead > MonsterDeath) DeathAction = std::make_unique<tDie>(*this, def.blocks[MonsterDeath]);
    if (!complete) platform::ShowMessage("Zot 2", source.empty() ? MonsterReadError : source + ": " + MonsterReadError);
}
