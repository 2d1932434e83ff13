/*
 * Holds one timed line of text and, while it lasts, returns a copy of the frame with that line
 * drawn on it. Placement requests are kept in atTop and above until the next FrameWithNotice uses
 * them up.
 */
#include "graphics/notice.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "platform/clock.h"

namespace {

// Not owned; the font must outlive its use here.
const TSpriteFont* noticeFont = nullptr;
std::string noticeText;
uint64_t noticeEnd = 0;
TSprite composed;  // the frame with the notice, made as big as the frame
bool atTop = false;
int32_t above = 0;  // the notice stands above this height; 0: at the bottom

int32_t TextWidth(const TSpriteFont& font, const std::string& text) {
    int32_t w = 0;
    for (char c : text) w += font[static_cast<uint8_t>(c)].Width;
    return w;
}

} // namespace

void SetNoticeFont(const TSpriteFont* font) { noticeFont = font; }

void ShowNotice(const std::string& text) {
    noticeText = text;
    noticeEnd = platform::NowMs() + NoticeMs;
}

std::optional<std::string> CurrentNotice() {
    if (noticeText.empty() || platform::NowMs() >= noticeEnd) return std::nullopt;
    return noticeText;
}

void ClearNotice() {
    noticeText.clear();
    noticeEnd = 0;
}

void KeepNoticeOffTheBottom() { atTop = true; }
void KeepNoticeAbove(int32_t y) { above = y; }

const TSprite& FrameWithNotice(const TSprite& frame) {
    // Taken and reset before any return, so a request does not linger when no notice shows.
    const bool top = atTop;
    const int32_t limit = above;
    atTop = false;
    above = 0;
    const std::optional<std::string> text = CurrentNotice();
    if (!text || !noticeFont || !frame.Surface) return frame;
    if (!composed.Surface || composed.Width != frame.Width || composed.Height != frame.Height)
        CreateSprite(composed, frame.Width, frame.Height, true);
    // The whole frame is copied each time, which also wipes the previous notice.
    DrawSprite(composed, 0, 0, frame, false, KeyNone);

    // In a corner on the right, on a strip darkened by half.
    const TSpriteFont& font = *noticeFont;
    const int32_t w = TextWidth(font, *text), h = font['A'].Height;
    const int32_t x = frame.Width - w - 16;
    // The top wins over a height limit. With h = 12 and a limit of 400, y is 378 and the strip
    // ends at row 393.
    const int32_t y = top ? 14 : limit > 0 ? limit - h - 10 : frame.Height - h - 14;
    // Blended before the text, so the letters keep their full colour.
    BlendRect(composed, x - 8, y - 4, x + w + 7, y + h + 3, 8, 4, 8, ColorTable);
    DrawText(composed, font, x, y, 0, 0, 0, *text, KeySource);
    return composed;
}
