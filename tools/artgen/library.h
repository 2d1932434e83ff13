#pragma once
// Everything the recipes define, gathered from all recipe files: colours,
// materials, text styles, fonts, pictures (with families expanded) and the
// outputs to write. Pictures are drawn on demand and kept once drawn.
#include "canvas.h"
#include "palette.h"
#include "recipe.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace artgen {

// Three tones and an outline, lit from the upper left.
struct Material {
    int outline = 0, dark = 0, mid = 0, light = 0, highlight = -1;
};

struct TextStyle {
    std::vector<int> body;  // top to bottom
    int outline = -1;       // a ring around every glyph
    int shadow = -1;        // one pixel right and down
};

struct Glyph {
    int width = 0;
    std::vector<std::string> rows;  // '#' ink, anything else empty
};

struct Font {
    std::string name;
    Where where;
    int rows = 0;        // every glyph has this many rows
    int spaceWidth = 4;  // width of the blank
    std::map<int, Glyph> glyphs;
};

struct PictureDef {
    std::string name;
    int w = 0, h = 0, frames = 1;
    Where where;
    const Command* body = nullptr;
    std::string variant;  // for families: the word that replaces "$"
};

struct Output {
    std::string kind;  // vsp, vspfont, pcx, pcxframes
    std::vector<Token> args;
    Where where;
};

class Library {
public:
    Palette palette;
    std::map<std::string, Material> materials;
    std::map<std::string, TextStyle> styles;
    std::map<std::string, Font> fonts;
    std::map<std::string, PictureDef> pictures;
    std::vector<std::string> pictureOrder;
    std::vector<Output> outputs;

    // Adds the definitions of one recipe file.
    void Load(std::string_view text, const std::string& fileName);

    int Colour(const Token& t, const Where& where) const;  // Clear for "clear"
    const Material& FindMaterial(const std::string& name, const Where& where) const;
    const TextStyle& FindStyle(const std::string& name, const Where& where) const;
    const Font& FindFont(const std::string& name, const Where& where) const;
    const PictureDef& FindPicture(const std::string& name, const Where& where) const;

    // Frame `frame` of a picture, drawn the first time it is asked for.
    const Canvas& Picture(const std::string& name, int frame, const Where& where);

    // A glyph drawn in a style; empty canvas for a missing glyph.
    Canvas RenderGlyph(const Font& font, int code, const TextStyle& style, int leading) const;

private:
    std::vector<std::unique_ptr<std::vector<Command>>> sources_;  // keeps the parsed trees alive
    std::map<std::pair<std::string, int>, Canvas> drawn_;
    std::vector<std::string> drawing_;  // pictures being drawn, to catch a picture that uses itself

    void AddPicture(const Command& c, const std::string& name, const std::string& variant);
    void AddFont(const Command& c);
};

// Parses "name" or "name:frame" (frame may be an expression evaluated by the caller).
std::pair<std::string, std::string> SplitFrameRef(const std::string& ref);

} // namespace artgen
