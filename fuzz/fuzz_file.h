#pragma once
// Harnesses whose readers work on files write each input to one scratch file
// of this process and read it back from there; those that need a small data
// folder make it once in a scratch folder of their own.
#include "platform/files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string FuzzFile(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("zot-fuzz-" + std::to_string(::getpid()) + ".stuff"))
            .string();
    platform::WriteWholeFile(path, data, size);
    return path;
}

// An empty folder for this process, made on first use.
inline const std::filesystem::path& FuzzDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zot-fuzz-dir-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
