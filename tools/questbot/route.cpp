#include "route.h"

namespace {

Step Go(const char* level, int32_t x, int32_t y) { return {Step::Kind::Go, level, x, y, "", "", "", 0, 0}; }
Step Leave(const char* level, const char* key) { return {Step::Kind::Leave, level, 0, 0, key, "", "", 0, 0}; }
Step Hold(const char* level, const char* key, int ticks, int after = 4) {
    return {Step::Kind::Hold, level, 0, 0, key, "", "", ticks, after};
}
Step Until(const char* level, const char* var, const char* value) {
    return {Step::Kind::Until, level, 0, 0, "", var, value, 0, 0};
}

} // namespace

std::vector<Step> QuestRoute() {
    return {
        // Tav wakes in his cottage and goes out
        Go("home", 336, 360), Leave("home", "Down"),
        // to the inn, where Marla tells what happened and gives him her beer
        Go("bramwick", 592, 240), Leave("bramwick", "Up"),
        Go("inn", 112, 248), Until("inn", "metmarla", "true"), Until("inn", "gotbeer", "true"),
        Go("inn", 304, 420), Leave("inn", "Down"),
        // north into the Wildwood, to Wendel's lodge and the watch's sword
        Go("bramwick", 760, 20), Leave("bramwick", "Up"),
        Go("wildwood", 1040, 336), Leave("wildwood", "Up"),
        Go("lodge", 376, 200), Until("lodge", "metwendel", "true"),
        Go("lodge", 272, 152), Until("lodge", "gotsword", "true"),
        Go("lodge", 336, 360), Leave("lodge", "Down"),
        Go("wildwood", 752, 790), Leave("wildwood", "Down"),
        // east to the fields; the sword cuts the brambles before the cave
        Go("bramwick", 1260, 400), Leave("bramwick", "Right"),
        Go("eastfield", 976, 344), Hold("eastfield", "Up", 1), Hold("eastfield", "Control", 24),
        Go("eastfield", 1008, 262), Leave("eastfield", "Up"),
        // down through Gloomhollow and out by the orcs' tunnel
        Go("hollow", 656, 596), Leave("hollow", "Down"),
        Go("deep", 848, 270), Leave("deep", "Up"),
        // across the Mirewater's ford, and a jump up its bank
        Go("fen", 300, 264), Hold("fen", "Up", 2), Hold("fen", "J", 2, 50),
        Go("fen", 400, 20), Leave("fen", "Up"),
        // Snorg gets Marla's beer and opens the gate
        Go("moor", 640, 200), Until("moor", "snorgbeer", "true"), Leave("moor", "Up"),
    };
}
