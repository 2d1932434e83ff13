/*
 * Creates a folder path and judges success by what exists afterwards, so a folder already there
 * also counts.
 */
#include "platform/user_dirs.h"

#include "platform/native_path.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(NativePath(path), ec);
    return std::filesystem::is_directory(NativePath(path), ec);
}

} // namespace platform
