// A sequence of copies kept as what it leaves, against the copies made one
// by one with the fast blit, drawn again and again over changing screens
// while the pictures, their places and the target change in between.
#include "graphics/draw.h"
#include "graphics/layered_picture.h"
#include "graphics/sprite_fixture.h"

#include <gtest/gtest.h>

#include <random>

TEST(LayeredPicture, LeavesWhatTheCopiesOneByOneLeave) {
    std::mt19937 rng(5);
    auto noise = [&](const TSprite& s) {
        for (int32_t y = 0; y < s.Surface->Height(); ++y)
            for (int32_t x = 0; x < s.Surface->Width(); ++x) s.Surface->Row(y)[x] = uint16_t(rng() % 3 ? rng() : 0);
    };
    std::vector<TSprite> pictures(8);
    for (TSprite& p : pictures) {
        CreateSprite(p, 1 + int32_t(rng() % 70), 1 + int32_t(rng() % 40), true);
        noise(p);
    }
    pictures[7] = TSprite{};  // no surface: left out
    std::vector<TLayeredPicture::Copy> copies;
    for (int i = 0; i < 14; ++i) {
        const TSprite& p = pictures[rng() % pictures.size()];
        // Now and then a copy that reaches past the screen (left out) or a
        // narrower rectangle than the picture.
        copies.push_back({&p, int32_t(rng() % 220) - 10, int32_t(rng() % 140) - 5, p.Width - int32_t(rng() % 2),
                          p.Height, rng() % 3 != 0});
    }

    TLayeredPicture layered;
    const TSprite a = Filled(200, 120, 0), b = Filled(200, 120, 0);
    int drawn = 0;
    for (int frame = 0; frame < 60; ++frame) {
        noise(a);
        DrawSprite(b, 0, 0, a, false, KeyNone);
        switch (rng() % 6) {
        case 0: noise(pictures[rng() % 7]); break;  // a picture changed in place
        case 1: pictures[rng() % 7].Surface->MarkLost(); break;
        case 2: pictures[rng() % 7].Surface->Restore(); break;
        case 3: copies[rng() % copies.size()].x += int32_t(rng() % 9) - 4; break;  // a copy moved
        case 4: pictures[1] = pictures[rng() % 7]; break;  // another picture in one's place
        default: break;
        }
        for (TLayeredPicture::Copy& c : copies)
            if (c.picture == &pictures[1]) c.width = c.picture->Width, c.height = c.picture->Height;
        const bool lost = rng() % 15 == 0;
        if (lost) a.Surface->MarkLost(), b.Surface->MarkLost();
        layered.Draw(*a.Surface, copies);
        for (const TLayeredPicture::Copy& c : copies)
            if (c.picture->Surface)
                platform::BltFast(*b.Surface, c.x, c.y, *c.picture->Surface, {0, 0, c.width, c.height},
                                  c.keyed ? platform::ColorKey::Source : platform::ColorKey::None);
        if (lost) {
            a.Surface->Restore();
            b.Surface->Restore();
        }
        ASSERT_EQ(PixelsOf(a), PixelsOf(b)) << "frame " << frame;
        drawn += !lost;
    }
    EXPECT_GT(drawn, 40);
}
