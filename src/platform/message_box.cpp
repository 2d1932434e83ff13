/*
 * Shows an error box through SDL and prints the message to stderr if the box fails, so it isn't
 * lost.
 */
#include "platform/message_box.h"

#include "platform/video.h"

#include <SDL.h>

#include <cstdio>

namespace platform {
void ShowMessage(const std::string& title, const std::string& text) {
    if (IsHeadless() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}
} // namespace platform
