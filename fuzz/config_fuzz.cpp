// Any bytes as game.cfg: start position and start level.
#include "platform/io_error.h"
#include "shell/startup.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ParseGameConfig(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const IoError&) {
    }
    return 0;
}
