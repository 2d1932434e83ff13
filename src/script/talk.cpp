#include "script/talk.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/notice.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "script/level_script.h"
#include "script/open_display.h"
#include "shell/globals.h"

#include <algorithm>
#include <vector>

namespace {

int32_t GlyphWidth(const TSpriteFont& font, char c) { return font[static_cast<uint8_t>(c)].Width; }

// The next display line from `from` (1-based): up to the last blank that fits
// (the blank stays for the next line), or the rest of the text when its end
// fits. Empty when nothing fits: the text ends there.
std::string NextLine(const std::string& text, int32_t from, int32_t width, const TSpriteFont& font) {
    const int32_t n = FitLine(text, from, width, font);
    if (n == 0) return {};
    const size_t first = static_cast<size_t>(from - 1);
    const size_t last = first + static_cast<size_t>(n) - 1;
    return text.substr(first, text[last] == ' ' ? static_cast<size_t>(n) - 1 : static_cast<size_t>(n));
}

int32_t TextWidth(const std::string& s) {
    int32_t w = 0;
    for (char c : s) w += GlyphWidth(GameFont, c);
    return w;
}

// A word is one character of any kind and the ASCII letters right after it,
// so it usually begins with the blank before it.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i++;
        while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace

std::string ReadTalk(const std::string& name, int32_t number) {
    const std::string file = name + ".talk";
    if (number < 0 || !LevelArchive || !platform::IsPlainFileName(file)) return {};
    const auto bytes = LevelArchive->ReadMember(file);
    if (!bytes) return {};
    std::vector<std::string> lines = ScriptLines(*bytes);
    if (static_cast<size_t>(number) >= lines.size()) return {};
    return std::move(lines[static_cast<size_t>(number)]);
}

int32_t FitLine(const std::string& text, int32_t from, int32_t width, const TSpriteFont& font) {
    const auto length = static_cast<int32_t>(text.size());
    int32_t remaining = width, taken = 0;
    for (int32_t i = from; i <= length && remaining > 0; ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        remaining -= GlyphWidth(font, c);
        if (c == ' ' || i == length) taken = i - from + 1;
    }
    return taken;
}

int32_t CountLines(const std::string& text, int32_t width, const TSpriteFont& font) {
    int32_t lines = 0;
    for (int32_t from = 1; from <= static_cast<int32_t>(text.size());) {
        const std::string line = NextLine(text, from, width, font);
        if (line.empty()) break;
        ++lines;
        from += static_cast<int32_t>(line.size());
    }
    return lines;
}

int32_t LineHeight(const TSpriteFont& font) { return font['A'].Height; }

void DrawLine(const std::string& text, int32_t x, int32_t y, const platform::Rect& clip, const TSpriteFont& font,
              const TSprite& target) {
    for (char c : text) {
        const TSprite& glyph = font[static_cast<uint8_t>(c)];
        DrawSpriteClipped(target, x, y, glyph, false, clip, KeySource);
        x += glyph.Width;
    }
}

void DrawWrapped(const std::string& text, int32_t x, int32_t y, const platform::Rect& clip, const TSpriteFont& font,
                 const TSprite& target) {
    const int32_t width = BackBuffer.Width - 2 * x;
    for (int32_t from = 1; from <= static_cast<int32_t>(text.size());) {
        const std::string line = NextLine(text, from, width, font);
        DrawLine(line, x, y, clip, font, target);
        if (line.empty()) break;
        from += static_cast<int32_t>(line.size());
        y += LineHeight(font);
    }
}

void TalkBox(const std::string& text, int32_t x, int32_t y, const TSprite& frame, const TSpriteFont& font) {
    const int32_t W = BackBuffer.Width, H = BackBuffer.Height;
    // The frozen game picture with a darkened panel and the frame, kept in
    // TransBufferA and copied back under the text every frame.
    DrawSprite(TransBufferA, 0, 0, BackBuffer, false, KeyNone);
    BlendRect(TransBufferA, x + 10, y + 10, W - x - 10, H - 10, 64, 64, 64, ColorTable);
    DrawSprite(TransBufferA, x, y, frame, false, KeySource);

    // The Enter that opened the box must not close it.
    while (Keys->Pressed(VK_RETURN)) platform::WaitForInput();

    const TOpenDisplayScope open("talkBox", text);
    const int32_t lines = CountLines(text, W - 2 * (x + 20), font);
    const int32_t limit = std::max(0, (lines - 3) * LineHeight(font));
    const platform::Rect clip{0, y + 20, W, H - 20};
    int32_t offset = 0;
    bool released = false, done = false;
    while (!done) {
        platform::BeginInputPass();
        const bool enter = Keys->Pressed(VK_RETURN);
        if (Keys->Pressed(VK_UP) && offset > 0) offset -= 4;
        if ((Keys->Pressed(VK_DOWN) || enter) && offset < limit) {
            offset += 4;
            released = false;
        }
        if (!enter) released = true;
        done = offset >= limit && enter && released;
        OpenDisplay.offset = offset;
        DrawSprite(BackBuffer, 0, 0, TransBufferA, false, KeyNone);
        DrawWrapped(text, x + 20, y + 20 - offset, clip, font, BackBuffer);
        // One frame a pass: presenting paces the scrolling (and moves a
        // virtual clock on), so no further wait belongs here. A notice (an
        // item found as the box opened) stands above the box, not on its text.
        KeepNoticeAbove(y);
        FlipScreen();
        platform::ThrowIfQuitting();
    }
}

void ShowTalk(const std::string& text) {
    const TSprite& frame = TextBoxFrame[0];
    TalkBox(text, BackBuffer.Width / 2 - frame.Width / 2, BackBuffer.Height - frame.Height, frame, GameFont);
}

void PageText(const std::string& text, int32_t startx, int32_t starty, int32_t wrapx, int32_t pageendy,
              const TSprite& picture, int32_t picx, int32_t picy, uint8_t keymode) {
    const TOpenDisplayScope open("pagedText", text);
    const std::vector<std::string> words = Words(text);
    size_t next = 0;
    std::string pending;  // a word that goes to the top of the next page
    bool hasPending = false, shown = false, done = false;
    int32_t x = startx, y = starty;
    auto draw = [&](const std::string& word, int32_t wx, int32_t wy) {
        DrawText(BackBuffer, GameFont, wx, wy, 0, 0, 0, word, keymode);
    };
    while (!done) {
        if (y < pageendy && next < words.size()) {
            const std::string& word = words[next++];
            const int32_t w = TextWidth(word);
            int32_t wx = x, wy = y;
            x += w;
            if (x >= wrapx) {
                y += 50;
                wx = startx;
                wy = y;
                x = startx + w;
            }
            if (wy < pageendy) {
                draw(word, wx, wy);
            } else {
                pending = word;
                hasPending = true;
            }
            continue;
        }
        // The page is full or the text used up.
        if (keymode == KeyNone) DrawText(BackBuffer, GameFont, 500, 380, 0, 0, 0, "\\", KeyNone);
        if (!shown) {
            FlipScreen();
            shown = true;
        }
        if (Keys->ScanDown(1)) {
            done = true;
        } else if (Keys->ScanDown(57)) {
            // The scan code stays while the key is held: the pause keeps one
            // press from turning several pages. The press that turned this
            // page ends its pass.
            platform::Sleep(400);
            platform::BeginInputPass();
            if (!GameOver) DrawSprite(BackBuffer, picx, picy, picture, true, keymode);
            y = starty;
            x = startx;
            if (next >= words.size() && !hasPending) {
                done = true;
            } else {
                shown = false;
                if (hasPending) {
                    draw(pending, startx, starty);
                    x = startx + TextWidth(pending);
                    hasPending = false;
                }
            }
        } else {
            platform::WaitForInput();
        }
    }
    if (GameOver) {
        FlipScreen();
        GameState = StateAfterGameOver();
    }
}
