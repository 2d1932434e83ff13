#pragma once
// Recipe text: lines of words, read into a tree of commands. Blocks open
// with a block command and close with "end"; "glyph" and "bitmap" blocks hold
// raw pixel rows instead of commands. "#" starts a comment (outside quotes
// and braces); "{...}" keeps an expression with spaces in one word.
#include "errors.h"

#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Command {
    std::string name;
    std::vector<Token> args;
    Where where;
    std::vector<Command> body;      // for block commands
    std::vector<std::string> rows;  // for raw blocks (glyph, bitmap)
};

bool IsBlockCommand(std::string_view name);
bool IsRawBlockCommand(std::string_view name);

// Splits one line into words; throws on an unclosed quote or brace.
std::vector<Token> Tokenize(std::string_view line, const Where& where);

// Reads a whole recipe text into its top-level commands.
std::vector<Command> ParseRecipe(std::string_view text, const std::string& fileName);

} // namespace artgen
