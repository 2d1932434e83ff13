/*
 * Converts between UTF-8 strings and system paths, and wraps the file calls that need it. Windows
 * goes through the wide functions, while other systems take the UTF-8 bytes as they are. Both
 * halves report failure alike, by a null file or false.
 */
#include "platform/native_path.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

std::filesystem::path NativePath(const std::string& utf8) {
    // The char8_t string tells the path that its bytes are UTF-8; a plain string would be read in
    // the system's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

#ifdef _WIN32

std::FILE* OpenFile(const std::string& utf8, const char* mode) {
    const std::wstring wide = NativePath(utf8).wstring();
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(wide.c_str(), wideMode.c_str());
}

std::FILE* CreateNewFile(const std::string& utf8) {
    const std::wstring wide = NativePath(utf8).wstring();
    // _O_EXCL makes the check and the creation one step, so two callers cannot both get the name.
    const int fd = _wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* f = _fdopen(fd, "wb");
    // Once _fdopen succeeds the stream owns the descriptor, so it is closed here only on failure.
    if (!f) _close(fd);
    return f;
}

bool MoveOverFile(const std::string& from, const std::string& to) {
    const std::wstring a = NativePath(from).wstring(), b = NativePath(to).wstring();
    if (MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // Read at once, before another system call can replace it, then mapped to errno for callers.
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED ? EACCES : error == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
}

int SeekFile(std::FILE* f, int64_t position) { return _fseeki64(f, position, SEEK_SET); }
int64_t TellFile(std::FILE* f) { return _ftelli64(f); }

#else

std::FILE* OpenFile(const std::string& utf8, const char* mode) { return std::fopen(utf8.c_str(), mode); }

// The "x" makes fopen fail if the file exists.
std::FILE* CreateNewFile(const std::string& utf8) { return std::fopen(utf8.c_str(), "wbx"); }

bool MoveOverFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) errno = ec.value();
    return !ec;
}

int SeekFile(std::FILE* f, int64_t position) { return fseeko(f, static_cast<off_t>(position), SEEK_SET); }
int64_t TellFile(std::FILE* f) { return ftello(f); }

#endif

} // namespace platform
