#pragma once
// The game's fixed palette: named colours, read from a text file of
// "name hex" lines, plus ramps ("ramp a b c ...", dark to light) that tell
// which colour is one step darker or lighter than another, for shadows and
// highlights laid over finished pictures.
#include "errors.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// 16-bit 5-6-5 value of a colour, as the game stores pixels.
uint16_t To565(const Rgb& c);

class Palette {
public:
    // Parses the palette text; errors name the file and line.
    void Parse(std::string_view text, const std::string& fileName);

    int Add(const std::string& name, Rgb colour, const Where& where);
    int Find(std::string_view name) const;  // -1 when unknown
    int Size() const { return static_cast<int>(colours_.size()); }
    const Rgb& Colour(int index) const { return colours_[index]; }
    const std::string& Name(int index) const { return names_[index]; }

    // One step along the colour's ramp; the colour itself at the ends or when
    // it is in no ramp.
    int Darker(int index) const;
    int Lighter(int index) const;

private:
    std::vector<Rgb> colours_;
    std::vector<std::string> names_;
    std::map<std::string, int, std::less<>> byName_;
    std::vector<int> darker_, lighter_;
};

} // namespace artgen
