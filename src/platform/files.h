#pragma once
// File helpers. Names that come from data (levels, maps, talk files, music,
// monster lists, archive members) go through IsPlainFileName or DataPath
// before they touch the file system, so no data file can make the game read
// or write outside its data folder.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A single file name: not empty, no path separator ('/' or '\'), no drive
// colon, no control character, not "." or "..", and no name of a Windows
// device ("con", "nul.mid", "COM1", ...).
bool IsPlainFileName(std::string_view name);
// Why a name is not a plain file name ("it has a path separator", ...);
// empty when it is one.
std::string WhyNotPlain(std::string_view name);
// The message of a name that is refused: that it was refused, and why.
std::string RefusedName(std::string_view name);

// A relative path as the game writes it ("music\zot1.mid", "Monsters\a.mst"):
// every component must be a plain file name; the backslash becomes the
// directory separator. Nothing when any component is unsafe.
std::optional<std::string> DataPath(std::string_view designPath);

// The game's data was made on a system that ignores the case of file names:
// a name the data writes as "Bland.Tiles" may be "bland.tiles" on disk. Files
// opened for reading are found ignoring the case of ASCII letters when the
// exact name does not exist (the exact name wins when it does).
std::string FindFileIgnoringCase(const std::string& path);

// Paths are UTF-8 on every system.
bool FileExists(const std::string& path);     // a regular file (found ignoring case)
bool PathExists(const std::string& path);     // anything of that name, exactly (a dangling link too)
bool IsDanglingLink(const std::string& path); // a symbolic link that leads nowhere
std::string ParentFolder(const std::string& path);
bool RemoveFile(const std::string& path);

// What a path names, looked at before it is opened (found ignoring case;
// symbolic links followed, so a dangling one is missing).
enum class PathKind { Missing, File, Folder, Other };
PathKind KindOfPath(const std::string& path);

// No file the game reads whole comes anywhere near this; the readers of
// small formats pass smaller limits.
inline constexpr int64_t MaxWholeFileSize = int64_t(256) << 20;

// Whole-file reads and writes; failures throw IoError with the platform's
// texts, naming the file. A file larger than maxSize is "File too large"
// before anything is allocated for it; a write does not go into a folder,
// a pipe or a device of the file's name.
std::vector<uint8_t> ReadWholeFile(const std::string& path, int64_t maxSize = MaxWholeFileSize);
void WriteWholeFile(const std::string& path, const void* data, size_t size);

// Writes the whole file or nothing: the bytes go to a new file beside it,
// which then takes its name in one step, so a failure half-way (a full disk,
// a crash) leaves the file as it was. Failures throw IoError.
void WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Gives a file another name, unless something already has that name.
bool RenameNoReplace(const std::string& from, const std::string& to);

// The working directory. The game runs with its data folder as the working
// directory, as it always has.
bool ChangeDirectory(const std::string& path);
std::string CurrentDirectory();
std::string AbsolutePath(const std::string& path);
std::string ExecutableDirectory();
// The game's data: "data" beside the program (a build), else the installed
// share/zot2 found from the program's folder (bin/../share/zot2).
std::string DefaultDataDirectory();

// A binary file opened for reading; every failure throws IoError naming it.
// Only a regular file opens: a folder, a pipe or a device where a file should
// be is an error ("not a regular file"), and a pipe is never waited on.
class BinaryFile {
public:
    explicit BinaryFile(const std::string& path);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    void Read(void* buffer, int64_t count);  // "Read beyond end of file" when short
    void Seek(int64_t position);
    int64_t Position() const;
    int64_t Size() const { return size_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
};

} // namespace platform
