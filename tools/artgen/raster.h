#pragma once
// Low-level drawing on a canvas: filled polygons, ellipses and lines, the
// shading of masks (bevelled shapes and lit balls), outlines, and the masks of
// tile regions whose edges meet their neighbours' edges.
#include "canvas.h"
#include "library.h"

#include <string>
#include <vector>

namespace artgen {

struct Point {
    double x = 0, y = 0;
};

// An affine map p -> (a x + b y + tx, c x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine Then(const Affine& inner) const;  // this after inner
    bool Identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool Translation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    bool Invert(Affine& out) const;
};

// Pixels whose centres lie inside the polygon (even-odd rule).
void FillPolygon(Canvas& cv, const std::vector<Point>& pts, int colour);
void FillEllipse(Canvas& cv, double cx, double cy, double rx, double ry, int colour);
void DrawLine(Canvas& cv, int x0, int y0, int x1, int y1, int colour);

// Copies src through the map m (src pixel space to canvas space), sampling the
// nearest source pixel; clear source pixels leave the canvas alone.
void Stamp(Canvas& cv, const Canvas& src, const Affine& m);

// A ring of `colour` around the opaque pixels (4- or 8-connected).
void Outline(Canvas& cv, int colour, bool eight);

// The opaque pixels of `mask`, shaded in three tones lit from the upper left.
Canvas ShadeBevel(const Canvas& mask, const Material& m, int bevel);

// A lit ellipse (a ball, a bush, a rock), dithered between its tones.
void ShadeBall(Canvas& cv, double cx, double cy, double rx, double ry, const Material& m, bool outline);

// The mask of a region cell. form: letters n s e w for sides that lie outside
// the region (so "nw" is the region's north-west corner), "i" + a corner for
// an inner corner that lies outside ("ine"), "all" for a full cell; parts
// joined with "+". Boundaries sit `margin` pixels in from the cell's sides,
// wobble by up to `rough` pixels with a period of the cell's size (so equal
// edges join), and turn round corners with `radius`.
std::vector<uint8_t> RegionMask(int w, int h, const std::string& form, int margin, double rough, int radius,
                                uint32_t seed, std::string& error);

} // namespace artgen
