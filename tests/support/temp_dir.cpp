/*
 * Makes a new folder, enters it, and on destruction goes back to the folder that was current
 * before.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <unistd.h>

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("zot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Leave the folder before it is removed; the error code keeps the destructor from throwing.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}
