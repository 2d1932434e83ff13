#pragma once
// The one error type of file and format failures. Its message is one of the
// platform's texts below; its place names the file, and the archive member
// where there is one, so that a broken data folder says what is broken.
// The innermost code that knows the name gives the place; an error that has
// one keeps it on its way out.
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& message);
    IoError(const std::string& place, const std::string& message);

    const std::string& Place() const { return place_; }      // empty until somebody names it
    const std::string& Message() const { return message_; }  // what was wrong, without the place

private:
    std::string place_, message_;
};

namespace ioerr {
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* ReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* AccessDenied = "File access denied";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* IsAFolder = "a folder, not a file";
inline constexpr const char* NotAFile = "not a regular file";
inline constexpr const char* TooLarge = "File too large";
inline constexpr const char* OutOfMemory = "not enough memory";
// "I/O error %d" for any other code.
std::string Code(int code);
[[noreturn]] void Throw(const char* message);

// The place of an archive member: "tav.vsp in graphics.stuff".
std::string MemberPlace(const std::string& archive, const std::string& member);

// Runs f; an IoError out of it that names no place yet leaves naming `place`,
// and so does memory that runs out on the way (a size from the file too
// large to hold).
template <typename F>
decltype(auto) In(const std::string& place, F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const IoError& e) {
        if (!e.Place().empty()) throw;
        throw IoError(place, e.Message());
    } catch (const std::bad_alloc&) {
        throw IoError(place, OutOfMemory);
    } catch (const std::length_error&) {
        throw IoError(place, OutOfMemory);
    }
}
} // namespace ioerr
