/*
 * Names a folder in the system's temporary directory after the process id and a running counter,
 * so that objects in one process and in parallel ones get different folders.
 */
#pragma once
// A fresh empty folder for one test, removed with everything in it afterwards.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("zot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder of this name behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
