#pragma once
// Notices: a short line over the game picture for about two seconds ("Music
// off", "Screenshot saved: ..."), in the game font on a darkened strip at the
// bottom right (the top right in a frame whose player bar is at the bottom).
// A notice is drawn only into the picture sent to the screen:
// the back buffer and the front buffer keep the game's own picture, since the
// inventory and the text box take their backdrops from them.
#include "graphics/sprite.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr uint64_t NoticeMs = 2000;

// The font notices are written in (the game font, once it is loaded).
void SetNoticeFont(const TSpriteFont* font);
// Shows a notice from now on, in place of any other.
void ShowNotice(const std::string& text);
// The notice on the screen now, if any.
std::optional<std::string> CurrentNotice();
void ClearNotice();

// This frame has something at the bottom (the player bar): its notice goes
// to the top. Holds for the next frame presented only.
void KeepNoticeOffTheBottom();
// This frame has something from this height down (the text box): its notice
// stands just above it. Holds for the next frame presented only.
void KeepNoticeAbove(int32_t y);

// The frame to present: `frame` itself, or a copy of it with the notice.
const TSprite& FrameWithNotice(const TSprite& frame);
