#pragma once
// The kept game: what survives from one run of the game to the next. A level
// change keeps exactly the script variables and the hero (every other object
// belongs to its level, whose script builds it again when the level is
// entered), so that is all a kept game holds, as text a person can read:
//
//   zot2 kept game 1
//   # lines beginning with "#" and blank lines are skipped
//   level inn
//   position 304 400
//   facing 2
//   health 25
//   maxHealth 30
//   money 17
//   weapons 2 dagger sword -
//   items 1 herb -
//   equippedWeapon 1
//   equippedItem 0
//   var gamewin bool false
//   var visits int 3
//   var greeting string "hello \"stranger\""
//   tile 30 10 365
//   end
//
// The first line names the format and its version. "level" is the level's
// name as the scripts write it (its script is that name + ".lvl"); the
// position is the hero's centre in that level's pixels; facing is 0 down,
// 1 right, 2 up, 3 left. "weapons" and "items" give the count of cells the
// inventory shows, then every fixed slot by its item's name, "-" when empty.
// The "var" lines are the script variables in the order of their list,
// newest first, each with its type; a string is quoted with "\" escaping a
// quote, a backslash and any control character (\n, \r, \t, \xHH). Each
// "tile" line is a cell of the level's base layer, by column and row, that
// differs from the level's map: a bush cut or lifted, a rock taken away, so
// that the hero is not taken up standing in a bush that grew back. "end"
// closes the file, so a file cut short anywhere is known.
//
// Every other line, each keyed line missing or repeated, and every value out
// of its range make the file unreadable: ReadKeptGame throws, saying why.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int KeptGameVersion = 1;
inline constexpr const char* KeptGameSignature = "zot2 kept game";

// The fixed slots of the hero's two pages, by the name of what they hold.
inline constexpr std::array<const char*, 3> KeptWeaponNames = {"dagger", "sword", "shotgun"};
inline constexpr std::array<const char*, 2> KeptItemNames = {"herb", "beer"};

struct TKeptVariable {
    std::string name;
    uint8_t vtype = 0; // VarBool, VarInt or VarString
    bool bvalue = false;
    int32_t ivalue = 0;
    std::string svalue;
    friend bool operator==(const TKeptVariable&, const TKeptVariable&) = default;
};

// A cell of the base layer that is not as the map has it.
struct TKeptTile {
    int32_t col = 0, row = 0;
    int32_t tile = 0; // 0 to 65535
    friend bool operator==(const TKeptTile&, const TKeptTile&) = default;
};

struct TKeptGame {
    std::string level;
    int32_t x = 0, y = 0;
    int32_t facing = 0;
    int32_t health = 0, maxHealth = 0;
    int32_t money = 0;
    int32_t weaponCount = 0, itemCount = 0;
    std::array<bool, KeptWeaponNames.size()> weapons{}; // the slot holds its weapon
    std::array<bool, KeptItemNames.size()> items{};
    int32_t equippedWeapon = 0, equippedItem = 0;
    std::vector<TKeptVariable> variables; // newest first, as in the list
    std::vector<TKeptTile> tiles;         // row by row, each row left to right
    friend bool operator==(const TKeptGame&, const TKeptGame&) = default;
};

// Why a kept game cannot be read.
class KeptGameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string WriteKeptGame(const TKeptGame& game);
TKeptGame ReadKeptGame(std::string_view text); // throws KeptGameError
