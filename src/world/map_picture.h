#pragma once
// A layer of a level kept as one picture of the whole level, so that a frame
// copies its view out of it in a few long rows instead of drawing some 400
// tiles one by one.
//
// The picture gives exactly what drawing the cells one by one gives, and so
// holds only cells whose picture is one cell in size (32 x 32): such a
// picture covers its own cell and nothing else, and the order the cells are
// drawn in does not matter. A cell drawn without a key is copied whole; a
// cell of the over layer drawn with the source key is copied with the key
// (unless its picture has no pixel of colour 0, when the key changes
// nothing); a cell that draws nothing (tile 0, 666 and above, an empty
// picture) is left out, so that the target keeps what it had there. Each
// frame checks the cells it shows against what the picture holds for them,
// so changed cells, animated tiles and a changed tile table show at once.
// When the range, its tile numbers and what each of them draws are as they
// were at the last frame (the view and the animations standing still), that
// check is skipped: the picture still holds what the frame needs.
#include "graphics/sprite.h"

#include <cstdint>
#include <vector>

class TMapp;

class TLayerPicture {
public:
    // Draws the cells of columns c0..c1 and rows r0..r1 of the layer (the
    // map's base, or its over layer when `over`) with the top-left corner of
    // cell (c0, r0) at (x0, y0) of the target. False, with nothing drawn,
    // when a cell to draw has a picture of another size or the level is too
    // big to keep as a picture: the cells are then drawn one by one.
    bool Draw(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1, int32_t r0,
              int32_t r1, int64_t x0, int64_t y0, const TSprite& target);

private:
    // How a cell of the range is copied out.
    enum Copy : uint8_t { Nothing, Whole, Keyed };
    // The tile picture a cell of the picture shows, by surface and changes,
    // and whether it has pixels of colour 0.
    struct Held {
        uint64_t id = 0, changes = 0;
        bool clear = false;
    };
    // What a tile number draws this frame, looked up once per Draw.
    struct Now {
        uint32_t draw = 0;  // the Draw it was looked up for
        const TSprite* image = nullptr;  // none: the tile draws nothing
        uint64_t id = 0, changes = 0;
        bool oneCell = false;
        bool keyable = false;  // a tile of the over layer drawn with the source key
    };
    // What a tile number of the range drew at the last Draw that checked
    // its cells.
    struct Drew {
        int32_t t = 0;
        const TSprite* image = nullptr;
        uint64_t id = 0, changes = 0;
        int32_t width = 0, height = 0;
        bool keyable = false;
    };
    void LookUp(Now& now, int32_t t, bool over);
    static Drew DrewNow(const Now& now, int32_t t);
    bool AsLastTime(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1,
                    int32_t r0, int32_t r1);
    void Remember(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1, int32_t r0,
                  int32_t r1);
    bool Fits(const TMapp& map);
    bool Bring(const TMapp& map, const std::vector<uint16_t>& layer, bool over, int32_t c0, int32_t c1, int32_t r0,
               int32_t r1);
    void CopyOut(const TSprite& target, int64_t x, int64_t y, int32_t c, int32_t r, int32_t columns, int32_t rows,
                 Copy how);

    TSprite picture_;
    std::vector<Now> now_;         // per tile number that can draw
    uint32_t draws_ = 0;
    std::vector<Held> held_;       // per cell, c + r * cols
    std::vector<Copy> copies_;     // per cell of the last Draw's range
    uint64_t pictureChanges_ = 0;  // the picture's own changes after the last Draw

    // The last Draw whose cells were all checked: its range and layer, the
    // tile numbers of the range, and what each distinct one drew.
    struct {
        bool valid = false;
        const std::vector<uint16_t>* layer = nullptr;
        bool over = false;
        int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        std::vector<uint16_t> cells;
        std::vector<Drew> tiles;
    } last_;
};
