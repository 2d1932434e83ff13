// Any bytes as a kept game: the reader either refuses them with a reason or
// reads a game that the writer writes back to a text the reader takes back
// unchanged.
#include "shell/kept_game.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const TKeptGame game = ReadKeptGame(text);
        const std::string written = WriteKeptGame(game);
        if (WriteKeptGame(ReadKeptGame(written)) != written) std::abort();
    } catch (const KeptGameError&) {
    }
    return 0;
}
