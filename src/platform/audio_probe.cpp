/*
 * Answers two questions about the machine's sound, by counting SDL's output devices and by looking
 * for a soundfont file at three fixed Linux paths.
 */
#include "platform/audio_probe.h"

#include "platform/files.h"

#include <SDL.h>

namespace platform {

int CountAudioOutputs() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    int n = SDL_GetNumAudioDevices(0);
    // Some drivers cannot list their devices (-1) but still play.
    if (n < 0) n = SDL_GetCurrentAudioDriver() ? 1 : 0;
    // SDL counts these calls, so this undoes only the init above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return n;
}

bool GeneralMidiSoundfontInstalled() {
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (FileExists(path)) return true;
    return false;
}

} // namespace platform
