#include "graphics/notice.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "platform/clock.h"

namespace {

const TSpriteFont* noticeFont = nullptr;
std::string noticeText;
uint64_t noticeEnd = 0;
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

std::optional<TFrameNotice> NoticeForFrame() {
    const bool top = atTop;
    const int32_t limit = above;
    atTop = false;
    above = 0;
    const std::optional<std::string> text = CurrentNotice();
    if (!text || !noticeFont) return std::nullopt;
    return TFrameNotice{*text, top, limit};
}

void DrawNotice(const TSprite& target, const TFrameNotice& notice) {
    // In a corner on the right, on a strip darkened by half.
    if (!noticeFont || !target.Surface) return;
    const TSpriteFont& font = *noticeFont;
    const int32_t w = TextWidth(font, notice.text), h = font['A'].Height;
    const int32_t x = target.Width - w - 16;
    const int32_t y = notice.top ? 14 : notice.above > 0 ? notice.above - h - 10 : target.Height - h - 14;
    BlendRect(target, x - 8, y - 4, x + w + 7, y + h + 3, 8, 4, 8, ColorTable);
    DrawText(target, font, x, y, 0, 0, 0, notice.text, KeySource);
}
