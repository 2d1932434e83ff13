/*
 * Turns palette text into numbered colours and links them into ramps. Parse cuts a line into words
 * and either hands a colour to Add or joins known colours into a ramp, so a colour must stand
 * above the ramps that name it. An index is a place in four parallel vectors, which only Add
 * lengthens, keeping their sizes equal.
 */
#include "palette.h"

#include <sstream>

namespace artgen {

uint16_t To565(const Rgb& c) {
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

namespace {

bool ParseHex(const std::string& s, Rgb& out) {
    if (s.size() != 6) return false;
    uint32_t v = 0;
    for (char ch : s) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // Six digits fill 24 bits, so v cannot overflow. The casts keep the low byte: for ff8000, v >>
    // 8 is ff80 and stores 80.
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
}

} // namespace

int Palette::Add(const std::string& name, Rgb colour, const Where& where) {
    if (byName_.count(name)) throw ArtError(where, "colour \"" + name + "\" is named twice");
    // The 16-bit value 0 is the transparent key: an opaque pixel may never
    // come out as 0, so pure black is refused (use a near-black).
    if (To565(colour) == 0) throw ArtError(where, "colour \"" + name + "\" would be transparent in 16 bits; use a near-black such as 080408");
    // Both checks throw before anything is stored, so a refused colour leaves the palette
    // unchanged.
    int index = static_cast<int>(colours_.size());
    colours_.push_back(colour);
    names_.push_back(name);
    byName_[name] = index;
    darker_.push_back(index);
    lighter_.push_back(index);
    return index;
}

int Palette::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int Palette::Darker(int index) const { return index >= 0 && index < Size() ? darker_[index] : index; }
int Palette::Lighter(int index) const { return index >= 0 && index < Size() ? lighter_[index] : index; }

void Palette::Parse(std::string_view text, const std::string& fileName) {
    std::istringstream in{std::string(text)};
    std::string line;
    Where where{fileName, 0};
    std::vector<bool> inRamp;
    while (std::getline(in, line)) {
        ++where.line;
        // Since # starts a comment, hex values go without it: "red #ff0000" is cut to one word and
        // refused below.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w[0] == "ramp") {
            if (w.size() < 3) throw ArtError(where, "a ramp needs at least two colours");
            std::vector<int> ids;
            for (size_t i = 1; i < w.size(); ++i) {
                int id = Find(w[i]);
                if (id < 0) throw ArtError(where, "unknown colour \"" + w[i] + "\" in ramp");
                ids.push_back(id);
            }
            // Colours may be added between two ramps; growing the flags keeps those already set.
            inRamp.resize(colours_.size(), false);
            for (size_t i = 0; i < ids.size(); ++i) {
                // A colour takes its neighbours from the first ramp it is in.
                if (inRamp[ids[i]]) continue;
                inRamp[ids[i]] = true;
                // In "ramp a b c", b gets a as darker and c as lighter. If "ramp b d" follows, b
                // keeps c as lighter, yet d gets b as darker, so steps need not mirror each other.
                darker_[ids[i]] = i > 0 ? ids[i - 1] : ids[i];
                lighter_[ids[i]] = i + 1 < ids.size() ? ids[i + 1] : ids[i];
            }
            continue;
        }
        if (w.size() != 2) throw ArtError(where, "expected \"name rrggbb\" or \"ramp name name ...\"");
        Rgb c;
        if (!ParseHex(w[1], c)) throw ArtError(where, "\"" + w[1] + "\" is not a six-digit hex colour");
        Add(w[0], c, where);
    }
    if (colours_.empty()) throw ArtError(Where{fileName, 0}, "the palette has no colours");
}

} // namespace artgen
