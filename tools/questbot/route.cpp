#include "route.h"

namespace {

Step Go(const char* level, int32_t x, int32_t y) { return {Step::Kind::Go, level, x, y, "", "", "", 0, 0, {}}; }
Step Leave(const char* level, const char* key) { return {Step::Kind::Leave, level, 0, 0, key, "", "", 0, 0, {}}; }
Step Hold(const char* level, const char* key, int ticks, int after = 4) {
    return {Step::Kind::Hold, level, 0, 0, key, "", "", ticks, after, {}};
}
Step Face(const char* level, const char* key) { return {Step::Kind::Face, level, 0, 0, key, "", "", 0, 0, {}}; }
// A screenshot `delay` ticks from now; with the delay AtTalk, of the next
// talk box that opens, while it is open.
constexpr int AtTalk = -1;
Step Shot(const char* level, const char* name, int delay = 0) {
    return {Step::Kind::Shot, level, 0, 0, name, "", "", delay, 0, {}};
}
using Places = std::vector<std::pair<int32_t, int32_t>>;
Step Pick(const char* level, int32_t kind, Places search) {
    return {Step::Kind::Pick, level, kind, 0, "", "", "", 0, 0, std::move(search)};
}
Step Until(const char* level, const char* var, const char* value, Places search = {}) {
    return {Step::Kind::Until, level, 0, 0, "", var, value, 0, 0, std::move(search)};
}

} // namespace

std::vector<Step> QuestRoute() {
    return {
        // Tav wakes in his cottage and goes out
        Shot("home", "01-waking-up", AtTalk), Go("home", 336, 360), Leave("home", "Down"),
        // to the inn, where Marla tells what happened and gives him her beer
        Go("bramwick", 592, 240), Leave("bramwick", "Up"),
        Shot("inn", "02-the-inn"), Shot("inn", "03-marla", AtTalk), Go("inn", 112, 248), Until("inn", "metmarla", "true"),
        Until("inn", "gotbeer", "true"),
        Go("inn", 304, 420), Leave("inn", "Down"),
        // north into the Wildwood, to Wendel's lodge and the watch's sword
        Go("bramwick", 760, 20), Leave("bramwick", "Up"),
        Shot("wildwood", "04-the-wildwood", 60), Go("wildwood", 1040, 336), Leave("wildwood", "Up"),
        Shot("lodge", "05-wendel", AtTalk), Go("lodge", 376, 200), Until("lodge", "metwendel", "true"),
        Go("lodge", 272, 152), Until("lodge", "gotsword", "true"),
        Go("lodge", 336, 360), Leave("lodge", "Down"),
        Go("wildwood", 752, 790), Leave("wildwood", "Down"),
        // east to the fields; the sword cuts the brambles before the cave
        Go("bramwick", 1260, 400), Leave("bramwick", "Right"),
        Go("eastfield", 976, 344), Face("eastfield", "Up"), Shot("eastfield", "06-brambles", 8),
        Hold("eastfield", "Control", 24),
        Go("eastfield", 1008, 262), Leave("eastfield", "Up"),
        // down through Gloomhollow and out by the orcs' tunnel
        Shot("hollow", "07-gloomhollow", 4), Go("hollow", 656, 756), Leave("hollow", "Down"),
        Go("deep", 848, 270), Leave("deep", "Up"),
        // across the Mirewater's ford, and a jump up its bank
        Shot("fen", "08-the-mirewater", 100), Go("fen", 300, 264), Face("fen", "Up"), Shot("fen", "09-jump", 12),
        Hold("fen", "J", 2, 50),
        Go("fen", 400, 20), Leave("fen", "Up"),
        // Snorg gets Marla's beer and opens the gate
        Shot("moor", "10-snorg", AtTalk), Go("moor", 640, 200), Until("moor", "snorgbeer", "true"), Leave("moor", "Up"),
        Shot("orc", "11-the-camp", 30), Pick("orc", 18, {{400, 560}, {260, 590}, {900, 580}, {1080, 620}}),
        // the thunder-stick breaks the boulders in the ravine up to Blackstone
        Go("orc", 656, 168), Face("orc", "Up"), Shot("orc", "12-boulders", 6), Hold("orc", "Control", 6, 20),
        Go("orc", 656, 20), Leave("orc", "Up"),
        // the curtain gate, the cellar stair
        Go("ruins", 624, 568), Face("ruins", "Up"), Hold("ruins", "Space", 2, 30), Shot("ruins", "13-the-gate"),
        Go("ruins", 144, 200), Leave("ruins", "Up"),
        // the rock before the stair to the hall
        Go("undercroft", 816, 470), Face("undercroft", "Up"), Hold("undercroft", "Control", 6, 20),
        Go("undercroft", 816, 200), Leave("undercroft", "Up"),
        // Grubnak, the Sunstone, and the postern door behind the throne
        Go("keep", 400, 440), Shot("keep", "14-grubnak", 40),
        Until("keep", "grubnakdown", "true", {{400, 560}, {600, 400}, {400, 300}, {200, 400}}),
        Shot("keep", "15-the-sunstone", AtTalk), Go("keep", 400, 196), Until("keep", "havestone", "true"),
        Go("keep", 400, 154), Face("keep", "Up"), Hold("keep", "Space", 2, 30), Leave("keep", "Up"),
        // home by the old road: the rockfall shot away from above
        Go("postern", 528, 330), Face("postern", "Down"), Hold("postern", "Control", 6, 20),
        Go("postern", 528, 790), Leave("postern", "Down"),
        Go("wildwood", 752, 790), Leave("wildwood", "Down"),
        Shot("bramwick", "16-home-again", AtTalk), Go("bramwick", 624, 360),
    };
}
