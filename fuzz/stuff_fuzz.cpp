// Any bytes as an archive: open it, then read every member whole and as a
// frame set, a picture and a sound, the way the game's loaders do.
#include "archive/stuff.h"
#include "audio/sound.h"
#include "audio/wave.h"
#include "fuzz_file.h"
#include "graphics/pcx.h"
#include "graphics/vsp.h"
#include "platform/io_error.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto stuff = tStuff::Open(FuzzFile(data, size));
        if (!stuff) return 0;
        for (const TStuffEntry& e : stuff->Entries()) {
            const std::string name = e.NameString();
            try {
                stuff->ReadMember(name);
            } catch (const IoError&) {
            }
            std::array<TSprite, 4> frames;
            try {
                LoadVspDirect(*stuff, frames, 3, name, true);
            } catch (const IoError&) {
            }
            try {
                LoadVspConverted(*stuff, frames, 3, name, true);
            } catch (const IoError&) {
            }
            TSprite picture;
            try {
                LoadPcxSprite(*stuff, picture, name, true);
            } catch (const IoError&) {
            }
            soundrec sound;
            try {
                LoadWave(*stuff, sound, name);
            } catch (const IoError&) {
            }
        }
    } catch (const IoError&) {
    }
    return 0;
}
