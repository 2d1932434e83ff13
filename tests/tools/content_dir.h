/*
 * Maps relative names to files under one ScratchDir, which all the methods share, and makes
 * missing parent folders when writing.
 */
#pragma once
// A scratch folder of content sources or data files, written file by file.
#include "platform/files.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <string>
#include <vector>

class ContentDir {
public:
    // The text goes out byte for byte, with no newline added.
    void Write(const std::string& rel, const std::string& text) { Write(rel, std::vector<uint8_t>(text.begin(), text.end())); }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = dir_.Path() / rel;
        std::filesystem::create_directories(p.parent_path());
        platform::WriteWholeFile(p.string(), bytes.data(), bytes.size());
    }
    // A name that does not exist is no error; a folder that still has files in it throws.
    void Remove(const std::string& rel) { std::filesystem::remove(dir_.Path() / rel); }
    std::string operator/(const std::string& rel) const { return dir_ / rel; }

private:
    ScratchDir dir_;
};
