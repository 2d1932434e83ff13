// Any bytes as the cached colour table "Color16.Tbl".
#include "fuzz_file.h"
#include "graphics/display.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = (FuzzDir() / ColorTableFile).string();
    static auto table = std::make_unique<TColorTable>();
    platform::WriteWholeFile(file, data, size);
    ReadColorTableCache(file, *table);
    return 0;
}
