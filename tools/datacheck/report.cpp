#include "report.h"

void Report::Problem(const std::string& part, const std::string& line) {
    if (!seen_.insert(line).second) return;  // the same reference from two places is one line
    if (Skipped(part)) warnings_.push_back(line + " (" + part + " not built yet)");
    else problems_.push_back(line);
}
