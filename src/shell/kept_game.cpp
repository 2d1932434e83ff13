/*
 * Turns a game in progress into lines of text and back. Writing puts a signature and version
 * first, then one keyed line per value, the variables, the changed tiles and a closing end line.
 * Reading splits the text into lines and words, checks each line as it comes, and checks what
 * relates several lines only after the last one. A fault in the text throws KeptGameError, so a
 * caller gets a whole game or none. The quoting, page and number helpers come in pairs that must
 * agree on the format.
 */
#include "shell/kept_game.h"

#include "platform/files.h"
#include "script/variables.h"

#include <charconv>
#include <map>

namespace {

// ---- writing ----

std::string Quoted(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : s) {
        // Unsigned, so that bytes above 127 do not turn negative and fall under the control
        // character test below; they are written unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Control characters would break the line format or be refused by Unquoted, so they
            // become two hex digits: 27 is written as \x1b, from 27 >> 4 = 1 and 27 & 15 = 11.
            if (c < 32 || c == 127) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// One line's worth of slots: the count, then for each slot its name or "-". The dash holds the
// place, since ReadPage matches slots by position: a count of 2 with the first and third of three
// held gives "2 first - third".
template <size_t N>
std::string Page(int32_t count, const std::array<bool, N>& held, const std::array<const char*, N>& names) {
    std::string line = std::to_string(count);
    for (size_t i = 0; i < N; ++i)
        line += std::string(" ") + (held[i] ? names[i] : "-");
    return line;
}

// ---- reading ----

[[noreturn]] void Fail(size_t lineNumber, const std::string& why) {
    throw KeptGameError("line " + std::to_string(lineNumber) + ": " + why);
}

// Splits at runs of blanks and tabs, so no word is ever empty. The words are views into the given
// text, which After relies on and which must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// What follows a word of the line, without the blanks around it.
std::string_view After(std::string_view line, std::string_view word) {
    // The word must be a view into this same line, as its address gives the offset. Unlike joining
    // words again, this keeps blanks inside the rest: after "string", the text "a  b" in quotes
    // keeps both its blanks.
    std::string_view rest = line.substr(static_cast<size_t>(word.data() + word.size() - line.data()));
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return rest;
}

// True only when the whole text is one decimal number that fits 32 bits. "12x" stops early and
// fails, "2147483648" is out of range and fails, and a leading plus sign is not accepted.
bool Number(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The value 0 to 15 in either letter case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted string that fills the whole text; false when it is not one.
bool Unquoted(std::string_view text, std::string& out) {
    // The size test comes first because a lone quote would otherwise count as both the opening and
    // the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    out.clear();
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Quoted escapes all of these, so a bare one means the text was not written by it.
        if (c == '"' || c < 32 || c == 127) return false;
        if (c != '\\') {
            out += text[i];
            continue;
        }
        // In the four characters "a\" the backslash is at 2, the step leads to 3, and 3 + 1
        // reaches the size: the last quote belongs to the escape and nothing closes the string.
        if (++i + 1 >= text.size()) return false; // the closing quote escaped
        switch (text[i]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // Both digits must lie before the closing quote. In "\x41" i is 2 and the size 6, so 5
            // is still inside and the result is 4 * 16 + 1 = 65; with one digit less it fails.
            if (i + 3 >= text.size()) return false;
            const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            // Leaves i on the second digit; the loop's own step then passes it.
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// One "var" line after the word "var".
TKeptVariable Variable(std::string_view rest, size_t lineNumber) {
    const std::vector<std::string_view> words = Words(rest);
    if (words.empty() || !IsValidName(words[0])) Fail(lineNumber, "a variable needs a name");
    TKeptVariable v;
    v.name = std::string(words[0]);
    // An absent type stays an empty view, which matches no type name and ends in the last branch's
    // error.
    const std::string_view type = words.size() > 1 ? words[1] : std::string_view();
    if (type == "bool") {
        v.vtype = VarBool;
        if (words.size() != 3 || (words[2] != "true" && words[2] != "false"))
            Fail(lineNumber, "variable " + v.name + " needs true or false");
        v.bvalue = words[2] == "true";
    } else if (type == "int") {
        v.vtype = VarInt;
        if (words.size() != 3 || !Number(words[2], v.ivalue))
            Fail(lineNumber, "variable " + v.name + " needs a 32-bit integer");
    } else if (type == "string") {
        v.vtype = VarString;
        // The value is taken from the raw rest of the line, because splitting into words would
        // lose the blanks inside the quotes.
        if (!Unquoted(After(rest, type), v.svalue))
            Fail(lineNumber, "variable " + v.name + " needs a quoted string");
        // Measured after unescaping, so \x1b counts as one character and not four.
        if (v.svalue.size() > MaxStringLength)
            Fail(lineNumber, "variable " + v.name + " is longer than 255 characters");
    } else {
        Fail(lineNumber, "variable " + v.name + " has no type (bool, int or string)");
    }
    return v;
}

// Reads what Page wrote. The words include the key itself, hence N + 2 of them: key, count and one
// for each slot.
template <size_t N>
void ReadPage(const std::vector<std::string_view>& words, size_t lineNumber, const char* what,
              const std::array<const char*, N>& names, int32_t& count, std::array<bool, N>& held) {
    if (words.size() != N + 2)
        Fail(lineNumber, std::string(what) + " needs a count and " + std::to_string(N) + " slots");
    if (!Number(words[1], count) || count < 1 || count > static_cast<int32_t>(N))
        Fail(lineNumber, std::string(what) + " count must be 1 to " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) {
        const std::string_view slot = words[i + 2];
        // A slot accepts only its own name, so items in another order are refused rather than
        // moved to their places.
        if (slot != "-" && slot != names[i])
            Fail(lineNumber, std::string(what) + " slot " + std::to_string(i) + " holds " + names[i] +
                                 " or -, not " + std::string(slot));
        held[i] = slot != "-";
    }
    // Each page starts with its first item and items are never taken away.
    if (!held[0]) Fail(lineNumber, std::string(what) + " lack the " + names[0]);
}

} // namespace

// Nothing is checked here: a game with health below 1, for example, is written but refused by
// ReadKeptGame, so the caller must not pass one.
std::string WriteKeptGame(const TKeptGame& g) {
    std::string out = std::string(KeptGameSignature) + " " + std::to_string(KeptGameVersion) + "\n";
    out += "# A game of Zot 2 in progress; \"Resume Game\" in the menu takes it up.\n";
    out += "level " + g.level + "\n";
    out += "position " + std::to_string(g.x) + " " + std::to_string(g.y) + "\n";
    out += "facing " + std::to_string(g.facing) + "\n";
    out += "health " + std::to_string(g.health) + "\n";
    out += "maxHealth " + std::to_string(g.maxHealth) + "\n";
    out += "money " + std::to_string(g.money) + "\n";
    out += "weapons " + Page(g.weaponCount, g.weapons, KeptWeaponNames) + "\n";
    out += "items " + Page(g.itemCount, g.items, KeptItemNames) + "\n";
    out += "equippedWeapon " + std::to_string(g.equippedWeapon) + "\n";
    out += "equippedItem " + std::to_string(g.equippedItem) + "\n";
    for (const TKeptVariable& v : g.variables) {
        out += "var " + v.name + " ";
        switch (v.vtype) {
        case VarBool:
            out += std::string("bool ") + BoolText(v.bvalue);
            break;
        case VarInt:
            out += "int " + std::to_string(v.ivalue);
            break;
        // Any type other than bool and int is written as a string.
        default:
            out += "string " + Quoted(v.svalue);
            break;
        }
        out += "\n";
    }
    for (const TKeptTile& t : g.tiles)
        out += "tile " + std::to_string(t.col) + " " + std::to_string(t.row) + " " + std::to_string(t.tile) + "\n";
    // Being last, this line lets the reader tell a complete text from one that was cut off.
    return out + "end\n";
}

TKeptGame ReadKeptGame(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final newline adds no empty line, and an empty text gives no lines at all, which the
    // signature test then refuses.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lines ended by a carriage return and newline read the same as those ended by a newline
        // alone.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }

    const std::string signature = std::string(KeptGameSignature) + " ";
    if (lines.empty() || lines[0].substr(0, signature.size()) != signature)
        throw KeptGameError("not a kept game");
    int32_t version = 0;
    // The number must fill the rest of the line exactly; even a trailing blank makes the version
    // unknown.
    if (!Number(lines[0].substr(signature.size()), version) || version != KeptGameVersion)
        throw KeptGameError("version " + std::string(lines[0].substr(signature.size())) + " is not known");

    TKeptGame g;
    std::map<std::string, size_t> seen; // keyed line -> its number
    bool ended = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t number = i + 1;
        const std::string_view line = lines[i];
        // Blank lines may follow the end, but comments may not.
        if (ended) {
            if (!Words(line).empty()) Fail(number, "text after the end");
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string key(words[0]);
        if (key == "end") {
            if (words.size() != 1) Fail(number, "end takes nothing");
            ended = true;
            continue;
        }
        if (key == "var") {
            // Variables and tiles are handled before the test for repeated keys, since a game may
            // have many of each; they keep the order of the text.
            g.variables.push_back(Variable(After(line, words[0]), number));
            continue;
        }
        if (key == "tile") {
            TKeptTile t;
            // Columns and rows have no upper limit here, because the level's size is not known
            // until its map is loaded.
            if (words.size() != 4 || !Number(words[1], t.col) || !Number(words[2], t.row) ||
                !Number(words[3], t.tile) || t.col < 0 || t.row < 0 || t.tile < 0 || t.tile > 65535)
                Fail(number, "tile needs a column, a row and a tile number from 0 to 65535");
            g.tiles.push_back(t);
            continue;
        }
        // Remembers the line's number too, for the checks after the loop that must name a line.
        if (!seen.emplace(key, number).second) Fail(number, key + " is given twice");
        // Reads a line that has exactly one number, both limits included: with 0 and 3, "facing 3"
        // passes and "facing 4" fails.
        auto one = [&](int32_t& out, int32_t low, int32_t high) {
            if (words.size() != 2 || !Number(words[1], out) || out < low || out > high)
                Fail(number,
                     key + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
        };
        if (key == "level") {
            // The whole rest of the line, so a name with blanks inside comes back complete.
            g.level = std::string(After(line, words[0]));
            // The name becomes a member name of the level archive: nothing
            // in it may lead out of the data folder.
            if (!platform::IsPlainFileName(g.level) || !platform::IsPlainFileName(g.level + ".lvl") ||
                g.level.size() > MaxStringLength)
                Fail(number, "the level name is no plain name");
        } else if (key == "position") {
            if (words.size() != 3 || !Number(words[1], g.x) || !Number(words[2], g.y))
                Fail(number, "position needs two numbers");
        } else if (key == "facing") {
            one(g.facing, 0, 3);
        } else if (key == "health") {
            one(g.health, 1, INT32_MAX);
        } else if (key == "maxHealth") {
            one(g.maxHealth, 1, INT32_MAX);
        } else if (key == "money") {
            one(g.money, INT32_MIN, INT32_MAX);
        } else if (key == "weapons") {
            ReadPage(words, number, "weapons", KeptWeaponNames, g.weaponCount, g.weapons);
        } else if (key == "items") {
            ReadPage(words, number, "items", KeptItemNames, g.itemCount, g.items);
        } else if (key == "equippedWeapon") {
            one(g.equippedWeapon, 0, static_cast<int32_t>(KeptWeaponNames.size()) - 1);
        } else if (key == "equippedItem") {
            one(g.equippedItem, 0, static_cast<int32_t>(KeptItemNames.size()) - 1);
        } else {
            Fail(number, "unknown line " + key);
        }
    }
    // Tested before the missing keys, so that a text cut off early is reported as such and not as
    // lacking some line.
    if (!ended) throw KeptGameError("cut short (no end line)");
    for (const char* key : {"level", "position", "facing", "health", "maxHealth", "money", "weapons", "items",
                            "equippedWeapon", "equippedItem"})
        if (!seen.count(key)) throw KeptGameError(std::string("no ") + key + " line");
    // Lines may come in any order, so values can be compared only now. Every key is known to be
    // present, so these lookups find real line numbers.
    if (g.health > g.maxHealth) Fail(seen["health"], "health is above maxHealth");
    // The index was limited to the page's slots when its line was read, so it cannot run past the
    // array.
    if (!g.weapons[static_cast<size_t>(g.equippedWeapon)])
        Fail(seen["equippedWeapon"], "the equipped weapon is not held");
    if (!g.items[static_cast<size_t>(g.equippedItem)])
        Fail(seen["equippedItem"], "the equipped item is not held");
    return g;
}
