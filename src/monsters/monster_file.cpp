/*
 * Turns a monster definition into its bytes and back. EncodeMonster and DecodeMonster go through
 * the fields in sequence without naming any position, so their orders must change together;
 * OffsetOrder is shared by both. Names pass through WriteName and ReadName, which keep each field
 * at its fixed width.
 */
#include "monsters/monster_file.h"

#include "world/byte_reader.h"

#include <stdexcept>

// The eight offsets in the order the file keeps them: (facing, is y).
static constexpr std::array<std::pair<int, bool>, 8> OffsetOrder = {{
    {1, true}, {2, false}, {2, true}, {3, false}, {3, true}, {1, false}, {0, true}, {0, false},
}};

static void WriteName(ByteWriter& w, const std::string& name) {
    // The length byte takes one of the 256 bytes, and 255 is also the largest length it can hold.
    if (name.size() > MonsterNameFieldSize - 1) throw std::invalid_argument("monster: name longer than 255 characters");
    w.U8(static_cast<uint8_t>(name.size()));
    w.Bytes(name.data(), name.size());
    // Pads the field so that what follows keeps its place: a name of 11 characters is followed by
    // 244 zeros.
    for (size_t i = name.size() + 1; i < MonsterNameFieldSize; ++i) w.U8(0);
}

static std::string ReadName(ByteReader& r) {
    r.Need(MonsterNameFieldSize);
    const uint8_t len = r.U8();
    std::string s(len, '\0');
    r.Read(s.data(), len);
    // Whatever follows the name in its field is passed over unread, so the padding need not be
    // zero.
    r.Skip(MonsterNameFieldSize - 1 - len);
    return s;
}

std::vector<uint8_t> EncodeMonster(const TMonsterFile& def) {
    std::vector<uint8_t> out;
    // Twelve numbers of 4 bytes and four blocks of 548 make 48 + 2192 = 2240.
    out.reserve(MonsterFileSize);
    ByteWriter w{out};
    for (int32_t v : {def.health, def.gridsize, def.speed, def.jumpspeed, def.sight, def.reach, def.w, def.h})
        w.I32(v);
    w.I32(def.clip.bottom);
    w.I32(def.clip.right);
    w.I32(def.clip.top);
    w.I32(def.clip.left);
    for (const TMonsterBlock& b : def.blocks) {
        WriteName(w, b.frameSet);
        WriteName(w, b.sound);
        w.I32(b.rate);
        for (auto [facing, isY] : OffsetOrder) w.I32(isY ? b.offsets[facing].y : b.offsets[facing].x);
    }
    return out;
}

void DecodeMonster(std::span<const uint8_t> data, TMonsterFile& out) {
    ByteReader r(data);
    // Reset first, since out may hold an earlier result, and raised only after a whole block, so
    // it is right even when the reader throws midway.
    out.blocksRead = 0;
    for (int32_t* v : {&out.health, &out.gridsize, &out.speed, &out.jumpspeed, &out.sight, &out.reach, &out.w, &out.h})
        *v = r.I32();
    out.clip.bottom = r.I32();
    out.clip.right = r.I32();
    out.clip.top = r.I32();
    out.clip.left = r.I32();
    for (TMonsterBlock& b : out.blocks) {
        // A block is taken whole or not at all, so a short file never leaves
        // an action half described.
        r.Need(MonsterBlockSize);
        b.frameSet = ReadName(r);
        b.sound = ReadName(r);
        b.rate = r.I32();
        for (auto [facing, isY] : OffsetOrder) (isY ? b.offsets[facing].y : b.offsets[facing].x) = r.I32();
        ++out.blocksRead;
    }
}

std::string FrameSetWithoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    // In "sets.old\walk" the last dot belongs to a folder, so the name stays whole.
    if (name.find_first_of("\\:", dot) != std::string::npos) return name;
    return name.substr(0, dot);
}
