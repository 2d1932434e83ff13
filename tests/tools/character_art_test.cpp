// The hero's, the bar's and the items' frame sets, drawn from the real
// recipes: the counts and sizes the game's rules depend on. A walk of n
// pictures a facing needs a carrying walk of n too; the lift happens at
// counter 23, which a lift shorter than 6 pictures a facing never reaches;
// the attacks place their weapon pictures by 24 offsets; the bar's pieces
// must fit under the screen's bottom and those drawn without colour key
// must be solid.
#include "artgen/library.h"
#include "artgen/outputs.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

using namespace artgen;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::vector<uint8_t> bytes = platform::ReadWholeFile(p.string());
    return std::string(bytes.begin(), bytes.end());
}

// Every game frame set the recipes make, by name (without ".vsp").
class ArtSets {
public:
    ArtSets() {
        const fs::path art = fs::path(ZOT_CONTENT_DIR) / "art";
        lib_.palette.Parse(ReadText(art / "palette.txt"), "palette.txt");
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(art))
            if (e.path().extension() == ".art" || e.path().extension() == ".font") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) lib_.Load(ReadText(f), f.filename().string());
        for (const Output& o : lib_.outputs)
            if (o.kind == "vsp") {
                std::vector<Produced> p = ProduceOutput(lib_, o);
                sets_[p[0].file.substr(0, p[0].file.size() - 4)] = p[0].frames;
            }
    }
    const std::vector<const Canvas*>& operator[](const std::string& name) const {
        static const std::vector<const Canvas*> none;
        auto it = sets_.find(name);
        return it == sets_.end() ? none : it->second;
    }
    const Library& lib() const { return lib_; }
    const std::map<std::string, std::vector<const Canvas*>>& all() const { return sets_; }

private:
    Library lib_;
    std::map<std::string, std::vector<const Canvas*>> sets_;
};

const ArtSets& Sets() {
    static const ArtSets sets;
    return sets;
}

bool Solid(const Canvas& c) {
    return c.w > 0 && std::none_of(c.px.begin(), c.px.end(), [](int16_t p) { return p == Clear; });
}

} // namespace

TEST(CharacterArt, HeroSetsFitTheActions) {
    const ArtSets& s = Sets();
    size_t walk = s["tav"].size();
    ASSERT_EQ(walk % 4, 0u);
    EXPECT_GE(walk / 4, 2u);        // a standing picture and at least one step
    EXPECT_LE(walk, 48u);
    EXPECT_EQ(s["tavwd"].size(), walk);  // counted with the walk's pictures a facing
    EXPECT_LE(s["tavwd"].size(), 31u);
    EXPECT_GE(s["tavpick"].size() / 4, 6u);  // else the lift ends before its counter reaches 23
    EXPECT_LE(s["tavpick"].size(), 35u);
    EXPECT_EQ(s["tavswng2"].size(), 24u);
    EXPECT_EQ(s["tavshot"].size(), 24u);
    EXPECT_EQ(s["tavpu"].size(), 4u);
    EXPECT_GE(s["tavblink"].size(), 4u);
    // Hurt: whole runs a facing; dying plays the first 32 and stays on the
    // last, so the set must end within them.
    EXPECT_GE(s["tavhit2"].size() / 4, 1u);
    EXPECT_LE(s["tavhit2"].size(), 32u);
    // The carrying lower body is drawn 16 left of the centre: 32 wide.
    for (const Canvas* c : s["tavwd"]) EXPECT_EQ(c->w, 32);
    for (const char* name : {"dagger", "sword", "shotgun", "herb", "beer"}) EXPECT_EQ(s[name].size(), 16u) << name;
    for (const char* name : {"dagger_i", "sword_i", "shotgun_i", "herb_i", "beer_i"}) {
        ASSERT_EQ(s[name].size(), 1u) << name;
        EXPECT_LE(s[name][0]->w, 32) << name;  // icons sit in 32 x 32 cells
        EXPECT_LE(s[name][0]->h, 32) << name;
    }
    EXPECT_EQ(s["bush"].size(), 7u);
    EXPECT_EQ(s["rock"].size(), 6u);
    EXPECT_EQ(s["pot"].size(), 7u);
    for (const char* name : {"bullets", "gem", "cartr"}) EXPECT_EQ(s[name].size(), 1u) << name;
    EXPECT_GE(s["star"].size(), 1u);
}

TEST(CharacterArt, BarPiecesFitAndTheUnkeyedOnesAreSolid) {
    const ArtSets& s = Sets();
    const std::vector<const Canvas*>& bar = s["bar"];
    ASSERT_EQ(bar.size(), 30u);
    // Where the game puts each piece (from the bar's corner); the bar at
    // y 400 must end by the screen's bottom row, 480.
    const int dy[29] = {5, 9, 5, 55, 71, 57, 0, 39, 21, 12, 21, 65, 21, 0, 39, 21, 0, 24, 26, 26, 24, 20, 24, 30, 56, 56, 56, 56, 31};
    for (int i = 0; i < 29; ++i) EXPECT_LE(dy[i] + bar[i]->h, 80) << "piece " << i;
    for (int i : {7, 12, 14, 15, 23, 29}) EXPECT_TRUE(Solid(*bar[i])) << "piece " << i;
    ASSERT_EQ(s["barf"].size(), 11u);
    for (const Canvas* face : s["barf"]) {
        EXPECT_TRUE(Solid(*face));
        EXPECT_GE(face->w, 78);
        EXPECT_GE(face->h, 56);
    }
    ASSERT_EQ(s["number"].size(), 10u);
    for (const Canvas* digit : s["number"]) EXPECT_LE(digit->w, 8);  // digits stand 8 apart
    // The shotgun's picture 14 is shown while the body holds the gun.
    ASSERT_EQ(s["shotgun"].size(), 16u);
    EXPECT_FALSE(std::any_of(s["shotgun"][14]->px.begin(), s["shotgun"][14]->px.end(), [](int16_t p) { return p != Clear; }));
}

TEST(CharacterArt, MonsterSetsFitTheActions) {
    // Every kind drawn is a walking set "KINDwalk" with its partners; the
    // actions take up to 64 pictures (dying 32) and count them by facing.
    const ArtSets& s = Sets();
    std::vector<std::string> kinds;
    for (const auto& [name, frames] : s.all())
        if (name.size() > 4 && name.ends_with("walk")) kinds.push_back(name.substr(0, name.size() - 4));
    for (const char* kind : {"slime", "wolf", "orc", "bat", "skel", "grub"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const Canvas* first = s[kind + "walk"].empty() ? nullptr : s[kind + "walk"][0];
        ASSERT_NE(first, nullptr);
        for (const char* action : {"walk", "jump", "hit", "die"}) {
            const std::vector<const Canvas*>& set = s[kind + action];
            ASSERT_FALSE(set.empty()) << action;
            EXPECT_EQ(set.size() % 4, 0u) << action;
            EXPECT_LE(set.size(), std::string(action) == "die" ? 32u : 64u) << action;
            // One frame size for the kind: the game centres every picture
            // on the monster, so a change of size would make it jump.
            for (const Canvas* c : set) {
                EXPECT_EQ(c->w, first->w) << action;
                EXPECT_EQ(c->h, first->h) << action;
            }
        }
        // A walk shows the next picture of its set every step, so a facing
        // holds each picture for several steps in a row, else it is a blur.
        const std::vector<const Canvas*>& walk = s[kind + "walk"];
        size_t perdir = walk.size() / 4;
        EXPECT_GE(perdir, 8u);
        EXPECT_EQ(walk[0]->px, walk[1]->px);
        // The four facings are drawn, not copied: down is not up, right is
        // not left.
        EXPECT_NE(walk[0]->px, walk[2 * perdir]->px);
        EXPECT_NE(walk[perdir]->px, walk[3 * perdir]->px);
    }
}

TEST(CharacterArt, NoOpaquePixelTurnsIntoTheColourKey) {
    // A colour so dark that it becomes 0 in 5-6-5 would show as a hole.
    const ArtSets& s = Sets();
    for (const auto& [name, frames] : s.all())
        for (const Canvas* c : frames)
            for (int16_t p : c->px) {
                if (p == Clear) continue;
                ASSERT_NE(To565(s.lib().palette.Colour(p)), 0) << name;
            }
}
