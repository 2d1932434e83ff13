// The hero's pictures, the player bar and the status display.
#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/notice.h"
#include "player/player.h"
#include "script/talk.h"
#include "shell/globals.h"
#include "world/tiles.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct TBarPiece {
    int8_t frame;  // -1: the face
    int16_t dx, dy;
    bool narrower;
    uint8_t key;
};

// The pieces in drawing order. Piece 6 of the set is not drawn.
constexpr TBarPiece BarPieces[] = {
    {0, 0, 5, false, KeySource},     {1, 16, 9, false, KeySource},    {2, 93, 5, false, KeySource},
    {3, 0, 55, false, KeySource},    {4, 16, 71, false, KeySource},   {5, 93, 57, false, KeySource},
    {-1, 16, 15, true, KeyNone},     {7, 93, 39, false, KeyNone},     {8, 121, 21, false, KeySource},
    {9, 128, 12, false, KeySource},  {10, 175, 21, false, KeySource}, {11, 128, 65, false, KeySource},
    {12, 129, 21, false, KeyNone},   {13, 116, 0, true, KeySource},   {14, 183, 39, false, KeyNone},
    {8, 203, 21, false, KeySource},  {9, 210, 12, false, KeySource},  {11, 210, 65, false, KeySource},
    {15, 211, 21, false, KeyNone},   {16, 209, 0, false, KeySource},  {17, 257, 24, false, KeySource},
    {18, 348, 26, false, KeySource}, {19, 381, 26, false, KeySource}, {20, 397, 24, false, KeySource},
    {21, 446, 20, false, KeySource}, {22, 462, 24, false, KeySource}, {23, 257, 30, false, KeyNone},
    {24, 257, 56, false, KeySource}, {25, 381, 56, false, KeySource}, {26, 446, 56, false, KeySource},
    {27, 462, 56, false, KeySource}, {28, 517, 31, false, KeySource},
};
static_assert(std::all_of(std::begin(BarPieces), std::end(BarPieces),
                          [](const TBarPiece& p) { return p.key == KeySource || p.key == KeyNone; }));

// A number right-aligned on x0 + 16 in 8-pixel cells: up to three
// characters; a character that is not a digit has no glyph.
void DrawNumber(const TSprite& target, const std::array<TSprite, 10>& digits, int32_t value, int32_t x0, int32_t y) {
    const std::string text = std::to_string(value);
    size_t shown = 1;
    int32_t x = x0 + 16;
    if (value > 99) shown = 3, x = x0;
    else if (value >= 10) shown = 2, x = x0 + 8;
    for (size_t i = 0; i < shown && i < text.size(); ++i, x += 8) {
        const char c = text[i];
        if (c >= '0' && c <= '9') DrawSprite(target, x, y, digits[static_cast<size_t>(c - '0')], false, KeySource);
    }
}

} // namespace

void tPlayer::draw() {
    const int32_t sx = ScreenX(x), sy = ScreenY(y);
    if (FarOffScreen(sx, sy)) return;
    const bool attacking = action && (action == Action1.get() || (DoItAction && action == DoItAction.get()));

    // The weapon is behind the body unless the hero faces down.
    if (facing != 0 && attacking && !carrying) DrawSprite(BackBuffer, sx + heldX, sy - heldY, held, false, KeySource);
    if (bushCut && action)
        DrawSprite(BackBuffer, sx + bushX, sy + bushY, FrameAt(bushFrames, 1 + action->frame / 4), true, KeySource);
    DrawSprite(BackBuffer, sx + bodyX, sy + bodyY, body, true, KeySource);
    if (carrying && action != PickUpAction.get())
        DrawSprite(BackBuffer, sx + bodyX - 16, sy + bodyY + 21, lower, false, KeySource);

    // Wading: the lower body takes the colour of the water.
    if (World && World->level) {
        const int32_t t = World->level->GetTile(x / 32, y / 32);
        if (t >= 0 && t < TileCount && TileTable[static_cast<size_t>(t)].attr == 2) {
            const int32_t hw = static_cast<int32_t>(static_cast<uint32_t>(body.Width) >> 1);
            const int32_t hh = static_cast<int32_t>(static_cast<uint32_t>(body.Height) >> 1);
            if (World->tileset == "bland")
                BlendRect(BackBuffer, sx - hw, sy - hh + 41, sx + hw, sy + hh + (carrying ? 19 : 0), 24, 136, 144,
                          ColorTable);
            else
                BlendRect(BackBuffer, sx - hw, sy - hh + 41, sx + hw, sy + hh, 48, 100, 88, ColorTable);
        }
    }

    // The weapon in front when facing down; the carried thing always in front.
    if ((facing == 0 && attacking) || carrying) DrawSprite(BackBuffer, sx + heldX, sy - heldY, held, false, KeySource);
}

// Each piece of the bar is copied whole by the fast blit: no clipping and no
// repair of a lost surface, so a piece that does not fit is left out.
void tPlayer::DrawPlayerBar(int32_t bx, int32_t by) {
    if (!BackBuffer.Surface) return;
    std::array<TLayeredPicture::Copy, std::size(BarPieces)> copies;
    for (size_t i = 0; i < copies.size(); ++i) {
        const TBarPiece& piece = BarPieces[i];
        const TSprite& picture = piece.frame < 0 ? face : barFrames[static_cast<size_t>(piece.frame)];
        copies[i] = {&picture, bx + piece.dx, by + piece.dy, picture.Width - (piece.narrower ? 1 : 0), picture.Height,
                     piece.key == KeySource};
    }
    bar_.Draw(*BackBuffer.Surface, copies);
}

int32_t tPlayer::BarTop() const { return ScreenY(y) < 110 ? 400 : 15; }  // it leaves the top when the hero is there

tPlayer::TBarArea tPlayer::BarArea() const {
    constexpr int32_t x0 = 55;
    const int32_t y0 = BarTop();
    TBarArea area{x0, y0, x0, y0};
    for (const TBarPiece& piece : BarPieces) {
        const TSprite& picture = piece.frame < 0 ? face : barFrames[static_cast<size_t>(piece.frame)];
        area.left = std::min(area.left, x0 + piece.dx);
        area.top = std::min(area.top, y0 + piece.dy);
        area.right = std::max(area.right, x0 + piece.dx + picture.Width);
        area.bottom = std::max(area.bottom, y0 + piece.dy + picture.Height);
    }
    return area;
}

void tPlayer::drawstats(const TSprite& target) {
    const int32_t x0 = 55, y0 = BarTop();
    DrawPlayerBar(x0, y0);
    if (y0 > BackBuffer.Height / 2) KeepNoticeOffTheBottom();

    const TSprite& bar = barFrames[29];
    if (maxHealth != 0) {
        const double exact = static_cast<double>(health) / maxHealth * bar.Width;
        int32_t width = static_cast<int32_t>(std::nearbyint(exact));  // halves to even
        if (width < 2 && health != 0) ++width;
        DrawSpriteClipped(target, 312, y0 + 34, bar, false, {312, y0 + 34, 312 + width, y0 + 34 + bar.Height},
                          KeyNone);
    }

    DrawNumber(target, digitFrames, health, 375, y0 + 26);
    DrawNumber(target, digitFrames, maxHealth, 410, y0 + 26);
    DrawNumber(target, digitFrames, money, 470, y0 + 26);

    auto slot = [](const auto& page, int32_t i) -> const tBItem* {
        return i >= 0 && i < PageSlots ? page[static_cast<size_t>(i)].get() : nullptr;
    };
    if (const tBItem* weapon = slot(weapons, equippedWeapon)) DrawSprite(target, 204, y0 + 42, weapon->icon[0], true, KeyNone);
    if (const tBItem* item = slot(items, equippedItem)) DrawSprite(target, 290, y0 + 42, item->icon[0], true, KeyNone);

    // After the death: the text waits for the player, then a new game starts.
    if (GameOver) PageText("GAME OVER ", 300, 200, 500, 600, barFrames[5], 0, 0, KeySource);
}
