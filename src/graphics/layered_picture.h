#pragma once
// A fixed sequence of pictures copied onto a surface, one over the other,
// kept as what the sequence leaves: for each pixel whether some copy wrote
// it and with what. Drawing it writes just those pixels, in a few runs a
// row, instead of copying every picture in turn over the ones before. The
// kept result is made again whenever a picture of the sequence, its place or
// the target's size changes.
//
// Each copy is the fast blit's: keyed or not, the source rectangle from the
// picture's top-left corner, no clipping: a copy that does not fit in the
// target (or whose picture is lost) is left out, and nothing is drawn onto a
// lost target.
#include "graphics/sprite.h"

#include <cstdint>
#include <span>
#include <vector>

class TLayeredPicture {
public:
    struct Copy {
        const TSprite* picture = nullptr;  // none, or one without a surface: left out
        int32_t x = 0, y = 0;              // where on the target
        int32_t width = 0, height = 0;     // of the picture, from its top-left
        bool keyed = false;                // colour 0 of the picture leaves the target as it was
    };

    void Draw(platform::Surface& target, std::span<const Copy> copies);

private:
    // A copy as it was when the result was made.
    struct Was {
        Copy copy;
        uint64_t id = 0, changes = 0;  // of the picture's surface; id 0: no surface
    };
    static Was Now(const Copy& copy);
    static bool Same(const Was& a, const Was& b);
    bool AsMade(const platform::Surface& target, std::span<const Copy> copies) const;
    void Make(const platform::Surface& target, std::span<const Copy> copies);

    std::vector<Was> made_;
    int32_t targetWidth_ = -1, targetHeight_ = -1;
    // The result within the box the copies cover: its pixels, and per row
    // the runs of pixels some copy wrote.
    int32_t left_ = 0, top_ = 0, width_ = 0;
    std::vector<uint16_t> pixels_;
    struct Run {
        int32_t y, left, right;  // target row; columns left .. right - 1
    };
    std::vector<Run> runs_;
};
