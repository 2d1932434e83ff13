#include "platform/io_error.h"

namespace ioerr {
std::string Code(int code) { return "I/O error " + std::to_string(code); }
void Throw(const char* message) { throw IoError(message); }
} // namespace ioerr
