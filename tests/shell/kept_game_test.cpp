// The kept game's text: what the writer writes the reader takes back whole,
// and a text that is damaged anywhere is refused with the reason.
#include "script/variables.h"
#include "shell/kept_game.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One fully filled record, written out as text, is the base of the tests here: the text must read
// back equal, be refused at the prefixes tried, and be refused with a fitting reason after a small
// piece of damage. Most damage is made by searching for a literal piece such as "money 4200" and
// swapping it, so the values set here and the strings in the tests have to change together.
// Replaced reports a piece it cannot find, which keeps a case from quietly testing an undamaged
// text.
TKeptGame Sample() {
    // The values sit on the edges the format has to carry. Slot 1 of the weapons is empty and is
    // written as "-", equippedWeapon 2 names a slot that is held, the integers reach both ends of
    // 32 bits, the long string has exactly the 255 characters allowed, and 65535 is the largest
    // tile.
    return TKeptGame{.level = "inn",
                     .x = 304,
                     .y = -12,
                     .facing = 3,
                     .health = 17,
                     .maxHealth = 30,
                     .money = 4200,
                     .weaponCount = 3,
                     .itemCount = 2,
                     .weapons = {true, false, true},
                     .items = {true, true},
                     .equippedWeapon = 2,
                     .equippedItem = 1,
                     .variables = {
                         {"gamewin", VarBool, false, 0, ""},
                         {"metmarla", VarBool, true, 0, ""},
                         {"visits", VarInt, false, INT32_MIN, ""},
                         {"gold", VarInt, false, INT32_MAX, ""},
                         {"motto", VarString, false, 0, "say \"hi\"\\ \tnow\r\n\x01\x7f caf\xc3\xa9"},
                         {"empty", VarString, false, 0, ""},
                         {"long", VarString, false, 0, std::string(255, 'z')},
                         {"visits", VarInt, false, 5, ""}, // a list may hold a name twice; the first wins
                     },
                     .tiles = {{30, 10, 365}, {0, 11, 0}, {7, 11, 65535}}};
}

// Equal records, or both written out to show where they part.
void ExpectSame(const TKeptGame& read, const TKeptGame& written) {
    // The records are compared with == inside EXPECT_TRUE so that a failure prints both as
    // kept-game text, where the differing line is easy to find.
    EXPECT_TRUE(read == written) << WriteKeptGame(read) << "is not\n" << WriteKeptGame(written);
}

// Works on its own copy and changes the first occurrence only, so the piece passed in must be long
// enough to hit the intended line.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns a string. The text then comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(KeptGame, WhatIsWrittenReadsBackWholeAndReadsAsText) {
    const TKeptGame g = Sample();
    const std::string text = WriteKeptGame(g);
    ExpectSame(ReadKeptGame(text), g);

    // rfind from position 0 can match only at the very start, so this asks whether the text begins
    // with the header.
    EXPECT_EQ(text.rfind("zot2 kept game 1\n", 0), 0u) << text;
    for (const char* line :
         {"\nlevel inn\n", "\nposition 304 -12\n", "\nweapons 3 dagger - shotgun\n", "\nitems 2 herb beer\n",
          "\nvar metmarla bool true\n", "\nvar visits int -2147483648\n",
          "\ntile 30 10 365\n", "\ntile 7 11 65535\n",
          "\nvar motto string \"say \\\"hi\\\"\\\\ \\tnow\\r\\n\\x01\\x7f caf\xc3\xa9\"\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The five characters are the whole last line with the newline before it. This closing line is
    // what lets a reader notice that a text was cut short.
    EXPECT_EQ(text.substr(text.size() - 5), "\nend\n");

    // What a person may do to it: comments, blank lines, blanks, CR LF.
    std::string edited = Replaced(text, "level inn\n", "  # where the hero is\n\n  level   inn  \r\n");
    // Each edit builds on the one before, so the single read below meets all of them together.
    // Here a tab stands as the separator and a CR comes before the LF.
    edited = Replaced(edited, "facing 3\n", "facing\t3\r\n");
    // Blanks may be added freely around these words, but those inside a quoted string belong to
    // its value.
    edited = Replaced(edited, "var metmarla bool true\n", "\tvar  metmarla  bool  true \n");
    // Blank lines may follow the end line. Anything else there is refused, as the "text after the
    // end" case shows.
    edited += " \n\n";
    ExpectSame(ReadKeptGame(edited), g);
}

TEST(KeptGame, ATextCutShortAnywhereIsRefused) {
    // The cuts run from the empty text to one ending in "en". A text that lacks only its final
    // newline is not tried. Writing n + 1 < size also avoids size - 1, which would wrap around for
    // an empty text.
    const std::string text = WriteKeptGame(Sample());
    // Every prefix that loses at least the last line's last letter.
    for (size_t n = 0; n + 1 < text.size(); ++n)
        EXPECT_THROW(ReadKeptGame(text.substr(0, n)), KeptGameError) << n;
}

TEST(KeptGame, DamagedOrForeignTextsAreRefusedWithTheReason) {
    // Each case starts again from this intact text, so the damage of one never reaches the next.
    const std::string good = WriteKeptGame(Sample());
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Limits are crossed by one step where there is a limit: 2147483648 for an integer, 256
    // letters for a string, 31 health against a maxHealth of 30, 65536 for a tile. A new case
    // should break one rule only, or the reader may give another reason first.
    const Case cases[] = {
        {"foreign", "\x89PNG\r\n\x1a\n", "not a kept game"},
        {"another version", Replaced(good, "zot2 kept game 1", "zot2 kept game 2"), "version 2 is not known"},
        {"a variable without a type", Replaced(good, "var metmarla bool true", "var metmarla true"),
         "variable metmarla has no type"},
        {"a variable of another type", Replaced(good, "var metmarla bool true", "var metmarla float 1.5"),
         "variable metmarla has no type"},
        {"a variable without a name", Replaced(good, "var metmarla bool true", "var 9lives bool true"),
         "a name"},
        {"a bool that is none", Replaced(good, "var metmarla bool true", "var metmarla bool yes"),
         "true or false"},
        {"an integer beyond 32 bits", Replaced(good, "var gold int 2147483647", "var gold int 2147483648"),
         "32-bit integer"},
        {"a string unquoted", Replaced(good, "var empty string \"\"", "var empty string hello"),
         "quoted string"},
        {"an unknown escape", Replaced(good, "var empty string \"\"", "var empty string \"a\\qb\""),
         "quoted string"},
        {"a string too long", Replaced(good, std::string(255, 'z'), std::string(256, 'z')),
         "longer than 255"},
        {"a path for a level", Replaced(good, "level inn", "level ../inn"), "no plain name"},
        {"a folder in the level", Replaced(good, "level inn", "level maps/inn"), "no plain name"},
        {"no level", Replaced(good, "level inn\n", ""), "no level line"},
        {"a line twice", Replaced(good, "money 4200\n", "money 4200\nmoney 1\n"), "money is given twice"},
        {"an unknown line", Replaced(good, "money 4200\n", "money 4200\nmana 3\n"), "unknown line mana"},
        {"a facing out of range", Replaced(good, "facing 3", "facing 4"),
         "facing needs a number from 0 to 3"},
        {"a dead hero", Replaced(good, "health 17", "health 0"), "health needs a number"},
        {"health above the most", Replaced(good, "health 17", "health 31"), "above maxHealth"},
        {"a weapon in another's slot", Replaced(good, "dagger - shotgun", "dagger shotgun -"),
         "slot 1 holds sword or -, not shotgun"},
        {"no dagger", Replaced(good, "dagger - shotgun", "- - shotgun"), "lack the dagger"},
        {"a count beyond the slots", Replaced(good, "items 2 herb beer", "items 3 herb beer"),
         "count must be 1 to 2"},
        {"the equipped weapon not held", Replaced(good, "equippedWeapon 2", "equippedWeapon 1"),
         "equipped weapon is not held"},
        {"text after the end", good + "level inn\n", "text after the end"},
        {"a tile beyond 16 bits", Replaced(good, "tile 30 10 365", "tile 30 10 65536"), "tile needs a column"},
        {"a tile left of the map", Replaced(good, "tile 30 10 365", "tile -1 10 365"), "tile needs a column"},
        {"a tile without its row", Replaced(good, "tile 30 10 365", "tile 30 365"), "tile needs a column"},
    };
    for (const Case& c : cases) {
        // A case that is read without complaint is noted and the loop goes on, so one run shows
        // every such case. Only KeptGameError is caught; another kind of exception fails the test.
        try {
            ReadKeptGame(c.text);
            ADD_FAILURE() << c.what << " was read";
        } catch (const KeptGameError& e) {
            // The reason is looked for as a part of the message, which leaves the reader free to
            // say more around it.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}
