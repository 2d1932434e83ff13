#pragma once
// Every complaint about a recipe carries the file and line it came from, so a
// person editing the art sees at once where to look.
#include <stdexcept>
#include <string>

namespace artgen {

struct Where {
    std::string file;
    int line = 0;
};

class ArtError : public std::runtime_error {
public:
    ArtError(const Where& where, const std::string& message)
        : std::runtime_error(where.file.empty() ? message
                                                : where.file + ":" + std::to_string(where.line) + ": " + message) {}
    explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace artgen
