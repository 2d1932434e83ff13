#include "platform/files.h"

#include "platform/io_error.h"
#include "platform/native_path.h"

#include <SDL.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

// Names Windows gives to devices in every folder, whatever follows the first
// dot ("con.mid" is the console). Refused everywhere, so that a data folder
// behaves the same on every system.
static bool IsDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c < 32 || c == 127) return false;
    }
    return !IsDeviceName(name);
}

std::optional<std::string> DataPath(std::string_view designPath) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = designPath.find_first_of("\\/", start);
        std::string_view part = designPath.substr(start, end == std::string_view::npos ? end : end - start);
        if (!IsPlainFileName(part)) return std::nullopt;
        out.append(part);
        if (end == std::string_view::npos) break;
        out.push_back('/');
        start = end + 1;
    }
    return out;
}

static bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

std::string FindFileIgnoringCase(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty() || fs::exists(NativePath(path), ec)) return path;
    // Walk the path from its start, matching each missing part in its folder.
    const fs::path p = NativePath(path);
    fs::path found = p.root_path();
    for (const fs::path& part : p.relative_path()) {
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        const fs::path folder = found.empty() ? fs::path(".") : found;
        bool matched = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = Utf8Path(it->path().filename());
            if (SameIgnoringCase(name, Utf8Path(part))) {
                found /= NativePath(name);
                matched = true;
                break;
            }
        }
        if (!matched) return path;
    }
    return Utf8Path(found);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePath(FindFileIgnoringCase(path)), ec);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), ec));
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePath(path), ec);
}

std::optional<uint64_t> FileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(NativePath(path), ec);
    if (ec) return std::nullopt;
    return size;
}

std::string ParentFolder(const std::string& path) { return Utf8Path(NativePath(path).parent_path()); }

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(NativePath(path), ec);
}

static const char* ErrnoMessage(int err, bool writing) {
    switch (err) {
    case ENOENT: return writing ? ioerr::AccessDenied : ioerr::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ioerr::AccessDenied;
    case ENOSPC: return ioerr::DiskFull;
    default: return nullptr;
    }
}

[[noreturn]] static void ThrowErrno(const std::string& path, int err, bool writing) {
    if (const char* m = ErrnoMessage(err, writing)) throw IoError(path, m);
    throw IoError(path, ioerr::Code(err));
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    BinaryFile f(path);
    std::vector<uint8_t> data(static_cast<size_t>(f.Size()));
    if (!data.empty()) f.Read(data.data(), f.Size());
    return data;
}

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
    std::FILE* f = OpenFile(path, "wb");
    if (!f) ThrowErrno(path, errno, true);
    size_t written = size ? std::fwrite(data, 1, size, f) : 0;
    int err = errno;
    bool closed = std::fclose(f) == 0;
    if (written != size || !closed) ThrowErrno(path, err ? err : ENOSPC, true);
}

// The bytes on the disk before the new name points at them.
static bool FlushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

void WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    // A name of its own for the new file, beside the old one so that the
    // rename stays on one file system; "x" never opens an existing file.
    std::random_device random;
    std::string temp;
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 8 && !f; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        temp = path + suffix;
        f = CreateNewFile(temp);
        if (!f && errno != EEXIST) ThrowErrno(path, errno, true);
    }
    if (!f) ThrowErrno(path, EEXIST, true);
    errno = 0;
    bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size) && FlushToDisk(f);
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && !MoveOverFile(temp, path)) ok = false, err = errno;
    if (!ok) {
        RemoveFile(temp);
        ThrowErrno(path, err ? err : EIO, true);
    }
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (PathExists(to)) return false;
    std::filesystem::rename(NativePath(from), NativePath(to), ec);
    return !ec;
}

bool ChangeDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::current_path(NativePath(path), ec);
    return !ec;
}

std::string CurrentDirectory() {
    std::error_code ec;
    return Utf8Path(std::filesystem::current_path(ec));
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::absolute(NativePath(path), ec);
    return ec ? path : Utf8Path(p.lexically_normal());
}

std::string ExecutableDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return CurrentDirectory();
    std::string dir = base;
    SDL_free(base);
    return dir;
}

// Where the install puts the data, seen from the program's folder.
#ifndef ZOT_DATA_FROM_BINARY
#define ZOT_DATA_FROM_BINARY "../share/zot2"
#endif

std::string DefaultDataDirectory() {
    const std::string exe = ExecutableDirectory();
    const std::string beside = exe + "data";
    std::error_code ec;
    if (std::filesystem::is_directory(NativePath(beside), ec)) return beside;
    return exe + ZOT_DATA_FROM_BINARY;
}

BinaryFile::BinaryFile(const std::string& path) : path_(path) {
    file_ = OpenFile(FindFileIgnoringCase(path), "rb");
    if (!file_) ThrowErrno(path, errno, false);
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        const int err = errno;
        std::fclose(file_);
        throw IoError(path, ioerr::Code(err));
    }
    size_ = TellFile(file_);
    SeekFile(file_, 0);
}

BinaryFile::~BinaryFile() {
    if (file_) std::fclose(file_);
}

void BinaryFile::Read(void* buffer, int64_t count) {
    if (count < 0) throw IoError(path_, ioerr::ReadBeyondEnd);
    if (count == 0) return;
    if (Position() + count > size_) throw IoError(path_, ioerr::ReadBeyondEnd);
    if (std::fread(buffer, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count))
        throw IoError(path_, ioerr::ReadBeyondEnd);
}

void BinaryFile::Seek(int64_t position) {
    if (position < 0 || SeekFile(file_, position) != 0)
        throw IoError(path_, ioerr::Code(EINVAL));
}

int64_t BinaryFile::Position() const { return TellFile(file_); }

} // namespace platform
