#pragma once
// The one error type of file and format failures. Its message is one of the
// platform's texts below; the idle handler drops it (after saying it once).
#include <stdexcept>
#include <string>

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ioerr {
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* ReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* AccessDenied = "File access denied";
inline constexpr const char* DiskFull = "Disk full";
// "I/O error %d" for any other code.
std::string Code(int code);
[[noreturn]] void Throw(const char* message);
} // namespace ioerr
