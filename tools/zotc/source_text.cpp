/*
 * Helpers that read a content source, cut it into numbered lines and words, and parse whole
 * numbers. ExpectInt and ReadSourceFile report failures as SourceError, so callers need no checks
 * of their own.
 */
#include "source_text.h"

#include "platform/files.h"
#include "platform/io_error.h"

#include <charconv>

// Numbers count from 1 and include empty lines. A final newline adds no line: "a\n" gives one,
// "a\n\n" two.
std::vector<SourceLine> SplitSourceLines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({std::string(line), ++number});
        at = end + 1;
    }
    return lines;
}

// A "#" starts a comment only at the beginning of a word: "12 # hp" gives "12", while "a#b" stays
// whole.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

bool ParseInt(const std::string& word, int& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars takes a minus sign but no plus, so the plus is skipped here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    // The whole word must be used up, so "12x" fails, as does a number too large for int. out may
    // have changed even then.
    return ec == std::errc() && end == last && first != last;
}

int ExpectInt(const std::string& word, const SourcePlace& at, const std::string& what) {
    int v = 0;
    if (!ParseInt(word, v)) throw SourceError(at, what + " must be a whole number, not \"" + word + "\"");
    return v;
}

std::string ReadSourceFile(const std::string& path, const std::string& shownName) {
    try {
        std::vector<uint8_t> bytes = platform::ReadWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const IoError& e) {
        throw SourceError({shownName, 0}, e.what());
    }
}
