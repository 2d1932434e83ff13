/*
 * Rasterises shapes by testing pixel centres, at x + 0.5 and y + 0.5, against exact geometry, and
 * shades or masks the result. The fills, Stamp and ShadeBall first clip a bounding box to the
 * canvas and then visit its pixels. ShadeBall draws on a canvas of its own and passes through
 * Outline before it is composited. RegionMask works without a canvas: it starts from a full cell
 * and lets each named side, corner or diagonal cut pixels away.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// The inner map's offset goes through this map's linear part before tx is added. With a scale by 2
// after a shift by 3, tx is 6, and x = 1 lands on 8 either way. Swapping the operands gives a
// different map.
Affine Affine::Then(const Affine& in) const {
    Affine r;
    r.a = a * in.a + b * in.c;
    r.b = a * in.b + b * in.d;
    r.c = c * in.a + d * in.c;
    r.d = c * in.b + d * in.d;
    r.tx = a * in.tx + b * in.ty + tx;
    r.ty = c * in.tx + d * in.ty + ty;
    return r;
}

// A map that flattens the plane has no inverse; then the result is false and o is left as it was.
// o must not be the object itself, because a to d are still read after o.a is written.
bool Affine::Invert(Affine& o) const {
    double det = a * d - b * c;
    if (std::fabs(det) < 1e-9) return false;
    o.a = d / det;
    o.b = -b / det;
    o.c = -c / det;
    o.d = a / det;
    // Uses the inverted linear part, so it has to follow the four lines above.
    o.tx = -(o.a * tx + o.b * ty);
    o.ty = -(o.c * tx + o.d * ty);
    return true;
}

void FillPolygon(Canvas& cv, const std::vector<Point>& pts, int colour) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            Point p = pts[i], q = pts[(i + 1) % pts.size()];
            // Each edge owns its lower y but not its upper one, so a vertex shared by two edges is
            // not counted twice where the outline passes through it. Horizontal edges never match,
            // which also keeps q.y - p.y from being zero. A closed outline thus gives an even
            // number of crossings.
            if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy)) xs.push_back(p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixel x is inside when its centre x + 0.5 lies in [xs[i], xs[i+1]).
            int xa = static_cast<int>(std::ceil(xs[i] - 0.5)), xb = static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1;
            // Crossings at 1.0 and 4.0 give pixels 1 to 3; a polygon that starts at 4.0 begins
            // with pixel 4, so neighbours sharing an edge neither overlap nor leave a gap.
            for (int x = std::max(xa, 0); x <= std::min(xb, cv.w - 1); ++x) cv.Set(x, y, static_cast<int16_t>(colour));
        }
    }
}

void FillEllipse(Canvas& cv, double cx, double cy, double rx, double ry, int colour) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))), x1 = std::min(cv.w - 1, static_cast<int>(std::ceil(cx + rx)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Centres are in edge coordinates: cx = cy = 2 with radii 2 is a disc in pixels 0 to
            // 3. Pixel (0,0) gives 0.75² + 0.75² = 1.125 and stays out; pixel (1,0) gives 0.625
            // and is filled.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) cv.Set(x, y, static_cast<int16_t>(colour));
        }
}

// Integer Bresenham line with both ends drawn. dy is held negative so that one error term serves
// every slope. From (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and (3,1).
void DrawLine(Canvas& cv, int x0, int y0, int x1, int y1, int colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        cv.Set(x0, y0, static_cast<int16_t>(colour));
        if (x0 == x1 && y0 == y1) break;
        // Taken once per step, so the second test does not see the change the first one makes to
        // err.
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Stamp(Canvas& cv, const Canvas& src, const Affine& m) {
    // A shift by whole pixels needs no sampling and goes straight to Composite.
    if (m.Translation() && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
        Composite(cv, src, static_cast<int>(m.tx), static_cast<int>(m.ty));
        return;
    }
    Affine inv;
    // A map without an inverse squeezes the picture to a line or a point, so nothing is drawn.
    if (!m.Invert(inv)) return;
    Point corners[4] = {m.Apply({0, 0}), m.Apply({double(src.w), 0}), m.Apply({0, double(src.h)}),
                        m.Apply({double(src.w), double(src.h)})};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(cv.w - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(maxY)));
    // Walks the target pixels and looks back into src, so enlarging leaves no holes. At scale 2,
    // target pixel 3 has its centre at 3.5, which maps to 1.75 and reads source pixel 1. Under a
    // rotation the box also covers points outside src, so At is asked for those too.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Point s = inv.Apply({x + 0.5, y + 0.5});
            int sx = static_cast<int>(std::floor(s.x)), sy = static_cast<int>(std::floor(s.y));
            int16_t c = src.At(sx, sy);
            if (c != Clear) cv.Set(x, y, c);
        }
}

void Outline(Canvas& cv, int colour, bool eight) {
    // Neighbours are looked up in a copy; reading cv itself would take fresh outline pixels for
    // part of the shape and let the ring spread.
    Canvas src = cv;
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            if (src.Opaque(x, y)) continue;
            bool near = src.Opaque(x - 1, y) || src.Opaque(x + 1, y) || src.Opaque(x, y - 1) || src.Opaque(x, y + 1);
            if (eight && !near)
                near = src.Opaque(x - 1, y - 1) || src.Opaque(x + 1, y - 1) || src.Opaque(x - 1, y + 1) || src.Opaque(x + 1, y + 1);
            if (near) cv.Set(x, y, static_cast<int16_t>(colour));
        }
}

Canvas ShadeBevel(const Canvas& mask, const Material& m, int bevel) {
    Canvas out(mask.w, mask.h);
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) {
            if (!mask.Opaque(x, y)) continue;
            // Distance to the edge towards the light and away from it.
            int lit = bevel + 1, dark = bevel + 1;
            // Finds the nearest step at which the pixel to the left or above is not opaque; bevel
            // + 1 means none within reach.
            for (int k = 1; k <= bevel; ++k)
                if (!mask.Opaque(x - k, y) || !mask.Opaque(x, y - k)) {
                    lit = k;
                    break;
                }
            for (int k = 1; k <= bevel; ++k)
                if (!mask.Opaque(x + k, y) || !mask.Opaque(x, y + k)) {
                    dark = k;
                    break;
                }
            int c = m.mid;
            // Light wins ties, so thin parts stay bright. In a 6 by 6 square with clear
            // surroundings and bevel 2, the top row gets the highlight, the left column below it
            // light, (5,2) dark and (2,2) mid. A negative highlight falls back to light.
            if (lit <= bevel && lit <= dark) c = (lit == 1 && m.highlight >= 0 && !mask.Opaque(x - 1, y - 1) && !mask.Opaque(x, y - 1)) ? m.highlight : m.light;
            else if (dark <= bevel) c = m.dark;
            out.Set(x, y, static_cast<int16_t>(c));
        }
    return out;
}

void ShadeBall(Canvas& cv, double cx, double cy, double rx, double ry, const Material& m, bool outline) {
    if (rx <= 0 || ry <= 0) return;
    // Light from the upper left and a little from the front.
    const double lx = -0.55, ly = -0.65, lz = 0.52;
    // The ball gets its own canvas so that the outline follows the ball alone, not whatever cv
    // already holds.
    Canvas ball(cv.w, cv.h);
    int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))), x1 = std::min(cv.w - 1, static_cast<int>(std::ceil(cx + rx)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            double r2 = nx * nx + ny * ny;
            if (r2 > 1.0) continue;
            // Height of a unit sphere over this point, making (nx, ny, nz) the surface normal;
            // skipping r2 > 1 keeps the root real.
            double nz = std::sqrt(1.0 - r2);
            // Normal times light direction, shifted a little by pixel position so that tones mix
            // near a threshold. At the centre the sum is 0.52: a Bayer value of 0 lowers it to
            // about 0.417, mid, while 8 gives about 0.527, light.
            double i = nx * lx + ny * ly + nz * lz + (Bayer(x, y) / 16.0 - 0.47) * 0.22;
            int c = i > 0.78 && m.highlight >= 0 ? m.highlight : i > 0.45 ? m.light : i > -0.05 ? m.mid : m.dark;
            ball.Set(x, y, static_cast<int16_t>(c));
        }
    if (outline) Outline(ball, m.outline, false);
    Composite(cv, ball);
}

namespace {

// A wobble of period `period` that is zero where the period starts, so that
// edges meet their neighbours and the corners of the cell exactly.
double Wobble(double t, double period, double amp, uint32_t seed) {
    if (amp <= 0) return 0;
    const double tau = 6.28318530717958647692;
    // p1 is at most 1.1 and p2 at most 0.78, so the sum stays below 0.972 * amp. Seeds vary the
    // strength of both waves, and an odd or even seed flips the second.
    double p1 = 0.8 + (seed % 7) * 0.05, p2 = 0.5 + (seed % 5) * 0.07;
    return amp * (0.6 * std::sin(tau * t / period) * p1 + 0.4 * std::sin(2 * tau * t / period + (seed & 1 ? 0 : 3.14159)) * p2);
}

} // namespace

std::vector<uint8_t> RegionMask(int w, int h, const std::string& form, int margin, double rough, int radius,
                                uint32_t seed, std::string& error) {
    bool n = false, s = false, e = false, wst = false, inw = false, ine = false, isw = false, ise = false;
    bool dnw = false, dne = false, dsw = false, dse = false;
    size_t start = 0;
    // Splits at each "+". An empty part, from an empty form or a trailing "+", ends in the error
    // below. On failure the returned mask is empty; on success error is not touched.
    while (start <= form.size()) {
        size_t plus = form.find('+', start);
        std::string part = form.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        start = plus == std::string::npos ? form.size() + 1 : plus + 1;
        if (part == "all") continue;
        if (part == "inw") inw = true;
        else if (part == "ine") ine = true;
        else if (part == "isw") isw = true;
        else if (part == "ise") ise = true;
        else if (part == "dnw") dnw = true;
        else if (part == "dne") dne = true;
        else if (part == "dsw") dsw = true;
        else if (part == "dse") dse = true;
        else if (!part.empty() && part.find_first_not_of("nsew") == std::string::npos) {
            for (char c : part) (c == 'n' ? n : c == 's' ? s : c == 'e' ? e : wst) = true;
        } else {
            error = "unknown region \"" + part + "\" (use sides n s e w, inner corners inw ine isw ise, diagonals dnw dne dsw dse, or all)";
            return {};
        }
    }
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = true;
            // The wobble vanishes at both ends of a side, so neighbouring edges meet at depth
            // margin even with different seeds. With h 16, margin 4 and rough 0, "n" clears rows 0
            // to 3 and "s" rows 12 to 15.
            double top = margin + Wobble(px, w, rough, seed), bottom = h - margin - Wobble(px, w, rough, seed + 1);
            double left = margin + Wobble(py, h, rough, seed + 2), right = w - margin - Wobble(py, h, rough, seed + 3);
            if (n && py < top) in = false;
            if (s && py >= bottom) in = false;
            if (wst && px < left) in = false;
            if (e && px >= right) in = false;
            // Round outer corners.
            auto cornerOut = [&](bool a, bool b, double ccx, double ccy, bool xLess, bool yLess) {
                // Only a corner between two outside sides is rounded. With margin 2 and radius 4
                // the arc's centre is (6,6): pixel (2,2) is 24.5 away squared, more than 16, and
                // goes; pixel (3,3) at 12.5 stays.
                if (!a || !b || radius <= 0) return false;
                bool inCorner = (xLess ? px < ccx : px > ccx) && (yLess ? py < ccy : py > ccy);
                if (!inCorner) return false;
                double dx = px - ccx, dy = py - ccy;
                return dx * dx + dy * dy > double(radius) * radius;
            };
            if (cornerOut(n, wst, margin + radius, margin + radius, true, true)) in = false;
            if (cornerOut(n, e, w - margin - radius, margin + radius, false, true)) in = false;
            if (cornerOut(s, wst, margin + radius, h - margin - radius, true, false)) in = false;
            if (cornerOut(s, e, w - margin - radius, h - margin - radius, false, false)) in = false;
            // Inner corners: a quarter disc of the outside in the cell's corner.
            auto innerOut = [&](bool on, double ccx, double ccy, uint32_t sd) {
                if (!on) return false;
                double dx = px - ccx, dy = py - ccy;
                double ang = std::atan2(std::fabs(dy), std::fabs(dx));  // 0 .. pi/2
                // The angle is spread over half a period, where the wobble is zero at both ends,
                // so the arc meets the cell's sides at exactly margin.
                double r = margin + Wobble(ang / 1.5707963 * w / 2, w, rough * 0.7, sd);
                return dx * dx + dy * dy < r * r;
            };
            if (innerOut(inw, 0, 0, seed + 4) || innerOut(ine, w, 0, seed + 5) || innerOut(isw, 0, h, seed + 6) ||
                innerOut(ise, w, h, seed + 7))
                in = false;
            // Diagonals: the named corner's half of the cell, cut from corner
            // to corner, lies outside.
            double along = Wobble(px - py + w, 2.0 * w, rough * 0.5, seed + 8);
            // dnw and dse share one wobble and use < against >=, so for equal size, rough and seed
            // each pixel belongs to exactly one of the two cells. dne and dsw split the other
            // diagonal the same way.
            if (dnw && px / w + py / h < 1.0 + along / w) in = false;
            if (dse && px / w + py / h >= 1.0 + along / w) in = false;
            double across = Wobble(px + py, 2.0 * w, rough * 0.5, seed + 9);
            if (dne && px / w - py / h > across / w) in = false;
            if (dsw && py / h - px / w >= -across / w) in = false;
            mask[static_cast<size_t>(y) * w + x] = in ? 1 : 0;
        }
    return mask;
}

} // namespace artgen
