/*
 * Checks names, looks files up ignoring ASCII case, and reads, writes, renames and removes them.
 * The name checks build on WhyNotPlain, which gives the reason for a refusal; DataPath applies it
 * component by component. Reading goes through BinaryFile, which resolves the name with
 * FindFileIgnoringCase and takes the size once on opening, while writing and renaming use the name
 * exactly as given. ThrowErrno turns an errno value into an IoError, and successful changes are
 * reported through Changed.
 */
#include "platform/files.h"

#include "platform/io_error.h"
#include "platform/native_path.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace platform {

// A file was written, renamed or removed. The browser's file system lives in
// memory: the player's files in it are kept in the browser's storage too.
static void Changed([[maybe_unused]] const std::string& path) {
#ifdef __EMSCRIPTEN__
    browser::PlayerFileChanged(path);
#endif
}

// Names Windows gives to devices in every folder, whatever follows the first
// dot ("con.mid" is the console). Refused everywhere, so that a data folder
// behaves the same on every system.
static bool IsDeviceName(std::string_view name) {
    // What counts is the part before the first dot, in capitals and without trailing spaces: "nul
    // .txt" gives "NUL " and then "NUL", which is refused.
    std::string stem(name.substr(0, name.find('.')));
    for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    // A port name has exactly four characters and ends in 1 to 9, so "com1.txt" is refused while
    // "com0" and "com10" are not.
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

std::string WhyNotPlain(std::string_view name) {
    if (name.empty()) return "it is empty";
    for (unsigned char c : name)
        if (c < 32 || c == 127) return "it has a control character";
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    if (separator(name[0])) return "it is an absolute path";
    if (name == "." || name == "..") return "it names a folder";
    // Runs before the separator test so that "a/../b" is reported as climbing out: its parts are
    // "a" from 0 to 1, then ".." from 2 to 4. After a trailing separator start equals the size,
    // and substr yields an empty part.
    for (size_t start = 0; start <= name.size();) {
        size_t end = start;
        while (end < name.size() && !separator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return "it climbs out of its folder with \"..\"";
        start = end + 1;
    }
    if (name.find(':') != std::string_view::npos) return "it has a drive colon";
    for (char c : name)
        if (separator(c)) return "it has a path separator";
    if (IsDeviceName(name)) return "it names a device";
    return {};
}

bool IsPlainFileName(std::string_view name) { return WhyNotPlain(name).empty(); }

std::string RefusedName(std::string_view name) {
    return "the name is refused: " + WhyNotPlain(name) + ", not a plain name inside the data folder";
}

std::optional<std::string> DataPath(std::string_view designPath) {
    std::string out;
    size_t start = 0;
    while (true) {
        // "music\zot1.mid" is cut at 5: "music" passes, a slash is added, and the rest from 6 is
        // the last part. An empty path, a doubled separator or a trailing one gives an empty part,
        // which is refused.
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
        // Just A to Z are folded; the bytes of a UTF-8 character beyond ASCII must match exactly.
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
    // Holds the spelling on disk so far. For "Maps/A.map" stored as "maps/a.map" it grows from
    // empty to "maps" and then to "maps/a.map".
    fs::path found = p.root_path();
    for (const fs::path& part : p.relative_path()) {
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        const fs::path folder = found.empty() ? fs::path(".") : found;
        bool matched = false;
        // A folder that cannot be listed sets ec and ends the loop unmatched. If several entries
        // differ only in case, the first one the system lists wins.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = Utf8Path(it->path().filename());
            if (SameIgnoringCase(name, Utf8Path(part))) {
                found /= NativePath(name);
                matched = true;
                break;
            }
        }
        // The caller gets its own spelling back, so a later open fails under the name it asked
        // for.
        if (!matched) return path;
    }
    return Utf8Path(found);
}

bool FileExists(const std::string& path) { return KindOfPath(path) == PathKind::File; }

PathKind KindOfPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(NativePath(FindFileIgnoringCase(path)), ec);
    if (st.type() == fs::file_type::not_found) return PathKind::Missing;
    if (st.type() == fs::file_type::regular) return PathKind::File;
    if (st.type() == fs::file_type::directory) return PathKind::Folder;
    // A path that cannot even be looked at (a loop of links, a folder that
    // may not be entered) is something; opening it says what is wrong.
    return PathKind::Other;
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), ec));
}

bool IsDanglingLink(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = NativePath(path);
    // exists follows the link and gives false on an error too, so a link caught in a loop also
    // counts as dangling.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec)) && !std::filesystem::exists(p, ec);
}

std::string ParentFolder(const std::string& path) { return Utf8Path(NativePath(path).parent_path()); }

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(NativePath(path), ec);
    if (removed) Changed(path);
    return removed;
}

static const char* ErrnoMessage(int err, bool writing) {
    switch (err) {
    // For a file to be written, ENOENT means that a folder on the way is missing, hence the other
    // text.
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
    // The code, and what the system calls it.
    throw IoError(path, ioerr::Code(err) + " (" + std::strerror(err) + ")");
}

std::vector<uint8_t> ReadWholeFile(const std::string& path, int64_t maxSize) {
    BinaryFile f(path);
    if (f.Size() > maxSize) throw IoError(path, ioerr::TooLarge);
    std::vector<uint8_t> data;
    try {
        data.resize(static_cast<size_t>(f.Size()));
    } catch (const std::bad_alloc&) {
        throw IoError(path, ioerr::OutOfMemory);
    }
    if (!data.empty()) f.Read(data.data(), f.Size());
    return data;
}

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
    // Something else of that name is left alone: a pipe would wait for a
    // reader for ever.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(NativePath(path), ec).type();
    if (type == std::filesystem::file_type::directory) throw IoError(path, ioerr::IsAFolder);
    // A type of none means the status could not be read; it is let through so that opening the
    // file reports the error.
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::none)
        throw IoError(path, ioerr::NotAFile);
    std::FILE* f = OpenFile(path, "wb");
    if (!f) ThrowErrno(path, errno, true);
    size_t written = size ? std::fwrite(data, 1, size, f) : 0;
    int err = errno;
    bool closed = std::fclose(f) == 0;
    if (written != size || !closed) ThrowErrno(path, err ? err : ENOSPC, true);
    Changed(path);
}

// The bytes on the disk before the new name points at them.
static bool FlushToDisk(std::FILE* f) {
    // fflush hands the C library's buffer to the system, and the call after it asks the system to
    // put the bytes on the disk, so both are needed in this order.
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
    // Only a name already taken (EEXIST) is worth another random suffix; a different error ends
    // the attempts at once. After eight taken names the write fails with EEXIST.
    for (int attempt = 0; attempt < 8 && !f; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        temp = path + suffix;
        f = CreateNewFile(temp);
        if (!f && errno != EEXIST) ThrowErrno(path, errno, true);
    }
    if (!f) ThrowErrno(path, EEXIST, true);
    // An earlier attempt may have left EEXIST in errno, which would otherwise be reported as the
    // cause of a failed write.
    errno = 0;
    bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size) && FlushToDisk(f);
    int err = errno;
    // The file is closed whether or not the write succeeded, but an error in closing counts only
    // if nothing failed before, so the first cause is the one reported.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && !MoveOverFile(temp, path)) ok = false, err = errno;
    if (!ok) {
        // err was saved beforehand, since removing the temporary file may change errno.
        RemoveFile(temp);
        ThrowErrno(path, err ? err : EIO, true);
    }
    Changed(path);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    std::error_code ec;
    // On POSIX systems rename replaces an existing file, so the name has to be tested first; a
    // dangling link counts as taken too.
    if (PathExists(to)) return false;
    std::filesystem::rename(NativePath(from), NativePath(to), ec);
    if (ec) return false;
    Changed(from);
    Changed(to);
    return true;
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
    // Dots are resolved in the text alone, without following links: "a/../b" ends in "b" even
    // where "a" is a link. On an error the path comes back unchanged.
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

#ifndef _WIN32
// Opened without waiting (a pipe would wait for a writer for ever) and looked
// at before anything is read: a folder opens, and its "size" is absurd.
static std::FILE* OpenRegularFile(const std::string& path, const std::string& found, int64_t& size) {
    const int fd = ::open(found.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowErrno(path, errno, false);
    struct stat st {};
    // The open descriptor is examined, not the name, so the file tested is the same one that will
    // be read.
    if (fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        ThrowErrno(path, err, false);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw IoError(path, S_ISDIR(st.st_mode) ? ioerr::IsAFolder : ioerr::NotAFile);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes it; on failure it still has to
    // be closed here.
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        const int err = errno;
        ::close(fd);
        ThrowErrno(path, err, false);
    }
    size = static_cast<int64_t>(st.st_size);
    return file;
}
#else
static std::FILE* OpenRegularFile(const std::string& path, const std::string& found, int64_t& size) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(NativePath(found), ec);
    if (st.type() == std::filesystem::file_type::directory) throw IoError(path, ioerr::IsAFolder);
    if (!ec && st.type() != std::filesystem::file_type::regular) throw IoError(path, ioerr::NotAFile);
    std::FILE* file = OpenFile(found, "rb");
    if (!file) ThrowErrno(path, errno, false);
    if (std::fseek(file, 0, SEEK_END) != 0) {
        const int err = errno;
        std::fclose(file);
        throw IoError(path, ioerr::Code(err));
    }
    size = TellFile(file);
    SeekFile(file, 0);
    return file;
}
#endif

BinaryFile::BinaryFile(const std::string& path) : path_(path) {
    // A throw here runs no destructor, so OpenRegularFile closes what it opened before it throws.
    // path_ keeps the caller's spelling for messages, while the found name is the one opened.
    file_ = OpenRegularFile(path, FindFileIgnoringCase(path), size_);
}

BinaryFile::~BinaryFile() {
    if (file_) std::fclose(file_);
}

void BinaryFile::Read(void* buffer, int64_t count) {
    if (count < 0) throw IoError(path_, ioerr::ReadBeyondEnd);
    if (count == 0) return;
    // Tested before reading, so a refused read leaves the buffer untouched: in a file of 10 bytes,
    // 4 bytes from position 8 would reach 12.
    if (Position() + count > size_) throw IoError(path_, ioerr::ReadBeyondEnd);
    if (std::fread(buffer, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count))
        throw IoError(path_, ioerr::ReadBeyondEnd);
}

void BinaryFile::Seek(int64_t position) {
    // A position past the end is not refused by the first test; the next Read of at least one byte
    // reports it.
    if (position < 0 || SeekFile(file_, position) != 0)
        throw IoError(path_, ioerr::Code(EINVAL));
}

int64_t BinaryFile::Position() const { return TellFile(file_); }

} // namespace platform
