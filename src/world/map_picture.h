#pragma once
// The layers of a level kept as one picture of the whole level, so that a
// frame copies its view out of it in a few long rows instead of drawing some
// 400 tiles one by one. A picture holds the base layer, the over layer, or
// both: then each cell holds its over tile drawn over its base tile, as a
// frame without objects shows them.
//
// The picture gives exactly what drawing the cells one by one gives, and so
// holds only cells whose pictures are one cell in size (32 x 32): such a
// picture covers its own cell and nothing else, and the order the cells are
// drawn in does not matter. A cell drawn without a key is copied whole; a
// cell of the over layer drawn with the source key over no base is copied
// with the key (unless its picture has no pixel of colour 0, when the key
// changes nothing); a cell that draws nothing (tile 0, 666 and above, an
// empty picture) is left out, so that the target keeps what it had there.
// Each frame checks the cells it shows against what the picture holds for
// them, so changed cells, animated tiles and a changed tile table show at
// once. When the range, its tile numbers and what each of them draws are as
// they were at the last frame (the view and the animations standing still),
// that check is skipped: the picture still holds what the frame needs.
//
// Objects stand between the two layers. A frame cut from a picture of both
// draws its objects over it and then the over layer again, only where they
// drew: there the over layer covers them as it would have, and elsewhere the
// picture already shows it.
#include "graphics/sprite.h"
#include "platform/damage_record.h"

#include <cstdint>
#include <vector>

class TMapp;

class TLayerPicture {
public:
    // The layers the picture holds (either may be none).
    struct Layers {
        const std::vector<uint16_t>* base = nullptr;
        const std::vector<uint16_t>* over = nullptr;
    };

    // Draws the cells of columns c0..c1 and rows r0..r1 of the layers with
    // the top-left corner of cell (c0, r0) at (x0, y0) of the target. False,
    // with nothing drawn, when a cell to draw has a picture of another size
    // or the level is too big to keep as a picture: the cells are then drawn
    // one by one.
    //
    // `since`, when given, says that the target is as the last Draw of this
    // picture left it but for the pixels it notes: when that Draw drew the
    // same range at the same place onto the same target, only those pixels
    // and the cells that changed since are drawn again.
    bool Draw(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1, int64_t x0,
              int64_t y0, const TSprite& target, const platform::DamageRecord* since = nullptr);
    // The over layer of the last Draw (of a picture that holds it) again
    // over the pixels of the target that `damage` notes, as drawing the
    // layer cell by cell draws them.
    void OverAgain(const platform::DamageRecord& damage, const TSprite& target);

private:
    // How a cell of the range is copied out.
    enum Copy : uint8_t { Nothing, Whole, Keyed };
    enum Layer : uint8_t { Base, Over };
    // The tile pictures a cell of the picture shows, by surface and changes,
    // whether the over one was drawn with the key, and whether it has
    // pixels of colour 0.
    struct Held {
        uint64_t baseId = 0, baseChanges = 0, overId = 0, overChanges = 0;
        bool overKeyed = false, clear = false;
    };
    // What a tile number draws in a layer this frame, looked up once per Draw.
    struct Now {
        uint32_t draw = 0;  // the Draw it was looked up for
        const TSprite* image = nullptr;  // none: the tile draws nothing
        uint64_t id = 0, changes = 0;
        bool oneCell = false;
        bool keyable = false;  // a tile of the over layer drawn with the source key
    };
    // What a tile number of the range drew in a layer at the last Draw that
    // checked its cells.
    struct Drew {
        int32_t t = 0;
        Layer layer = Base;
        const TSprite* image = nullptr;
        uint64_t id = 0, changes = 0;
        int32_t width = 0, height = 0;
        bool keyable = false;
    };
    // The over tile of a cell of the range, for OverAgain.
    struct OverCell {
        const TSprite* image = nullptr;
        bool keyed = false;
    };
    void LookUp(Now& now, int32_t t, Layer layer);
    static Drew DrewNow(const Now& now, int32_t t, Layer layer);
    bool AsLastTime(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1);
    void Remember(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1);
    bool Fits(const TMapp& map);
    const Now* At(const std::vector<uint16_t>* layer, Layer which, size_t cell);
    bool Bring(const TMapp& map, Layers layers, int32_t c0, int32_t c1, int32_t r0, int32_t r1);
    void Fill(int32_t c, int32_t r, const Now* base, const Now* over);
    void CopyOut(const TSprite& target, int64_t x, int64_t y, int32_t c, int32_t r, int32_t columns, int32_t rows,
                 Copy how);
    void CopyAll(const TSprite& target);
    void CopyPixels(const TSprite& target, int64_t left, int64_t top, int64_t right, int64_t bottom);
    void CopyAgain(const platform::DamageRecord& since, const TSprite& target);

    TSprite picture_;
    std::vector<Now> now_[2];      // per layer, per tile number that can draw
    uint32_t draws_ = 0;
    std::vector<Held> held_;       // per cell, c + r * cols
    std::vector<Copy> copies_;     // per cell of the last Draw's range
    std::vector<Copy> copiesBefore_;  // likewise, before the cells were brought up to date
    std::vector<bool> fresh_;      // likewise: drawn again into the picture then
    std::vector<OverCell> overs_;  // likewise, when the picture holds the over layer
    bool overReady_ = false;       // the last Draw drew from a picture with the over layer
    uint64_t pictureChanges_ = 0;  // the picture's own changes after the last Draw

    // Where the last Draw put its range, on which target.
    struct Drawn {
        int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        int64_t x0 = 0, y0 = 0;
        uint64_t target = 0;  // the surface's id; 0: none
        int32_t width = 0, height = 0;
        bool operator==(const Drawn&) const = default;
    } drawn_;

    // The last Draw whose cells were all checked: its range and layers, the
    // tile numbers of the range, and what each distinct one drew.
    struct {
        bool valid = false;
        Layers layers;
        int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        std::vector<uint16_t> cells;
        std::vector<Drew> tiles;
    } last_;
};
