/*
 * Builds the error's full text from place and message, and keeps both apart as well, so that
 * ioerr::In can add a missing place without repeating one.
 */
#include "platform/io_error.h"

IoError::IoError(const std::string& message) : std::runtime_error(message), message_(message) {}

IoError::IoError(const std::string& place, const std::string& message)
    : std::runtime_error(place.empty() ? message : place + ": " + message), place_(place), message_(message) {}

namespace ioerr {
std::string Code(int code) { return "I/O error " + std::to_string(code); }
void Throw(const char* message) { throw IoError(message); }
std::string MemberPlace(const std::string& archive, const std::string& member) { return member + " in " + archive; }
} // namespace ioerr
