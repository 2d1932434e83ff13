#pragma once
// The archive reader works on files: each input is written to one scratch
// file of this process and read back from there.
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
