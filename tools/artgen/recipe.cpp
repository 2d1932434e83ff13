/*
 * Turns recipe text into a tree of commands, without checking what the commands mean. ParseRecipe
 * reads line by line, cuts each into words with Tokenize and appends a command to the innermost
 * open block, or to the top list. Glyph and bitmap blocks bypass Tokenize and collect plain rows
 * until "end".
 */
#include "recipe.h"

#include <array>
#include <sstream>

namespace artgen {

namespace {

// A command that takes an "end" must be listed here; otherwise its "end" closes the block around
// it or is refused. Raw blocks need an entry too, since only listed commands are opened.
constexpr std::array BlockCommands = {"picture", "family", "font",    "glyph",   "bitmap", "repeat", "if",
                                      "shape",   "layer",  "clip",    "darken",  "lighten", "region", "transform"};

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

} // namespace

bool IsBlockCommand(std::string_view name) {
    for (const char* b : BlockCommands)
        if (name == b) return true;
    return false;
}

bool IsRawBlockCommand(std::string_view name) { return name == "glyph" || name == "bitmap"; }

std::vector<Token> Tokenize(std::string_view line, const Where& where) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would start, so a # inside a word or a quoted text is kept.
        if (c == '#') break;  // comment to the end of the line
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) throw ArtError(where, "a quoted text is not closed");
        } else {
            // A word runs to the next blank; braces may hold blanks.
            int depth = 0;
            // Makes {a + b} one word, braces included. Braces may nest, and a blank ends the word
            // only at depth 0.
            while (i < line.size()) {
                char d = line[i];
                if (depth == 0 && (d == ' ' || d == '\t' || d == '\r')) break;
                if (d == '{') ++depth;
                if (d == '}') {
                    if (depth == 0) throw ArtError(where, "a \"}\" without its \"{\"");
                    --depth;
                }
                t.text += d;
                ++i;
            }
            if (depth != 0) throw ArtError(where, "a \"{\" is not closed");
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<Command> ParseRecipe(std::string_view text, const std::string& fileName) {
    std::vector<Command> top;
    std::vector<Command*> open;  // the blocks being filled, innermost last
    std::istringstream in{std::string(text)};
    std::string line;
    Where where{fileName, 0};
    while (std::getline(in, line)) {
        ++where.line;
        // Checked before Tokenize, so # and quotes in a row are kept as data. Blank rows are
        // dropped, and just a bare "end" closes the block.
        if (!open.empty() && IsRawBlockCommand(open.back()->name)) {
            std::string row = Trim(line);
            if (row.empty()) continue;
            if (row == "end") {
                open.pop_back();
                continue;
            }
            open.back()->rows.push_back(row);
            continue;
        }
        std::vector<Token> words = Tokenize(line, where);
        if (words.empty()) continue;
        if (words[0].quoted) throw ArtError(where, "a line must start with a command, not a quoted text");
        if (words[0].text == "end") {
            if (words.size() != 1) throw ArtError(where, "\"end\" takes nothing after it");
            if (open.empty()) throw ArtError(where, "\"end\" without a block to close");
            open.pop_back();
            continue;
        }
        Command cmd;
        cmd.name = words[0].text;
        cmd.args.assign(words.begin() + 1, words.end());
        cmd.where = where;
        // Only the innermost block's list grows, so the lists holding the open blocks do not move
        // and the pointers in open stay valid. Appending to an outer list while an inner block is
        // open would break them.
        std::vector<Command>& list = open.empty() ? top : open.back()->body;
        list.push_back(std::move(cmd));
        if (IsBlockCommand(list.back().name)) open.push_back(&list.back());
    }
    // Names the innermost block left open. If "layer" inside "picture" lacks its "end", the
    // picture's "end" closes the layer and the error points to the picture.
    if (!open.empty())
        throw ArtError(open.back()->where, "\"" + open.back()->name + "\" is never closed with \"end\"");
    return top;
}

} // namespace artgen
