/*
 * Runs a modal form in an SDL window of its own, with text drawn through SDL_ttf. RunDialog builds
 * the focus order, then alternates between a full repaint and one event until a result is set.
 * Painter turns the form's unscaled coordinates into window pixels, and the mouse tests go through
 * the same scaling, so what is drawn and what can be clicked agree. Check box states are written
 * straight into the caller's form, while focus and the held button live only in the loop.
 */
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/video.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

namespace {

// The dialog's font: the one that comes with the game (a Windows package
// carries it beside the program), else the system's.
std::vector<std::string> FontPaths() {
    // Order is preference: RunDialog takes the first path that opens, so a path that does not
    // exist costs nothing.
    std::vector<std::string> paths{ExecutableDirectory() + "fonts/DejaVuSans.ttf"};
#ifdef _WIN32
    wchar_t windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    // The call gives 0 on failure and the needed size when the buffer is too small, so only a
    // count between the two means the buffer holds a path.
    if (n > 0 && n < MAX_PATH)
        for (const char* name : {"segoeui.ttf", "tahoma.ttf", "arial.ttf"})
            paths.push_back(Utf8Path(std::filesystem::path(windows)) + "\\Fonts\\" + name);
#else
    paths.insert(paths.end(), {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                               "/usr/share/fonts/dejavu/DejaVuSans.ttf"});
#endif
    return paths;
}

const SDL_Color faceColour{212, 208, 200, 255};
const SDL_Color textColour{0, 0, 0, 255};
const SDL_Color lightColour{255, 255, 255, 255};
const SDL_Color shadowColour{128, 128, 128, 255};
const SDL_Color darkColour{64, 64, 64, 255};

// The drawing context for one dialog. It borrows the renderer and font, which RunDialog destroys.
// The font may be null: text is then skipped, but frames, boxes and buttons are still drawn.
struct Painter {
    SDL_Renderer* r;
    TTF_Font* font;
    int scale;

    SDL_Rect Scaled(const DialogRect& d) const { return {d.x * scale, d.y * scale, d.w * scale, d.h * scale}; }
    void Colour(SDL_Color c) const { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
    void Fill(SDL_Rect rc, SDL_Color c) const {
        Colour(c);
        SDL_RenderFillRect(r, &rc);
    }
    void Line(int x1, int y1, int x2, int y2, SDL_Color c) const {
        Colour(c);
        SDL_RenderDrawLine(r, x1, y1, x2, y2);
    }
    // Text with its accelerator underlined; returns the width drawn.
    int Text(const std::string& caption, int x, int y, bool centreIn = false, int width = 0) const {
        // Splits the caption into the text to show and the place of its underlined letter: "E&xit"
        // gives "Exit" with accel 1. An "&" at the very end has no letter to mark and is kept as
        // text.
        std::string plain;
        int accel = -1;
        for (size_t i = 0; i < caption.size(); ++i) {
            if (caption[i] == '&' && i + 1 < caption.size()) {
                accel = static_cast<int>(plain.size());
                ++i;
            }
            plain.push_back(caption[i]);
        }
        if (!font || plain.empty()) return 0;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, plain.c_str(), textColour);
        if (!s) return 0;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        int tx = centreIn ? x + (width - s->w) / 2 : x;
        SDL_Rect dst{tx, y, s->w, s->h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        if (accel >= 0) {
            // The underline runs between the widths of the text before the letter and up to and
            // including it. For "Exit" with accel 1 these are the widths of "E" and "Ex", so the
            // line lies under the "x".
            int before = 0, upto = 0;
            TTF_SizeUTF8(font, plain.substr(0, accel).c_str(), &before, nullptr);
            TTF_SizeUTF8(font, plain.substr(0, accel + 1).c_str(), &upto, nullptr);
            int uy = y + TTF_FontAscent(font) + scale;
            Line(tx + before, uy, tx + upto - 1, uy, textColour);
        }
        int w = s->w;
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        return w;
    }
    // Text broken into lines that fit the width.
    void Wrapped(const std::string& text, int x, int y, int width) const {
        if (!font || text.empty()) return;
        // The width is in pixels, already scaled by the caller.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), textColour, static_cast<Uint32>(width));
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    // Without a font a nominal height keeps the layout that depends on it, such as the group box's
    // top edge, in place.
    int TextHeight() const { return font ? TTF_FontHeight(font) : 12 * scale; }
};

// Gives the letter after the first "&" in lower case, to compare with SDL's letter keycodes:
// "&Play" gives 'p'. A caption with no mark gives 0, which matches no letter key.
char Accelerator(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    return 0;
}

// The right and bottom edges are outside: with x 10 and w 20, columns 10 to 29 count.
bool Inside(const SDL_Rect& rc, int x, int y) {
    return x >= rc.x && y >= rc.y && x < rc.x + rc.w && y < rc.y + rc.h;
}

// Focus order: the visible check boxes, then the buttons.
struct Focusable {
    // Says which of the form's two lists the index belongs to: buttons when true, checkBoxes when
    // false.
    bool isButton;
    size_t index;
};

// Redraws the whole form from its current state, background first. Focus is a position in order,
// not in either list of the form, and must be a valid one. A pressed value of -1 means no button
// is held.
void Paint(const Painter& p, const DialogForm& form, const std::vector<Focusable>& order, size_t focus,
           int pressed) {
    const int s = p.scale;
    p.Fill({0, 0, form.clientWidth * s, form.clientHeight * s}, faceColour);

    // Group box: an etched frame with its caption cut into the top edge.
    SDL_Rect g = p.Scaled(form.groupRect);
    // The top edge runs through the middle of the caption's height, so the caption appears to sit
    // on the line.
    int top = g.y + p.TextHeight() / 2;
    p.Line(g.x, top, g.x + g.w - 1, top, shadowColour);
    p.Line(g.x, top, g.x, g.y + g.h - 1, shadowColour);
    p.Line(g.x + 1, g.y + g.h - 1, g.x + g.w - 1, g.y + g.h - 1, lightColour);
    p.Line(g.x + g.w - 1, top, g.x + g.w - 1, g.y + g.h - 1, lightColour);
    if (!form.groupCaption.empty()) {
        int tw = 0;
        if (p.font) TTF_SizeUTF8(p.font, form.groupCaption.c_str(), &tw, nullptr);
        // Clears the line behind the caption with a margin of 2 units on each side. At scale 1
        // with a caption 40 pixels wide, columns 6 to 49 are cleared and the text takes 8 to 47.
        // This has to come after the frame and before the text.
        p.Fill({g.x + 6 * s, g.y, tw + 4 * s, p.TextHeight()}, faceColour);
        p.Text(form.groupCaption, g.x + 8 * s, g.y);
    }
    SDL_Rect l = p.Scaled(form.labelRect);
    // Only the width bounds the label; its height follows from the wording and the font.
    p.Wrapped(form.label, l.x, l.y, l.w);

    for (size_t i = 0; i < form.checkBoxes.size(); ++i) {
        const DialogCheckBox& cb = form.checkBoxes[i];
        if (!cb.visible) continue;
        SDL_Rect rc = p.Scaled(cb.rect);
        int box = 13 * s;
        SDL_Rect b{rc.x, rc.y + (rc.h - box) / 2, box, box};
        p.Fill(b, lightColour);
        p.Line(b.x, b.y, b.x + b.w - 1, b.y, shadowColour);
        p.Line(b.x, b.y, b.x, b.y + b.h - 1, shadowColour);
        if (cb.checked) {
            // The tick is two joined strokes, repeated one pixel lower each time, so its thickness
            // grows with the scale: 2 rows at scale 1, 4 at scale 2.
            for (int k = 0; k < 2 * s; ++k) {
                p.Line(b.x + 3 * s, b.y + 6 * s + k, b.x + 5 * s, b.y + 8 * s + k, textColour);
                p.Line(b.x + 5 * s, b.y + 8 * s + k, b.x + 9 * s, b.y + 4 * s + k, textColour);
            }
        }
        p.Text(cb.caption, b.x + box + 4 * s, rc.y + (rc.h - p.TextHeight()) / 2);
        if (!order[focus].isButton && order[focus].index == i) {
            // The focus frame goes round the caption only, from just after the box to the right
            // edge of the control's rectangle.
            SDL_Rect f{b.x + box + 2 * s, rc.y, rc.w - box - 2 * s, rc.h};
            p.Colour(darkColour);
            SDL_RenderDrawRect(p.r, &f);
        }
    }

    for (size_t i = 0; i < form.buttons.size(); ++i) {
        const DialogButton& bt = form.buttons[i];
        SDL_Rect rc = p.Scaled(bt.rect);
        bool down = pressed == static_cast<int>(i);
        bool focused = order[focus].isButton && order[focus].index == i;
        // The black border shows which button Enter would press: the focused one, or the form's
        // default while a check box has the focus.
        bool isDefault = focused || (bt.isDefault && !(order[focus].isButton));
        p.Fill(rc, faceColour);
        // Swapping the light and dark edges makes a held button look sunk; its caption also moves
        // down and right by one unit.
        SDL_Color tl = down ? darkColour : lightColour, br = down ? lightColour : darkColour;
        p.Line(rc.x, rc.y, rc.x + rc.w - 1, rc.y, tl);
        p.Line(rc.x, rc.y, rc.x, rc.y + rc.h - 1, tl);
        p.Line(rc.x, rc.y + rc.h - 1, rc.x + rc.w - 1, rc.y + rc.h - 1, br);
        p.Line(rc.x + rc.w - 1, rc.y, rc.x + rc.w - 1, rc.y + rc.h - 1, br);
        if (isDefault) {
            p.Colour(textColour);
            SDL_Rect outer{rc.x - 1, rc.y - 1, rc.w + 2, rc.h + 2};
            SDL_RenderDrawRect(p.r, &outer);
        }
        int off = down ? s : 0;
        p.Text(bt.caption, rc.x + off, rc.y + (rc.h - p.TextHeight()) / 2 + off, true, rc.w);
        if (focused) {
            SDL_Rect f{rc.x + 3 * s, rc.y + 3 * s, rc.w - 6 * s, rc.h - 6 * s};
            p.Colour(shadowColour);
            SDL_RenderDrawRect(p.r, &f);
        }
    }
    SDL_RenderPresent(p.r);
}

int CancelIndex(const DialogForm& form) {
    for (size_t i = 0; i < form.buttons.size(); ++i)
        if (form.buttons[i].isCancel) return static_cast<int>(i);
    return -1;
}

int DefaultIndex(const DialogForm& form) {
    for (size_t i = 0; i < form.buttons.size(); ++i)
        if (form.buttons[i].isDefault) return static_cast<int>(i);
    return -1;
}

} // namespace

int RunDialog(DialogForm& form) {
    std::string why;
    // With no video or no window the answer is the default button, as if the user had accepted the
    // form with its check boxes unchanged.
    if (!OpenVideo(why)) return DefaultIndex(form);
    bool ttf = TTF_WasInit() || TTF_Init() == 0;

    // Preset so that the scale is 1 if SDL does not fill in the bounds.
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = usable.h >= 1400 ? 2 : 1;

    SDL_Window* window = SDL_CreateWindow(form.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          form.clientWidth * scale, form.clientHeight * scale, 0);
    if (!window) return DefaultIndex(form);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = nullptr;
    if (ttf)
        for (const std::string& path : FontPaths())
            if ((font = TTF_OpenFont(path.c_str(), 11 * scale))) break;
    Painter painter{renderer, font, scale};

    std::vector<Focusable> order;
    for (size_t i = 0; i < form.checkBoxes.size(); ++i)
        if (form.checkBoxes[i].visible) order.push_back({false, i});
    size_t firstButton = order.size();
    for (size_t i = 0; i < form.buttons.size(); ++i) order.push_back({true, i});
    // Starts on the first button, unless the loop below finds one marked as default. Check boxes
    // come earlier in the order and are reached with Tab.
    size_t focus = firstButton;
    for (size_t i = firstButton; i < order.size(); ++i)
        if (form.buttons[order[i].index].isDefault) focus = i;

    // Means no answer yet. It must differ from -1, which CancelIndex and DefaultIndex give when no
    // button is marked, so that such an answer still ends the loop.
    int result = -2;
    int pressed = -1;  // the button held down by the mouse
    while (result == -2) {
        Paint(painter, form, order, focus, pressed);
        SDL_Event e;
        // The timeout brings the loop round to repaint about every 100 ms even when nothing
        // happens.
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        switch (e.type) {
        case SDL_QUIT: result = CancelIndex(form); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) result = CancelIndex(form);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A button is only armed here and answers on release, whereas a check box changes
                // as soon as it is pressed.
                for (size_t i = 0; i < form.buttons.size(); ++i)
                    if (Inside(painter.Scaled(form.buttons[i].rect), e.button.x, e.button.y)) pressed = int(i);
                for (size_t i = 0; i < order.size(); ++i) {
                    // Going through the focus order leaves hidden check boxes out, so they cannot
                    // be clicked.
                    const Focusable& f = order[i];
                    SDL_Rect rc = painter.Scaled(f.isButton ? form.buttons[f.index].rect : form.checkBoxes[f.index].rect);
                    if (Inside(rc, e.button.x, e.button.y)) {
                        focus = i;
                        if (!f.isButton) form.checkBoxes[f.index].checked = !form.checkBoxes[f.index].checked;
                    }
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed >= 0) {
                // Releasing outside the armed button cancels the press, and the dialog stays open.
                if (Inside(painter.Scaled(form.buttons[pressed].rect), e.button.x, e.button.y)) result = pressed;
                pressed = -1;
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                const Focusable& f = order[focus];
                result = f.isButton ? int(f.index) : DefaultIndex(form);
            } else if (k == SDLK_ESCAPE) {
                result = CancelIndex(form);
            } else if (k == SDLK_TAB) {
                bool back = e.key.keysym.mod & KMOD_SHIFT;
                // Stepping back adds size - 1 rather than subtracting 1, which would wrap the
                // unsigned index below zero. With 4 entries, Shift+Tab from 0 gives (0 + 3) % 4 =
                // 3.
                focus = (focus + (back ? order.size() - 1 : 1)) % order.size();
            } else if (k == SDLK_SPACE) {
                const Focusable& f = order[focus];
                if (f.isButton) result = int(f.index);
                else form.checkBoxes[f.index].checked = !form.checkBoxes[f.index].checked;
            } else if (k >= SDLK_a && k <= SDLK_z) {
                // Alt+letter, or the letter alone as a dialog allows.
                char c = static_cast<char>(k);
                // Modifiers are not looked at, so the letter works with or without Alt. A button's
                // letter ends the dialog; a check box's letter toggles it without moving the
                // focus.
                for (size_t i = 0; i < form.buttons.size(); ++i)
                    if (Accelerator(form.buttons[i].caption) == c) result = int(i);
                for (size_t i = 0; i < form.checkBoxes.size(); ++i)
                    if (form.checkBoxes[i].visible && Accelerator(form.checkBoxes[i].caption) == c)
                        form.checkBoxes[i].checked = !form.checkBoxes[i].checked;
            }
            break;
        }
        default: break;
        }
    }

    if (font) TTF_CloseFont(font);
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // Let the window manager see the dialog go before the game window comes.
    SDL_PumpEvents();
    return result;
}

} // namespace platform
