// The per-frame drawing work: keyed sprite copies, a screen of tiles, the
// title's stretch, the fade's darkening; and beside them the same copies done
// by SDL_BlitSurface on the same 16-bit pixels, so that our blits are measured
// against SDL's side by side.
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "platform/keyed_rows.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int ScreenW = 640, ScreenH = 480;

// A character-like sprite: an opaque body in a transparent surround, with a
// few holes, roughly a third of its pixels transparent.
uint16_t SpritePixel(int x, int y, int size) {
    const int cx = x - size / 2, cy = y - size / 2, r = size / 2 - 1;
    if (cx * cx + cy * cy > r * r) return 0;
    if ((x * 7 + y * 3) % 23 == 0) return 0;
    return static_cast<uint16_t>(0x0821 + x * 97 + y * 1031);
}

TSprite Screen() {
    TSprite s;
    CreateSprite(s, ScreenW, ScreenH, true);
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
            s.Surface->Row(y)[x] = static_cast<uint16_t>(x * 31 + y * 2049);
    return s;
}

TSprite Sprite(int w, int h, bool keyed) {
    TSprite s;
    CreateSprite(s, w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.Surface->Row(y)[x] =
                keyed ? SpritePixel(x, y, w) : static_cast<uint16_t>(0x0821 + x * 13 + y * 977);
    return s;
}

// The same pixels in an SDL surface of format RGB565.
SDL_Surface* ToSdl(const TSprite& s, bool keyed) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < s.Height; ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.Surface->Row(y),
                    size_t(s.Width) * 2);
    if (keyed) SDL_SetColorKey(out, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(out, SDL_FALSE);
    return out;
}

// Places spread over the screen, some overhanging its edges.
int PlaceX(int i, int size) {
    return (i * 97) % (ScreenW + size) - size / 2;
}
int PlaceY(int i, int size) {
    return (i * 61) % (ScreenH + size) - size / 2;
}

// A whole screen copied with the source key, as the top layer's picture is:
// eight pixels a step (Arg 0) against sixteen (Arg 1, where the processor
// has them).
void BM_SourceKeyRows_Screen(benchmark::State& state) {
    const bool wide = state.range(0) != 0;
    if (wide && !platform::HasWideKeyRows()) {
        state.SkipWithError("no wide keyed rows on this processor");
        return;
    }
    std::vector<uint16_t> source(size_t(ScreenW) * ScreenH), target(source.size());
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) source[size_t(y * ScreenW + x)] = SpritePixel(x % 32, y % 32, 32);
    for (auto _ : state) {
        if (wide) platform::SourceKeyRowsWide(target.data(), ScreenW, source.data(), ScreenW, ScreenW, ScreenH);
        else platform::SourceKeyRowsNarrow(target.data(), ScreenW, source.data(), ScreenW, ScreenW, ScreenH);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ScreenW * ScreenH * 2);
}
BENCHMARK(BM_SourceKeyRows_Screen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawSprite_KeySource(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const TSprite screen = Screen(), sprite = Sprite(size, size, true);
    int i = 0;
    for (auto _ : state) {
        DrawSprite(screen, PlaceX(i, size), PlaceY(i, size), sprite, false, KeySource);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSprite_KeySource)->Arg(32)->Arg(64);

void BM_SDL_BlitSurface_ColorKey(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SDL_Surface* screen = ToSdl(Screen(), false);
    SDL_Surface* sprite = ToSdl(Sprite(size, size, true), true);
    int i = 0;
    for (auto _ : state) {
        SDL_Rect dst{PlaceX(i, size), PlaceY(i, size), size, size};
        SDL_BlitSurface(sprite, nullptr, screen, &dst);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SDL_BlitSurface_ColorKey)->Arg(32)->Arg(64);

// A whole screen of 32 x 32 tiles with KeyNone, scrolled so that the edges
// are partial, as the map draws it.
void BM_TileScreen_KeyNone(benchmark::State& state) {
    const TSprite screen = Screen(), tile = Sprite(32, 32, false);
    for (auto _ : state)
        for (int y = -13; y < ScreenH; y += 32)
            for (int x = -7; x < ScreenW; x += 32)
                DrawSprite(screen, x, y, tile, false, KeyNone);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TileScreen_KeyNone);

void BM_SDL_TileScreen(benchmark::State& state) {
    SDL_Surface* screen = ToSdl(Screen(), false);
    SDL_Surface* tile = ToSdl(Sprite(32, 32, false), false);
    for (auto _ : state)
        for (int y = -13; y < ScreenH; y += 32)
            for (int x = -7; x < ScreenW; x += 32) {
                SDL_Rect dst{x, y, 32, 32};
                SDL_BlitSurface(tile, nullptr, screen, &dst);
            }
    state.SetItemsProcessed(state.iterations());
    SDL_FreeSurface(tile);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SDL_TileScreen);

// The title animation: a 320 x 200 frame stretched over the screen.
void BM_DrawSpriteScaled_Title(benchmark::State& state) {
    const TSprite screen = Screen(), title = Sprite(320, 200, false);
    for (auto _ : state)
        DrawSpriteScaled(screen, 0, 0, ScreenW, ScreenH, title, false, KeyNone);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSpriteScaled_Title);

void BM_SDL_BlitScaled_Title(benchmark::State& state) {
    SDL_Surface* screen = ToSdl(Screen(), false);
    SDL_Surface* title = ToSdl(Sprite(320, 200, false), false);
    for (auto _ : state) {
        SDL_Rect src{0, 0, 320, 200}, dst{0, 0, ScreenW - 1, ScreenH - 1};
        SDL_BlitScaled(title, &src, screen, &dst);
    }
    state.SetItemsProcessed(state.iterations());
    SDL_FreeSurface(title);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SDL_BlitScaled_Title);

// One step of a level change's fade.
void BM_DarkenRect_Screen(benchmark::State& state) {
    const TSprite screen = Screen();
    for (auto _ : state)
        DarkenRect(screen, 0, 0, ScreenW - 1, ScreenH - 1, 3);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DarkenRect_Screen);

} // namespace
