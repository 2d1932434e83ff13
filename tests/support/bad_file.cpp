/*
 * Turns a BadFile kind into its word or into the thing itself on disk; a folder, pipe, link or
 * size change that fails throws, so the test stops there.
 */
#include "support/bad_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

const char* BadFileName(BadFile kind) {
    switch (kind) {
    case BadFile::Folder: return "Folder";
    case BadFile::Pipe: return "Pipe";
    case BadFile::Empty: return "Empty";
    case BadFile::Unreadable: return "Unreadable";
    case BadFile::Absurd: return "Absurd";
    }
    return "?";
}

void MakeBadFile(const std::string& path, BadFile kind) {
    namespace fs = std::filesystem;
    switch (kind) {
    case BadFile::Folder: fs::create_directory(path); return;
    case BadFile::Pipe:
        if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make the pipe " + path);
        return;
    case BadFile::Empty: std::ofstream(path, std::ios::binary).flush(); return;
    case BadFile::Unreadable:
        if (geteuid() == 0) {
            // The link's target is its own bare name, looked up in its own folder: for "d/x" the
            // target is "x" in "d", so opening it goes round until the system gives up.
            fs::create_symlink(fs::path(path).filename(), path);
        } else {
            std::ofstream(path, std::ios::binary) << "not for reading";
            fs::permissions(path, fs::perms::none);
        }
        return;
    case BadFile::Absurd:
        std::ofstream(path, std::ios::binary).flush();
        fs::resize_file(path, uintmax_t(1) << 36);
        return;
    }
}
