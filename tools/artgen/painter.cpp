/*
 * Interprets the command tree of one picture and draws one of its frames as a canvas of palette
 * indices. DrawPicture makes a fresh Painter, whose constructor sets the variables and random seed
 * and puts the frame's canvas on a stack, and Run then carries out the commands in order. A
 * command splits its words, evaluates its numbers and draws on the top canvas. Layer, shape, clip,
 * darken, lighten and region push a canvas, run their body on it and merge the result into the
 * canvas beneath. Variables, legend and random state carry over from one command to the next, so
 * the order of commands changes the picture.
 */
#include "painter.h"

#include "expr.h"
#include "raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

namespace artgen {

namespace {

// A small, fixed pseudo-random source: the same recipe always gives the same
// picture.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) : s_(seed) {}
    // This is the splitmix64 generator: the state moves by a fixed odd step and the output is a
    // scrambled copy of it. Unsigned overflow is part of the method. Changing a constant or a
    // shift changes the random textures of existing recipes.
    uint64_t Next() {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2 to the power -53,
    // so the result can be 0 but stays below 1.
    double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Gives 0 to n - 1. With n of 0 or less it gives 0 and takes no number from the sequence.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t s_;
};

// Mixes byte by byte in the manner of FNV-1a. The cast to unsigned char gives the same hash
// whether plain char is signed or not, which matters because the hash seeds the textures.
uint64_t HashName(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

// Tells key=value words from expressions and text. "width=3" is an option, while "a==b", "x<=3",
// "=3" and "x=" are not. A quoted word is never one, so a text such as "a=b" can still be drawn.
bool IsOption(const Token& t) {
    if (t.quoted) return false;
    const std::string& s = t.text;
    size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 >= s.size() || s[eq + 1] == '=') return false;
    for (size_t i = 0; i < eq; ++i)
        if (!(std::islower(static_cast<unsigned char>(s[i])) || std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '_')) return false;
    // A digit may appear within a key but not start it, so "2a=1" is no option.
    return std::islower(static_cast<unsigned char>(s[0]));
}

// Draws one frame and is then used up. It holds references to the library and the definition, so
// both must outlive it.
class Painter {
public:
    Painter(Library& lib, const PictureDef& def, int frame) : lib_(lib), def_(def) {
        // These four variables let a recipe depend on the frame and the picture's size. The let
        // command refuses to overwrite them.
        vars_["f"] = frame;
        vars_["n"] = def.frames;
        vars_["w"] = def.w;
        vars_["h"] = def.h;
        // The seed depends on the name and not on the frame, so frames that run the same commands
        // get the same random spots and a texture does not flicker in an animation.
        rng_ = Rng(HashName(def.name));
        stack_.emplace_back(def.w, def.h);
    }

    // Moves the finished canvas out, so it can be called just once. By then the stack is back to
    // its first canvas, because RunLayer pops what it pushes.
    Canvas Run() {
        RunBlock(def_.body->body);
        return std::move(stack_.front());
    }

private:
    Library& lib_;
    const PictureDef& def_;
    // Set by let and repeat. Leaving a block does not restore old values, so a variable set inside
    // a block is still set after it.
    Vars vars_;
    // The first canvas is the picture itself and the last is where drawing goes. It is not empty
    // while commands run.
    std::vector<Canvas> stack_;
    // Maps the coordinates of a command to canvas pixels. A transform block replaces it for its
    // body. Layers leave it alone, so their drawings line up with the canvas below.
    Affine xf_;
    // Filled by legend and read by bitmap. A later legend adds keys or replaces the colour of old
    // ones.
    std::map<char, int> legend_;
    Rng rng_;
    // Above 0 inside a mask block. It is a count and not a flag, so that the end of a nested shape
    // does not switch off the mask rule for the outer one.
    int maskDepth_ = 0;

    // ---- the words of a command ----
    struct Args {
        const Command& c;
        // These point into the command's own words, so an Args must not outlive its command.
        std::vector<const Token*> pos;
        std::map<std::string, std::string> opt;
        std::vector<std::string> flags;
    };

    // Sorts the words into options, flags and positional words. Options and flags may stand
    // anywhere on the line without shifting the positions of the rest. When an option is repeated,
    // the last one counts.
    Args Split(const Command& c, const std::vector<std::string>& flagWords = {}) {
        Args a{c, {}, {}, {}};
        for (const Token& t : c.args) {
            if (IsOption(t)) {
                size_t eq = t.text.find('=');
                a.opt[t.text.substr(0, eq)] = t.text.substr(eq + 1);
            } else if (!t.quoted && std::find(flagWords.begin(), flagWords.end(), t.text) != flagWords.end()) {
                a.flags.push_back(t.text);
            } else {
                a.pos.push_back(&t);
            }
        }
        return a;
    }

    [[noreturn]] void Fail(const Command& c, const std::string& msg) { throw ArtError(c.where, msg); }

    // Counts positional words, not options or flags. Call it before Num, Int or Col, which index
    // the words without a check of their own.
    void Need(const Args& a, size_t lo, size_t hi, const char* usage) {
        if (a.pos.size() < lo || a.pos.size() > hi) Fail(a.c, std::string("usage: ") + usage);
    }

    // Rejects an unknown key, so a misspelt option stops the run with a message instead of being
    // ignored.
    void AllowOptions(const Args& a, std::initializer_list<const char*> names) {
        for (const auto& [k, v] : a.opt) {
            bool ok = false;
            for (const char* n : names) ok = ok || k == n;
            if (!ok) Fail(a.c, "\"" + a.c.name + "\" has no option \"" + k + "\"");
        }
    }

    // Strips one outer pair of braces, so "{w-1}" and "w-1" mean the same. An evaluation error is
    // thrown again through Fail, which adds the position of the command.
    double Eval(const Command& c, const std::string& text) {
        std::string s = text;
        if (s.size() >= 2 && s.front() == '{' && s.back() == '}') s = s.substr(1, s.size() - 2);
        try {
            return Evaluate(s, vars_);
        } catch (const std::runtime_error& e) {
            Fail(c, e.what());
        }
    }
    double Num(const Args& a, size_t i) { return Eval(a.c, a.pos[i]->text); }
    // Rounds to the nearest whole number with halves going up: 2.5 gives 3 and -2.5 gives -2.
    int Int(const Args& a, size_t i) { return static_cast<int>(std::floor(Num(a, i) + 0.5)); }
    // Inside a mask block (shape, darken, lighten) only where something is
    // drawn matters, so even "clear" marks the mask there.
    int Col(const Args& a, size_t i) {
        // The 0 here is just an index that counts as drawn. Mask users compare with Clear and drop
        // the colour itself.
        int c = lib_.Colour(*a.pos[i], a.c.where);
        return c == Clear && maskDepth_ > 0 ? 0 : c;
    }
    // The value is a full expression, so an option such as width={f+1} can change from frame to
    // frame.
    double OptNum(const Args& a, const char* key, double fallback) {
        auto it = a.opt.find(key);
        return it == a.opt.end() ? fallback : Eval(a.c, it->second);
    }
    // The fallback is returned as it stands, without a palette lookup, which lets Region pass a
    // marker that is no colour. The mask rule of Col does not apply here.
    int OptCol(const Args& a, const char* key, int fallback) {
        auto it = a.opt.find(key);
        return it == a.opt.end() ? fallback : lib_.Colour(Token{it->second}, a.c.where);
    }

    // The reference is good only until the stack grows. Code that runs a layer must take it after
    // RunLayer returns, as clip, darken and Region do.
    Canvas& Top() { return stack_.back(); }

    // ---- geometry through the current transform ----
    void Rect(double x, double y, double w, double h, int colour) {
        // An empty or negative size draws nothing. The rectangle goes through Poly so that a
        // rotation turns its corners properly.
        if (w <= 0 || h <= 0) return;
        Poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, colour);
    }
    void Poly(std::vector<Point> pts, int colour) {
        // The points were passed by value, so they can be changed in place without touching the
        // caller's list.
        for (Point& p : pts) p = xf_.Apply(p);
        FillPolygon(Top(), pts, colour);
    }
    void Ellipse(double cx, double cy, double rx, double ry, int colour) {
        // Without a transform the ellipse is filled directly. Otherwise it becomes a polygon of 64
        // corners, which can be rotated or stretched like other polygons.
        if (xf_.Identity()) {
            FillEllipse(Top(), cx, cy, rx, ry, colour);
            return;
        }
        std::vector<Point> pts;
        for (int i = 0; i < 64; ++i) {
            double t = i * 6.28318530717958647692 / 64;
            pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
        }
        Poly(pts, colour);
    }
    void Line(double x0, double y0, double x1, double y1, int colour, double width) {
        // Wide lines become a filled quadrilateral, while a width of 1 or less is plotted as a
        // pixel line between the two end pixels.
        if (width > 1) {
            double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
            // A line of no length has no direction and would divide by zero below, so it becomes a
            // square of side width.
            if (len == 0) {
                Rect(x0 - width / 2, y0 - width / 2, width, width, colour);
                return;
            }
            // This is half the width at right angles to the line. From (2,5) to (9,5) with width 2
            // it is (0,1), so the quadrilateral reaches from y 4.5 to 6.5 and, with the half pixel
            // at each end, from x 2 to 10.
            double nx = -dy / len * width / 2, ny = dx / len * width / 2;
            // Measured between pixel centres, so a line from 2 to 9 covers 2..9.
            double ex = dx / len * 0.5, ey = dy / len * 0.5;
            Poly({{x0 + 0.5 - ex + nx, y0 + 0.5 - ey + ny}, {x1 + 0.5 + ex + nx, y1 + 0.5 + ey + ny},
                  {x1 + 0.5 + ex - nx, y1 + 0.5 + ey - ny}, {x0 + 0.5 - ex - nx, y0 + 0.5 - ey - ny}},
                 colour);
            return;
        }
        // Adding 0.5 makes the transform act on pixel centres. Floor then gives the pixel's index,
        // and also works left of zero, where a plain cast would turn -0.5 into 0 instead of -1.
        Point a = xf_.Apply({x0 + 0.5, y0 + 0.5}), b = xf_.Apply({x1 + 0.5, y1 + 0.5});
        DrawLine(Top(), static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), static_cast<int>(std::floor(b.x)),
                 static_cast<int>(std::floor(b.y)), colour);
    }
    // Moves the centre of the pixel through the transform and sets one pixel, even when the
    // transform enlarges.
    void Pixel(double x, double y, int colour) {
        Point p = xf_.Apply({x + 0.5, y + 0.5});
        Top().Set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), static_cast<int16_t>(colour));
    }
    // A flip negates the axis and then shifts by the scaled size, so x and y still name the top
    // left corner. With a source 8 wide, x 10 and scale 2, a flipped image has its left edge at 26
    // and its right edge at 10.
    void Put(const Canvas& src, double x, double y, double scale, bool flipX, bool flipY) {
        Affine local;
        local.a = flipX ? -scale : scale;
        local.d = flipY ? -scale : scale;
        local.tx = x + (flipX ? src.w * scale : 0);
        local.ty = y + (flipY ? src.h * scale : 0);
        Stamp(Top(), src, xf_.Then(local));
    }

    // Wrapped pixel inside a rectangle, for textures that tile.
    void WrapSet(int rx, int ry, int rw, int rh, int x, int y, int colour) {
        // Adding the size after the first remainder brings negative offsets into range: with rx 0
        // and rw 16, x -1 becomes 15. The callers make sure that rw and rh are above 0.
        // Coordinates are canvas pixels and xf_ is not applied.
        x = ((x - rx) % rw + rw) % rw + rx;
        y = ((y - ry) % rh + rh) % rh + ry;
        Top().Set(x, y, static_cast<int16_t>(colour));
    }

    // ---- blocks ----
    void RunBlock(const std::vector<Command>& cmds) {
        for (const Command& c : cmds) Run(c);
    }

    Canvas RunLayer(const Command& c, bool mask = false) {
        // The new canvas has the size of the one below, so the same index means the same pixel in
        // both. The caller decides how to merge what is returned.
        stack_.emplace_back(Top().w, Top().h);
        // Adds 1 for a mask and 0 otherwise, so a plain layer inside a mask block still follows
        // the mask rule.
        maskDepth_ += mask;
        RunBlock(c.body);
        maskDepth_ -= mask;
        Canvas layer = std::move(stack_.back());
        stack_.pop_back();
        return layer;
    }

    // Picks the command by name and calls itself through RunBlock for nested bodies. A return
    // inside a branch ends that one command and not the picture.
    void Run(const Command& c) {
        const std::string& k = c.name;
        if (k == "let") {
            // let NAME EXPRESSION: the rest of the line is the expression.
            if (c.args.size() < 2) Fail(c, "usage: let NAME EXPRESSION");
            const std::string& name = c.args[0].text;
            if (name == "f" || name == "n" || name == "w" || name == "h") Fail(c, "\"" + name + "\" is set by the picture itself");
            std::string expr;
            for (size_t i = 1; i < c.args.size(); ++i) {
                std::string t = c.args[i].text;
                // Braces are removed from each word before joining, so "let a {f*2} + 1" is
                // evaluated as "f*2 + 1".
                if (t.size() >= 2 && t.front() == '{' && t.back() == '}') t = t.substr(1, t.size() - 2);
                expr += t + " ";
            }
            // The expression is evaluated before the name is assigned, so "let a a+1" builds on
            // the former value of a.
            vars_[name] = Eval(c, expr);
        } else if (k == "seed") {
            Args a = Split(c);
            Need(a, 1, 1, "seed N");
            // Restarts the random sequence from the name and N, so textures after it no longer
            // depend on how many numbers were drawn before. "seed 0" returns to the sequence the
            // picture began with.
            rng_ = Rng(HashName(def_.name) ^ static_cast<uint64_t>(Int(a, 0)) * 0x9e3779b97f4a7c15ULL);
        } else if (k == "legend") {
            // Reads the raw words in pairs without Split, so no word is taken out as an option and
            // the pairs stay aligned.
            if (c.args.empty() || c.args.size() % 2) Fail(c, "usage: legend CHARACTER COLOUR [CHARACTER COLOUR ...]");
            for (size_t i = 0; i < c.args.size(); i += 2) {
                if (c.args[i].text.size() != 1) Fail(c, "a legend key is one character, not \"" + c.args[i].text + "\"");
                legend_[c.args[i].text[0]] = lib_.Colour(c.args[i + 1], c.where);
            }
        } else if (k == "fill") {
            Args a = Split(c);
            Need(a, 1, 1, "fill COLOUR");
            int col = Col(a, 0);
            // Fills the whole top canvas whatever the transform. Inside a block that is the
            // block's own canvas, not the picture.
            std::fill(Top().px.begin(), Top().px.end(), static_cast<int16_t>(col));
        } else if (k == "rect") {
            Args a = Split(c);
            Need(a, 5, 5, "rect X Y W H COLOUR");
            Rect(Num(a, 0), Num(a, 1), Num(a, 2), Num(a, 3), Col(a, 4));
        } else if (k == "box") {
            Args a = Split(c);
            Need(a, 5, 5, "box X Y W H COLOUR");
            double x = Num(a, 0), y = Num(a, 1), w = Num(a, 2), h = Num(a, 3);
            int col = Col(a, 4);
            // Four strips, each one unit thick and inside the given size: with x 2 and w 5 the
            // right strip is at 6, so the box covers 2 to 6. The strips go through Rect and
            // therefore follow the transform.
            Rect(x, y, w, 1, col);
            Rect(x, y + h - 1, w, 1, col);
            Rect(x, y, 1, h, col);
            Rect(x + w - 1, y, 1, h, col);
        } else if (k == "ellipse") {
            Args a = Split(c);
            Need(a, 5, 5, "ellipse CX CY RX RY COLOUR");
            Ellipse(Num(a, 0), Num(a, 1), Num(a, 2), Num(a, 3), Col(a, 4));
        } else if (k == "circle") {
            Args a = Split(c);
            Need(a, 4, 4, "circle CX CY R COLOUR");
            Ellipse(Num(a, 0), Num(a, 1), Num(a, 2), Num(a, 2), Col(a, 3));
        } else if (k == "poly") {
            Args a = Split(c);
            // One colour and at least three pairs make 7 words, and further pairs keep the count
            // odd.
            if (a.pos.size() < 7 || a.pos.size() % 2 == 0) Fail(c, "usage: poly COLOUR X1 Y1 X2 Y2 X3 Y3 ...");
            int col = Col(a, 0);
            std::vector<Point> pts;
            for (size_t i = 1; i + 1 < a.pos.size(); i += 2) pts.push_back({Num(a, i), Num(a, i + 1)});
            Poly(pts, col);
        } else if (k == "line") {
            Args a = Split(c);
            Need(a, 5, 5, "line X1 Y1 X2 Y2 COLOUR [width=W]");
            AllowOptions(a, {"width"});
            Line(Num(a, 0), Num(a, 1), Num(a, 2), Num(a, 3), Col(a, 4), OptNum(a, "width", 1));
        } else if (k == "limb") {
            Limb(c);
        } else if (k == "pixel") {
            Args a = Split(c);
            Need(a, 3, 3, "pixel X Y COLOUR");
            Pixel(Num(a, 0), Num(a, 1), Col(a, 2));
        } else if (k == "bitmap") {
            Bitmap(c);
        } else if (k == "use") {
            Use(c);
        } else if (k == "text") {
            Text(c);
        } else if (k == "speckle") {
            Args a = Split(c);
            Need(a, 6, 6, "speckle X Y W H COLOUR DENSITY");
            int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), col = Col(a, 4);
            double density = Num(a, 5);
            // An empty area must stop here, since WrapSet would take a remainder by zero.
            if (w <= 0 || h <= 0) return;
            // The density is a share of the area: 16 by 16 at 0.1 gives 25.6, so 26 spots. Spots
            // may fall on each other, so fewer pixels can end up coloured.
            int count = static_cast<int>(std::floor(w * h * density + 0.5));
            for (int i = 0; i < count; ++i) WrapSet(x, y, w, h, x + rng_.Below(w), y + rng_.Below(h), col);
        } else if (k == "blades") {
            Args a = Split(c);
            Need(a, 7, 7, "blades X Y W H DARK LIGHT COUNT");
            int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), dark = Col(a, 4), light = Col(a, 5), count = Int(a, 6);
            if (w <= 0 || h <= 0) return;
            for (int i = 0; i < count; ++i) {
                // Tufts are 5 pixels wide and 3 high. One that starts near the right or bottom
                // edge wraps to the opposite side, which keeps the texture free of a seam.
                int bx = x + rng_.Below(w), by = y + rng_.Below(h);
                // A tuft: a small zigzag of dark blades with lit tips.
                WrapSet(x, y, w, h, bx, by + 1, dark);
                WrapSet(x, y, w, h, bx + 1, by + 2, dark);
                WrapSet(x, y, w, h, bx + 2, by + 1, dark);
                WrapSet(x, y, w, h, bx + 3, by + 2, dark);
                WrapSet(x, y, w, h, bx + 4, by + 1, dark);
                WrapSet(x, y, w, h, bx, by, light);
                WrapSet(x, y, w, h, bx + 2, by, light);
                WrapSet(x, y, w, h, bx + 4, by, light);
            }
        } else if (k == "dither") {
            Args a = Split(c);
            Need(a, 6, 6, "dither X Y W H COLOUR LEVEL(0-16)");
            int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), col = Col(a, 4), level = Int(a, 5);
            // The threshold depends on the canvas position and not on the distance from X and Y,
            // so two dithered areas side by side share one pattern. Level 0 draws nothing and 16
            // fills the area.
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx)
                    if (Bayer(xx, yy) < level) Top().Set(xx, yy, static_cast<int16_t>(col));
        } else if (k == "vgrad" || k == "hgrad") {
            Args a = Split(c);
            if (a.pos.size() < 6) Fail(c, "usage: " + k + " X Y W H COLOUR1 COLOUR2 [COLOUR3 ...]");
            int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3);
            std::vector<int> cols;
            for (size_t i = 4; i < a.pos.size(); ++i) cols.push_back(Col(a, i));
            bool vertical = k == "vgrad";
            // A gradient that is one pixel long would divide by zero below, so t stays 0 there and
            // the first colour is used.
            int span = vertical ? h : w;
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) {
                    int along = vertical ? yy - y : xx - x;
                    double t = span > 1 ? double(along) / (span - 1) * (cols.size() - 1) : 0;
                    // The whole part of t picks a colour and the rest says how far the next one
                    // has come in. With 3 colours and h 9, row 2 gives t = 2/8 * 2 = 0.5, so
                    // colours 1 and 2 are mixed half and half by the dither pattern. On the last
                    // row t reaches the last colour, which has no next one.
                    int i = std::min(static_cast<int>(t), static_cast<int>(cols.size()) - 1);
                    double frac = t - i;
                    int col = (i + 1 < static_cast<int>(cols.size()) && (Bayer(xx, yy) + 0.5) / 16.0 < frac) ? cols[i + 1] : cols[i];
                    Top().Set(xx, yy, static_cast<int16_t>(col));
                }
        } else if (k == "blotch") {
            Blotch(c);
        } else if (k == "ball") {
            Args a = Split(c);
            Need(a, 5, 5, "ball CX CY RX RY MATERIAL [outline=no]");
            AllowOptions(a, {"outline"});
            const Material& m = lib_.FindMaterial(a.pos[4]->text, c.where);
            bool outline = !(a.opt.count("outline") && a.opt["outline"] == "no");
            // The ball is shaded straight on the canvas without going through Poly, so the
            // transform can only contribute its shift.
            if (!xf_.Translation()) Fail(c, "a ball cannot be rotated or scaled");
            ShadeBall(Top(), Num(a, 0) + xf_.tx, Num(a, 1) + xf_.ty, Num(a, 2), Num(a, 3), m, outline);
        } else if (k == "bricks") {
            Bricks(c);
        } else if (k == "planks") {
            Planks(c);
        } else if (k == "cobbles") {
            Cobbles(c);
        } else if (k == "waves") {
            Args a = Split(c);
            Need(a, 7, 7, "waves X Y W H COLOUR PHASE COUNT");
            int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), col = Col(a, 4);
            double phase = Num(a, 5);
            int count = Int(a, 6);
            if (w <= 0 || h <= 0) return;
            for (int i = 0; i < count; ++i) {
                // A crest is 3 to 6 pixels long. Its two end pixels sit one row lower, which gives
                // it a small arch.
                int bx = x + rng_.Below(w), by = y + rng_.Below(h), len = 3 + rng_.Below(4);
                // A phase of 1 is a full turn, so a phase of f/n makes an animation that loops.
                // The 0.37 puts crests out of step with each other, and each drifts at most 2
                // pixels either way.
                double drift = std::sin((phase + i * 0.37) * 6.2831853) * 2.0;
                int sx = bx + static_cast<int>(std::floor(drift + 0.5));
                for (int j = 0; j < len; ++j) WrapSet(x, y, w, h, sx + j, by + ((j == 0 || j == len - 1) ? 1 : 0), col);
            }
        } else if (k == "outline") {
            Args a = Split(c, {"8"});
            Need(a, 1, 1, "outline COLOUR [8]");
            // Works on what the top canvas holds at this moment. Things drawn later get no outline
            // from it.
            Outline(Top(), Col(a, 0), !a.flags.empty());
        } else if (k == "recolor") {
            Args a = Split(c);
            Need(a, 2, 2, "recolor FROM TO");
            // Both colours go through Col, so outside a mask block "clear" works too, either to
            // fill empty pixels or to erase a colour.
            int from = Col(a, 0), to = Col(a, 1);
            for (int16_t& p : Top().px)
                if (p == from) p = static_cast<int16_t>(to);
        } else if (k == "repeat") {
            Args a = Split(c);
            Need(a, 3, 4, "repeat NAME FROM TO [STEP]");
            const std::string& name = a.pos[0]->text;
            double from = Num(a, 1), to = Num(a, 2), step = a.pos.size() > 3 ? Num(a, 3) : 1;
            // Refuses a zero step and a very long loop. A step that leads away from TO gives a
            // negative quotient, passes this test, and the loop then runs no turns.
            if (step == 0 || (to - from) / step > 10000) Fail(c, "this repeat would never end");
            // The small tolerance keeps the last turn when fractions add up inexactly: three steps
            // of 0.1 give slightly more than 0.3. The count runs on v, so a body that changes the
            // variable does not change the number of turns.
            for (double v = from; step > 0 ? v <= to + 1e-9 : v >= to - 1e-9; v += step) {
                vars_[name] = v;
                RunBlock(c.body);
            }
        } else if (k == "if") {
            Args a = Split(c);
            Need(a, 1, 1, "if EXPRESSION");
            if (Num(a, 0) != 0) RunBlock(c.body);
        } else if (k == "layer") {
            Layer(c);
        } else if (k == "shape") {
            Shape(c);
        } else if (k == "clip") {
            Args a = Split(c);
            Need(a, 0, 0, "clip (then the commands whose pixels keep only to what is drawn already)");
            // Merges a layer pixel just where something is drawn beneath it, so the silhouette
            // below stays as it was.
            Canvas layer = RunLayer(c);
            Canvas& below = Top();
            for (size_t i = 0; i < layer.px.size(); ++i)
                if (layer.px[i] != Clear && below.px[i] != Clear) below.px[i] = layer.px[i];
        } else if (k == "darken" || k == "lighten") {
            Args a = Split(c);
            Need(a, 0, 0, "darken|lighten [steps=N] [dither=LEVEL]");
            AllowOptions(a, {"steps", "dither"});
            int steps = static_cast<int>(OptNum(a, "steps", 1)), level = static_cast<int>(OptNum(a, "dither", 16));
            Canvas mask = RunLayer(c, true);
            Canvas& below = Top();
            for (int y = 0; y < below.h; ++y)
                for (int x = 0; x < below.w; ++x) {
                    size_t i = static_cast<size_t>(y) * below.w + x;
                    // Skips pixels outside the mask, empty pixels and those the dither leaves out.
                    // The default level of 16 leaves none out, and a lower one spreads the change
                    // as a pattern.
                    if (mask.px[i] == Clear || below.px[i] == Clear || Bayer(x, y) >= level) continue;
                    int col = below.px[i];
                    // Repeats the palette's own step, so steps=2 goes two shades along and not to
                    // a computed colour.
                    for (int s = 0; s < steps; ++s) col = k == "darken" ? lib_.palette.Darker(col) : lib_.palette.Lighter(col);
                    below.px[i] = static_cast<int16_t>(col);
                }
        } else if (k == "region") {
            Region(c);
        } else if (k == "transform") {
            Args a = Split(c);
            Need(a, 0, 0, "transform [x=] [y=] [angle=] [scale=] [sx=] [sy=]");
            AllowOptions(a, {"x", "y", "angle", "scale", "sx", "sy"});
            double ang = OptNum(a, "angle", 0) * 3.14159265358979323846 / 180;
            double scale = OptNum(a, "scale", 1);
            double sx = OptNum(a, "sx", 1) * scale, sy = OptNum(a, "sy", 1) * scale;
            Affine local;
            // Scaling comes first, then rotation, then the shift by x and y. As y grows downwards,
            // a positive angle turns clockwise on the screen: with angle=90 and scale=2, one step
            // to the right becomes two steps down.
            local.a = std::cos(ang) * sx;
            local.b = -std::sin(ang) * sy;
            local.c = std::sin(ang) * sx;
            local.d = std::cos(ang) * sy;
            local.tx = OptNum(a, "x", 0);
            local.ty = OptNum(a, "y", 0);
            // Saved and put back around the body, so nested transforms build on each other and
            // commands after the block see the old one.
            Affine saved = xf_;
            xf_ = xf_.Then(local);
            RunBlock(c.body);
            xf_ = saved;
        } else {
            Fail(c, "unknown command \"" + k + "\"");
        }
    }

    // An arm or a leg: two segments of given lengths from a shoulder to a
    // hand, the elbow found so that both reach. bend=1 puts the elbow a
    // quarter turn clockwise (on the screen) from the shoulder-to-hand line,
    // bend=-1 on the other side. A limb too short to reach stretches.
    void Limb(const Command& c) {
        Args a = Split(c);
        Need(a, 8, 8, "limb X1 Y1 X2 Y2 UPPER LOWER COLOUR1 COLOUR2 [width=W] [bend=1|-1]");
        AllowOptions(a, {"width", "bend"});
        double x1 = Num(a, 0), y1 = Num(a, 1), x2 = Num(a, 2), y2 = Num(a, 3), la = Num(a, 4), lb = Num(a, 5);
        int c1 = Col(a, 6), c2 = Col(a, 7);
        double width = OptNum(a, "width", 2), bend = OptNum(a, "bend", 1) < 0 ? -1 : 1;
        if (la <= 0 || lb <= 0) Fail(c, "a limb's two lengths must be above 0");
        double dx = x2 - x1, dy = y2 - y1, d = std::sqrt(dx * dx + dy * dy);
        double ex = x1, ey = y1 + la;  // hand at the shoulder: the upper part hangs
        // Below this distance the direction to the hand is undefined, so the hanging elbow set
        // above is kept.
        if (d > 1e-9) {
            double ux = dx / d, uy = dy / d;
            // The law of cosines gives the angle at the shoulder. With both lengths 5 and a hand 6
            // to the right, cosA is 36/60 = 0.6 and sinA 0.8, so the elbow lies 3 along and 4 to
            // the side. The clamp covers a hand too close for the two lengths, where the quotient
            // leaves -1 to 1.
            double cosA = std::clamp((la * la + d * d - lb * lb) / (2 * la * d), -1.0, 1.0);
            double sinA = d >= la + lb ? 0 : std::sqrt(1 - cosA * cosA);
            // An arm at or beyond full reach is straight and divides the distance in proportion:
            // lengths 4 and 2 over 12 pixels put the elbow at 8.
            double along = d >= la + lb ? d * la / (la + lb) : la * cosA;
            ex = x1 + ux * along - uy * bend * la * sinA;
            ey = y1 + uy * along + ux * bend * la * sinA;
        }
        // The upper part is drawn first, so the lower part lies on top where they meet at the
        // elbow.
        Line(x1, y1, ex, ey, c1, width);
        Line(ex, ey, x2, y2, c2, width);
    }

    void Bitmap(const Command& c) {
        Args a = Split(c);
        Need(a, 2, 2, "bitmap X Y [scale=S] (then rows of legend characters, then end)");
        AllowOptions(a, {"scale"});
        if (c.rows.empty()) Fail(c, "a bitmap needs rows");
        int w = 0;
        // The longest row sets the width. Shorter rows simply end early, and the rest of their
        // line is not drawn.
        for (const std::string& r : c.rows) w = std::max(w, static_cast<int>(r.size()));
        Canvas bm(w, static_cast<int>(c.rows.size()));
        for (int y = 0; y < bm.h; ++y)
            for (int x = 0; x < static_cast<int>(c.rows[y].size()); ++x) {
                char ch = c.rows[y][x];
                // Dots and spaces are skipped before the legend is looked up, so a legend entry
                // for them has no effect.
                if (ch == '.' || ch == ' ') continue;
                auto it = legend_.find(ch);
                if (it == legend_.end()) Fail(c, std::string("the legend has no colour for \"") + ch + "\" (row " + std::to_string(y + 1) + ")");
                bm.Set(x, y, static_cast<int16_t>(it->second));
            }
        // The rows are first drawn at their plain size and then placed as one image, so scale and
        // transform apply to the bitmap as a whole.
        Put(bm, Num(a, 0), Num(a, 1), OptNum(a, "scale", 1), false, false);
    }

    void Use(const Command& c) {
        Args a = Split(c, {"flipx", "flipy"});
        Need(a, 3, 3, "use PICTURE[:FRAME] X Y [flipx] [flipy] [scale=S]");
        AllowOptions(a, {"scale"});
        auto [name, frameText] = SplitFrameRef(a.pos[0]->text);
        // The part after the colon is an expression in this picture's variables, so "tree:f+1"
        // follows the current frame one step ahead. Without it, frame 0 is used.
        int frame = frameText.empty() ? 0 : static_cast<int>(std::floor(Eval(c, frameText) + 0.5));
        if (!frameText.empty()) {
            // Frames wrap, so a still picture can follow an animated one.
            int count = lib_.FindPicture(name, c.where).frames;
            // The second remainder handles negative frames: with 4 frames, 5 becomes 1 and -1
            // becomes 3.
            frame = ((frame % count) + count) % count;
        }
        const Canvas& src = lib_.Picture(name, frame, c.where);
        bool fx = std::find(a.flags.begin(), a.flags.end(), "flipx") != a.flags.end();
        bool fy = std::find(a.flags.begin(), a.flags.end(), "flipy") != a.flags.end();
        Put(src, Num(a, 1), Num(a, 2), OptNum(a, "scale", 1), fx, fy);
    }

    void Text(const Command& c) {
        Args a = Split(c);
        Need(a, 4, 4, "text FONT X Y \"TEXT\" [style=S] [colour=C] [align=left|center|right] [scale=K]");
        AllowOptions(a, {"style", "colour", "align", "scale"});
        const Font& font = lib_.FindFont(a.pos[0]->text, c.where);
        TextStyle style;
        if (a.opt.count("style")) style = lib_.FindStyle(a.opt["style"], c.where);
        // Given with style=, this replaces just the body colours and keeps the rest of the style.
        if (a.opt.count("colour")) style.body = {OptCol(a, "colour", 0)};
        if (style.body.empty()) Fail(c, "text needs style= or colour=");
        const std::string& s = a.pos[3]->text;
        // The glyphs are rendered before any is placed, because centring and right alignment need
        // the total width first. It also means that a missing glyph stops the command before it
        // has drawn anything.
        std::vector<Canvas> glyphs;
        int total = 0;
        for (unsigned char ch : s) {
            Canvas g = lib_.RenderGlyph(font, ch, style, 0);
            if (g.w == 0) Fail(c, std::string("font \"") + font.name + "\" has no glyph for \"" + static_cast<char>(ch) + "\"");
            total += g.w;
            glyphs.push_back(std::move(g));
        }
        double scale = OptNum(a, "scale", 1);
        double x = Num(a, 1), y = Num(a, 2);
        std::string align = a.opt.count("align") ? a.opt["align"] : "left";
        // X is the left edge, the middle or the right edge of the text. Centring moves by whole
        // pixels: a width of 15 shifts by 7 and not 7.5, which would blur the position of the
        // glyphs.
        if (align == "center") x -= std::floor(total * scale / 2);
        else if (align == "right") x -= total * scale;
        else if (align != "left") Fail(c, "align is left, center or right");
        for (const Canvas& g : glyphs) {
            Put(g, x, y, scale, false, false);
            x += g.w * scale;
        }
    }

    void Blotch(const Command& c) {
        Args a = Split(c);
        Need(a, 7, 7, "blotch X Y W H COLOUR SIZE DENSITY");
        int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), col = Col(a, 4), size = std::max(1, Int(a, 5));
        double density = Num(a, 6);
        // Stops before the divisions by w and h and before random numbers are used up.
        if (w <= 0 || h <= 0) return;
        // Smooth value noise on a lattice that wraps, so the texture tiles.
        int gw = std::max(1, (w + size / 2) / size), gh = std::max(1, (h + size / 2) / size);
        // The number of cells is rounded so that whole cells fit the area. A width of 32 with size
        // 5 gives 34 / 5 = 6 cells, each about 5.3 pixels wide.
        std::vector<double> grid(static_cast<size_t>(gw) * gh);
        for (double& v : grid) v = rng_.Uniform();
        // Wraps the lattice indices, so the last cell blends back into the first one and the left
        // and right edges meet, as do top and bottom.
        auto at = [&](int gx, int gy) { return grid[static_cast<size_t>(((gy % gh) + gh) % gh) * gw + ((gx % gw) + gw) % gw]; };
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                double fx = double(xx) * gw / w, fy = double(yy) * gh / h;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                double tx = fx - ix, ty = fy - iy;
                // Eases the blend so that it is flat at lattice points. A straight blend would
                // show the cells as creases.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                double v = (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) + (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
                // Shifts the value by up to about 0.056 either way in a dither pattern, which
                // breaks up the rim of each blotch.
                v += (Bayer(x + xx, y + yy) / 16.0 - 0.47) * 0.12;
                // Density sets a threshold, so 0.3 colours the pixels with a value above 0.7. It
                // steers the covered area but is not an exact share of it.
                if (v > 1 - density) Top().Set(x + xx, y + yy, static_cast<int16_t>(col));
            }
    }

    void Bricks(const Command& c) {
        Args a = Split(c);
        Need(a, 8, 8, "bricks X Y W H BRICKW BRICKH MATERIAL MORTAR");
        int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), bw = Int(a, 4), bh = Int(a, 5);
        const Material& m = lib_.FindMaterial(a.pos[6]->text, c.where);
        int mortar = Col(a, 7);
        // A brick cell needs room for a lit edge, a dark edge and the mortar line, which takes 3
        // pixels each way.
        if (bw < 3 || bh < 3) Fail(c, "bricks must be at least 3 by 3");
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                int row = (yy - y) / bh, ry = (yy - y) % bh;
                // Odd rows move by half a brick. For the texture to tile, W should be a multiple
                // of the brick width and H of two brick heights, or the shift does not match at
                // the seam.
                int shift = (row % 2) * (bw / 2);
                int rx = ((xx - x + shift) % bw + bw) % bw;
                int col;
                // Mortar fills the last row and column of a cell and wins at the corners, then
                // comes the lit top and left edge, then the dark bottom and right edge. With a
                // size of 8, position 0 is light, 1 to 5 middle, 6 dark and 7 mortar.
                if (ry == bh - 1 || rx == bw - 1) col = mortar;
                else if (ry == 0 || rx == 0) col = m.light;
                else if (ry == bh - 2 || rx == bw - 2) col = m.dark;
                else col = m.mid;
                Top().Set(xx, yy, static_cast<int16_t>(col));
            }
    }

    void Planks(const Command& c) {
        Args a = Split(c);
        Need(a, 7, 7, "planks X Y W H PLANKH MATERIAL GAP");
        int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), ph = Int(a, 4);
        const Material& m = lib_.FindMaterial(a.pos[5]->text, c.where);
        int gap = Col(a, 6);
        if (ph < 3) Fail(c, "planks must be at least 3 pixels high");
        // Rounds up so that the area is filled: a height of 16 with boards of 5 gives 4 rows, the
        // last cut to a single line by the test on h below.
        int rows = (h + ph - 1) / ph;
        for (int r = 0; r < rows; ++r) {
            int joint = rng_.Below(w);  // one butt joint per board and tile
            int grain = rng_.Below(w);
            for (int yy = 0; yy < ph && r * ph + yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx) {
                    int col = m.mid;
                    if (yy == ph - 1) col = gap;
                    else if (yy == 0) col = m.light;
                    else if (yy == ph - 2) col = m.dark;
                    // These lines run after the row colours and override them. The joint leaves
                    // the gap line alone, and the lit column beside it wraps to column 0 when the
                    // joint is in the last column.
                    if (xx == joint && yy < ph - 1) col = gap;
                    if (xx == (joint + 1) % w && yy > 0 && yy < ph - 1) col = m.light;
                    // A streak of grain a third of the width long, wrapped at the edge. The test
                    // for the middle colour keeps it off the joint and the lit and dark edges.
                    if (yy == ph / 2 && ((xx - grain + w) % w) < w / 3 && col == m.mid) col = m.dark;
                    Top().Set(x + xx, y + r * ph + yy, static_cast<int16_t>(col));
                }
        }
    }

    void Cobbles(const Command& c) {
        Args a = Split(c);
        Need(a, 7, 7, "cobbles X Y W H SIZE MATERIAL GAP");
        int x = Int(a, 0), y = Int(a, 1), w = Int(a, 2), h = Int(a, 3), size = Int(a, 4);
        const Material& m = lib_.FindMaterial(a.pos[5]->text, c.where);
        int gap = Col(a, 6);
        if (size < 4) Fail(c, "cobbles must be at least 4 pixels");
        // Stones on a jittered grid; drawn on a wrapped scratch canvas so the
        // texture tiles.
        Canvas tile(w, h);
        // Filling with the gap colour first makes the spaces between the stones part of the
        // texture, so the final merge covers what lay there.
        std::fill(tile.px.begin(), tile.px.end(), static_cast<int16_t>(gap));
        int cols = std::max(1, w / size), rows = std::max(1, h / size);
        double cw = double(w) / cols, ch = double(h) / rows;
        for (int r = 0; r < rows; ++r)
            for (int q = 0; q < cols; ++q) {
                // Odd rows are moved by half a stone, and each centre moves by up to a tenth of a
                // cell. The last stone of an odd row therefore sits about on the right edge and
                // relies on the wrapped copies below.
                double cx = (q + 0.5 + (r % 2) * 0.5) * cw + (rng_.Uniform() - 0.5) * cw * 0.2;
                double cy = (r + 0.5) * ch + (rng_.Uniform() - 0.5) * ch * 0.2;
                double rx = cw * (0.40 + rng_.Uniform() * 0.08), ry = ch * (0.38 + rng_.Uniform() * 0.08);
                Canvas stone(w, h);
                // Draws the stone nine times, one tile apart in each direction, so a part cut off
                // at one edge appears at the opposite edge.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) FillEllipse(stone, cx + dx * w, cy + dy * h, rx, ry, m.mid);
                // Each stone is shaded on its own canvas before merging. Shaded together, touching
                // stones would look like one.
                Canvas shaded = ShadeBevel(stone, m, 1);
                Composite(tile, shaded);
            }
        Composite(Top(), tile, x, y);
    }

    void Layer(const Command& c) {
        Args a = Split(c);
        Need(a, 0, 0, "layer [outline=C] [outline8=C] [cast=D] (then commands, then end)");
        AllowOptions(a, {"outline", "outline8", "cast"});
        Canvas layer = RunLayer(c);
        // Outlines come before the cast shadow, so the shadow is thrown by the outlined figure.
        // With both options given, the second outline goes around the first.
        if (a.opt.count("outline")) Outline(layer, OptCol(a, "outline", 0), false);
        if (a.opt.count("outline8")) Outline(layer, OptCol(a, "outline8", 0), true);
        if (a.opt.count("cast")) {
            // A shadow on what lies below, towards the lower right.
            int d = static_cast<int>(OptNum(a, "cast", 2));
            Canvas& below = Top();
            // A pixel is darkened when the layer covers the point d to its upper left but not the
            // pixel itself. With d 2, a layer pixel at (5,5) shades (7,7). Empty pixels stay
            // empty.
            for (int y = 0; y < below.h; ++y)
                for (int x = 0; x < below.w; ++x)
                    if (layer.Opaque(x - d, y - d) && !layer.Opaque(x, y) && below.Opaque(x, y))
                        below.Set(x, y, static_cast<int16_t>(lib_.palette.Darker(below.At(x, y))));
        }
        Composite(Top(), layer);
    }

    void Shape(const Command& c) {
        Args a = Split(c);
        Need(a, 1, 1, "shape MATERIAL [bevel=N] [outline=4|8|no] (then the commands that draw its outline, then end)");
        AllowOptions(a, {"bevel", "outline"});
        const Material& m = lib_.FindMaterial(a.pos[0]->text, c.where);
        int bevel = static_cast<int>(OptNum(a, "bevel", 1));
        std::string outline = a.opt.count("outline") ? a.opt["outline"] : "4";
        if (outline != "4" && outline != "8" && outline != "no") Fail(c, "outline is 4, 8 or no");
        // The body gives just the silhouette, and the colours drawn in it are dropped. Bevelling
        // comes before the outline, so the light and dark edges follow the drawn form and not its
        // outline.
        Canvas mask = RunLayer(c, true);
        Canvas shaded = ShadeBevel(mask, m, bevel);
        if (outline != "no") Outline(shaded, m.outline, outline == "8");
        Composite(Top(), shaded);
    }

    void Region(const Command& c) {
        Args a = Split(c, {"invert"});
        Need(a, 1, 1, "region FORM [invert] [margin=16] [rough=2] [radius=8] [seed=N] [inner=C] [inner2=C] [outer=C] [outer2=C] "
                      "[face=MATERIAL depth=N] [topface=MATERIAL] [below=FORM]");
        AllowOptions(a, {"margin", "rough", "radius", "inner", "inner2", "outer", "outer2", "seed", "face", "topface", "depth", "below"});
        bool invert = !a.flags.empty();
        int W = Top().w, H = Top().h;
        // Makes the mask for this cell and, with below=, for the one beneath. Both use the same
        // margin, roughness, seed and inversion, which is what makes them comparable along the
        // shared edge.
        auto makeMask = [&](const std::string& form) {
            std::string error;
            std::vector<uint8_t> m = RegionMask(W, H, form, static_cast<int>(OptNum(a, "margin", 16)), OptNum(a, "rough", 2),
                                                static_cast<int>(OptNum(a, "radius", 8)), static_cast<uint32_t>(OptNum(a, "seed", 0)), error);
            if (!error.empty()) Fail(c, error);
            if (invert)
                for (uint8_t& v : m) v = !v;
            return m;
        };
        std::vector<uint8_t> mask = makeMask(a.pos[0]->text);
        // The cell below, when given, is where a face that runs off the
        // bottom of this cell ends.
        std::vector<uint8_t> below = a.opt.count("below") ? makeMask(a.opt["below"]) : std::vector<uint8_t>();
        // The body supplies the texture for the inside of the region. What it draws outside the
        // region is not used.
        Canvas layer = RunLayer(c);
        Canvas& dst = Top();
        // Clamping means that the border of the cell is not itself an edge, so neighbouring tiles
        // show no line between them. With below given, rows from H on are read from it: with H 16,
        // row 18 is its row 2.
        auto in = [&](int x, int y) {
            // Beyond the cell the region goes on as at its nearest pixel.
            x = std::clamp(x, 0, W - 1);
            if (y >= H && !below.empty()) return below[static_cast<size_t>(std::min(y - H, H - 1)) * W + x] != 0;
            y = std::clamp(y, 0, H - 1);
            return mask[static_cast<size_t>(y) * W + x] != 0;
        };
        // Gives 1 or 2 for the distance to the nearest change straight left, right, up or down,
        // and 3 for anything farther. Diagonal neighbours are not looked at.
        auto edgeDistance = [&](int x, int y, bool inside) {
            for (int d = 1; d <= 2; ++d)
                if (in(x - d, y) != inside || in(x + d, y) != inside || in(x, y - d) != inside || in(x, y + d) != inside) return d;
            return 3;
        };
        const Material* face = a.opt.count("face") ? &lib_.FindMaterial(a.opt["face"], c.where) : nullptr;
        const Material* topface = a.opt.count("topface") ? &lib_.FindMaterial(a.opt["topface"], c.where) : nullptr;
        int depth = static_cast<int>(OptNum(a, "depth", 8));
        // A marker for "not given" that differs from Clear, so inner=clear can still erase pixels
        // while a missing option leaves them alone.
        int none = Clear - 1;
        int inner = OptCol(a, "inner", none), inner2 = OptCol(a, "inner2", none);
        int outer = OptCol(a, "outer", none), outer2 = OptCol(a, "outer2", none);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inside = in(x, y);
                int d = edgeDistance(x, y, inside);
                int col = none;
                if (inside) {
                    if (layer.Opaque(x, y)) col = layer.At(x, y);
                    // Later assignments win: the texture first, then the inner rims, then the face
                    // and last the top face.
                    if (d == 1 && inner != none) col = inner;
                    if (d == 2 && inner2 != none) col = inner2;
                    if (face) {
                        // A face seen from the south: the region's pixels
                        // within `depth` above its lower boundary.
                        int k = 0;
                        // Finds how many steps down the region ends, and looks one row past depth
                        // to find the line above the face.
                        for (int i = 1; i <= depth + 1 && !k; ++i)
                            if (!in(x, y + i)) k = i;
                        // With depth 8, the lowest pixel has k 1 and is the foot, k 8 is the lit
                        // lip, and k 9 gets the outline that parts the face from the ground above
                        // it.
                        if (k && k <= depth) col = FacePixel(*face, x, y, depth - k, k);
                        else if (k == depth + 1) col = face->outline;
                    }
                    if (topface) {
                        // The far wall of a hole: the region's pixels within
                        // `depth` below its upper boundary.
                        int k = 0;
                        for (int i = 1; i <= depth && !k; ++i)
                            if (!in(x, y - i)) k = i;
                        // Here k counts down from the upper boundary: with depth 8, k 1 is the lip
                        // with 8 rows left, and k 8 is the foot. No outline row is added.
                        if (k) col = FacePixel(*topface, x, y, k - 1, depth - k + 1);
                    }
                } else {
                    // The outer rims are painted over whatever the canvas holds next to the
                    // region.
                    if (d == 1 && outer != none) col = outer;
                    if (d == 2 && outer2 != none) col = outer2;
                }
                // Pixels that got no colour keep what was drawn before the region.
                if (col != none) dst.Set(x, y, static_cast<int16_t>(col));
            }
    }

    // A rock or earth face: a lit lip on top, a dark foot, and layers of
    // rock between with cracks; fixed by position so neighbouring tiles join.
    static int FacePixel(const Material& m, int x, int y, int fromTop, int toBottom) {
        // Turns a number into a fixed value from 0 to just below 1. It does not touch the random
        // source, so a face looks the same whatever was drawn before it.
        auto hash = [](int v) {
            uint32_t h = static_cast<uint32_t>(v) * 0x9e3779b1U;
            h ^= h >> 15;
            h *= 0x85ebca6bU;
            h ^= h >> 13;
            return (h & 0xFFFF) / 65536.0;
        };
        // A negative highlight means the material has none. The lip is tested before the foot, so
        // a face one pixel deep shows the lip.
        if (fromTop == 0) return m.highlight >= 0 ? m.highlight : m.light;
        if (toBottom == 1) return m.outline;
        if (toBottom == 2) return m.dark;
        // The pattern repeats every 32 columns. Both waves below fit a whole number of times into
        // 32, so they join where the pattern starts again.
        int xx = x & 31;
        // Layers of about six rows that rise and fall a little along the face.
        double wave = std::sin(xx * 6.2831853 / 32.0) * 1.5 + std::sin(xx * 6.2831853 / 16.0 + 1.0) * 0.7;
        double layer = (y + wave) / 6.0;
        int band = static_cast<int>(std::floor(layer));
        double frac = layer - band;
        // Takes runs of five columns and leaves out the seam in roughly three of ten, so the
        // layers look broken and not ruled.
        bool gap = hash(xx / 5 + band * 31) < 0.3;
        // About the first row of a six-row layer is the dark seam and the next its lit edge.
        if (frac < 1.0 / 6.0 && !gap) return m.dark;
        if (frac < 2.0 / 6.0 && !gap) return m.light;
        // The value depends on column and layer but not on the row, so a chosen column stays dark
        // through the layer's height.
        if (hash(xx + band * 57) < 0.07) return m.dark;  // a crack down one layer
        if (fromTop == 1) return m.light;
        return m.mid;
    }
};

} // namespace

// Each call starts with new variables, legend, transform and random state, so a frame does not
// depend on which frames were drawn before it by this code.
Canvas DrawPicture(Library& lib, const PictureDef& def, int frame) { return Painter(lib, def, frame).Run(); }

} // namespace artgen
