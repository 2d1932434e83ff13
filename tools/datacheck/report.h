#pragma once
// What the checker found: problems (broken references, the build fails) and
// warnings (things to look at). A reference into a part of the data folder
// that this build does not make yet ("--skip PART") is only a warning.
#include <set>
#include <string>
#include <vector>

class Report {
public:
    explicit Report(std::set<std::string> skippedParts) : skipped_(std::move(skippedParts)) {}

    void Problem(const std::string& part, const std::string& line);
    void Warning(const std::string& line) { warnings_.push_back(line); }
    bool Skipped(const std::string& part) const { return skipped_.count(part) > 0; }

    const std::vector<std::string>& Problems() const { return problems_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    std::set<std::string> skipped_;
    std::set<std::string> seen_;
    std::vector<std::string> problems_, warnings_;
};
