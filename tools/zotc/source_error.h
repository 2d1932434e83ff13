#pragma once
// Every complaint about a content source names the file and the line, so the
// person editing it sees at once where to look.
#include <stdexcept>
#include <string>

struct SourcePlace {
    std::string file;
    int line = 0;  // 0: the file as a whole
};

class SourceError : public std::runtime_error {
public:
    SourceError(const SourcePlace& at, const std::string& message)
        : std::runtime_error((at.line > 0 ? at.file + ":" + std::to_string(at.line) : at.file) + ": " + message) {}
};
