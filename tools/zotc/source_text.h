#pragma once
// Reading the compiler's own source files: lines with their numbers, and the
// words of a line, where "#" at the start of a word begins a comment.
#include "source_error.h"

#include <string>
#include <string_view>
#include <vector>

struct SourceLine {
    std::string text;  // without the line end; a trailing CR is dropped
    int number = 0;
};

std::vector<SourceLine> SplitSourceLines(std::string_view text);

// Blank-separated words up to a "#" that begins a word.
std::vector<std::string> Words(std::string_view line);

// A whole decimal integer with an optional sign.
bool ParseInt(const std::string& word, int& out);
int ExpectInt(const std::string& word, const SourcePlace& at, const std::string& what);

// The text of a file as bytes; a missing file is a SourceError.
std::string ReadSourceFile(const std::string& path, const std::string& shownName);
