#pragma once
// Harnesses whose readers work on files write each input to one scratch file
// of this process and read it back from there; those that need a small data
// folder make it once in a scratch folder of their own. Scratch files go to
// memory (/dev/shm) where there is such a place: a file system on a disk
// makes every run many times slower.
#include "platform/files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path FuzzScratch() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A path in the scratch place, removed with all it holds when the process ends.
class ScratchPath {
public:
    explicit ScratchPath(const std::string& name)
        : path_(FuzzScratch() / (name + "-" + std::to_string(::getpid()))) {}
    ~ScratchPath() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string FuzzFile(const uint8_t* data, size_t size) {
    static const ScratchPath file("zot-fuzz.stuff");
    platform::WriteWholeFile(file.Path().string(), data, size);
    return file.Path().string();
}

// An empty folder for this process, made on first use.
inline const std::filesystem::path& FuzzDir() {
    static const ScratchPath dir("zot-fuzz-dir");
    static const bool made = std::filesystem::create_directories(dir.Path());
    (void)made;
    return dir.Path();
}

// The game reads its data folder as its working directory; libFuzzer's own
// paths (the corpus, the files it writes) are relative to the one it was
// started in. A harness that works in FuzzDir() goes there for one input.
class InDataFolder {
public:
    InDataFolder() { platform::ChangeDirectory(FuzzDir().string()); }
    ~InDataFolder() { platform::ChangeDirectory(before_); }
    InDataFolder(const InDataFolder&) = delete;
    InDataFolder& operator=(const InDataFolder&) = delete;

private:
    std::string before_ = platform::CurrentDirectory();
};
