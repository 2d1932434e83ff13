#pragma once
// The monster kinds of the current level's list. A list is a text file in
// the data folder's Monsters folder ("Monsters\<name>.mst"), one definition
// file name a line, extension included, used exactly as written. Reading
// stops at the end, at an empty line or at a line of one blank. Every kind
// is read once into memory; each monster a createobj-line places is built
// from its kind's copy, read from the start.
#include "archive/memfile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One loaded kind.
struct tmonst {
    std::string name;                // the file name as the list writes it ("orc.monster")
    std::vector<uint8_t> bytes;      // the whole definition file
    std::unique_ptr<tmemfile> data;  // a read cursor over bytes
};

inline constexpr int32_t MaxMonsterKinds = 10;
// A definition is 2240 bytes and a list a few names: a file larger than this
// is neither, and is not read.
inline constexpr int64_t MaxMonsterFileSize = 1 << 20;

class TMonstList {
public:
    TMonstList() { resetlist(); }

    // Releases every kind; nextslot goes back to 1.
    void resetlist();
    // Adds the kinds the list file at `path` names. A kind already loaded is
    // not read again; kinds beyond the tenth are ignored (said once on
    // stderr). A list or definition that cannot be read throws IoError
    // naming it; a line that is no plain file name is refused.
    void LoadList(const std::string& path);
    // The number (1 to 10) of the kind of that exact name, 0 when none.
    int32_t FindName(const std::string& name) const;
    tmonst& Entry(int32_t n) { return entries[static_cast<size_t>(n - 1)]; }

    int32_t nextslot = 1;
    std::array<tmonst, MaxMonsterKinds> entries;  // 1 .. nextslot - 1 in use
};

// The game's list, empty until a level names one.
extern TMonstList MonsterList;

// The kind names of a list file's text, up to its end, its first empty line
// or its first line of one blank.
std::vector<std::string> MonsterListLines(const std::vector<uint8_t>& text);
