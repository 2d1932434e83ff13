#pragma once
// The monster definition file (".monster" in the Monsters folder), 2240 bytes,
// little-endian, integers 32-bit signed:
//   0 health, 4 path grid side, 8 speed, 12 jump speed, 16 sight, 20 reach,
//   24 hit box width, 28 hit box height,
//   32 clip bottom, 36 clip right, 40 clip top, 44 clip left (reversed order),
//   48 walk block, 596 attack block, 1144 hit block, 1692 death block.
// An action block is 548 bytes: a 256-byte frame set name field, a 256-byte
// sound name field (each a length byte and up to 255 characters), the rate,
// and eight drawing offsets stored as oy1, ox2, oy2, ox3, oy3, ox1, oy0, ox0.
// The content compiler writes these files and the monster list reads them.
#include "world/object.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr size_t MonsterFileSize = 2240;
inline constexpr size_t MonsterBlockSize = 548;
inline constexpr size_t MonsterNameFieldSize = 256;
inline constexpr int MonsterBlockCount = 4;

struct TMonsterOffset {
    int32_t x = 0, y = 0;
};

struct TMonsterBlock {
    std::string frameSet;  // as stored, extension and all
    std::string sound;
    int32_t rate = 0;
    std::array<TMonsterOffset, 4> offsets{};  // by facing: 0 down, 1 right, 2 up, 3 left
};

struct TMonsterFile {
    int32_t health = 0, gridsize = 0, speed = 0, jumpspeed = 0, sight = 0, reach = 0;
    int32_t w = 0, h = 0;
    TClipRect clip;  // in the usual order here; the file stores it backwards
    // walk, attack, hit, death
    std::array<TMonsterBlock, MonsterBlockCount> blocks{};
    int blocksRead = 0;  // how many blocks a (possibly short) read completed
};

enum MonsterBlockIndex { MonsterWalk = 0, MonsterAttack = 1, MonsterHit = 2, MonsterDeath = 3 };

// The 2240 bytes. A name longer than 255 characters is a caller's mistake:
// std::invalid_argument.
std::vector<uint8_t> EncodeMonster(const TMonsterFile& def);

// Reads the fields in file order into out. A file shorter than 2240 bytes
// throws IoError "Read beyond end of file" where the data runs out; out keeps
// every field read before that point, and blocksRead says which action blocks
// came through whole. Bytes beyond 2240 are ignored.
void DecodeMonster(std::span<const uint8_t> data, TMonsterFile& out);

// A frame set name as the monster uses it: the last "." and what follows are
// removed unless a "\" or ":" comes after that "." ("orcwalk.vsp" gives "orcwalk").
std::string FrameSetWithoutExtension(const std::string& name);
