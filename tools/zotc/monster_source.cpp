/*
 * Compiles the text of one monster kind into a TMonsterFile. Each line is split into words, and
 * the first word decides which fields of the result it fills, with ReadAction taking the longer
 * action lines. One table of the words seen so far serves both to refuse repeats and, after the
 * last line, to find what is missing. The first mistake found throws a SourceError and ends the
 * compilation.
 */
#include "monster_source.h"

#include "source_text.h"

#include <map>

namespace {

// Starts at word 1 because word 0 is the action's own name. The loop header has no step, so each
// branch must move i past its key and values or the loop would never end.
void ReadAction(const std::vector<std::string>& w, const SourcePlace& at, TMonsterBlock& b) {
    static const std::map<std::string, int> Facings = {{"down", 0}, {"right", 1}, {"up", 2}, {"left", 3}};
    for (size_t i = 1; i < w.size();) {
        const std::string& key = w[i];
        // Must run before the values are read. In "walk rate 3" the key is word 1 of 3, so need(1)
        // passes as 2 < 3; in "walk right 6" need(2) throws, as 3 is not below 3.
        auto need = [&](size_t n) {
            if (i + n >= w.size()) throw SourceError(at, "\"" + key + "\" needs " + std::to_string(n) + " value(s)");
        };
        if (key == "frames" || key == "sound") {
            need(1);
            const std::string& v = w[i + 1];
            if (v.size() > 255) throw SourceError(at, "a name has at most 255 characters");
            (key == "frames" ? b.frameSet : b.sound) = v;
            i += 2;
        } else if (key == "rate") {
            need(1);
            b.rate = ExpectInt(w[i + 1], at, "the rate");
            i += 2;
        } else if (auto f = Facings.find(key); f != Facings.end()) {
            need(2);
            b.offsets[f->second] = {ExpectInt(w[i + 1], at, "an offset"), ExpectInt(w[i + 2], at, "an offset")};
            i += 3;
        } else {
            throw SourceError(at, "an action takes frames, sound, rate, down, right, up and left, not \"" + key + "\"");
        }
    }
}

} // namespace

TMonsterFile CompileMonsterSource(const std::string& text, const std::string& fileName) {
    TMonsterFile def;
    // These pointers lead into def, so def must stay where it is until the last line is read.
    std::map<std::string, int32_t*> numbers = {{"health", &def.health}, {"gridsize", &def.gridsize},
                                               {"speed", &def.speed},   {"jumpspeed", &def.jumpspeed},
                                               {"sight", &def.sight},   {"reach", &def.reach}};
    static const std::map<std::string, int> Actions = {
        {"walk", MonsterWalk}, {"attack", MonsterAttack}, {"hit", MonsterHit}, {"death", MonsterDeath}};
    std::map<std::string, int> seen;
    for (const SourceLine& line : SplitSourceLines(text)) {
        const SourcePlace at{fileName, line.number};
        std::vector<std::string> w = Words(line.text);
        if (w.empty()) continue;
        // emplace leaves an existing entry alone, so on a repeat seen still holds the line of the
        // first use for the message.
        if (!seen.emplace(w[0], line.number).second)
            throw SourceError(at, "\"" + w[0] + "\" is given twice (first at line " + std::to_string(seen[w[0]]) + ")");
        if (auto n = numbers.find(w[0]); n != numbers.end()) {
            if (w.size() != 2) throw SourceError(at, "\"" + w[0] + "\" takes one number");
            *n->second = ExpectInt(w[1], at, w[0]);
        } else if (w[0] == "size") {
            if (w.size() != 3) throw SourceError(at, "\"size\" takes the width and the height");
            def.w = ExpectInt(w[1], at, "the width");
            def.h = ExpectInt(w[2], at, "the height");
        } else if (w[0] == "clip") {
            if (w.size() != 5) throw SourceError(at, "\"clip\" takes left, top, right and bottom");
            def.clip = {ExpectInt(w[1], at, "clip left"), ExpectInt(w[2], at, "clip top"),
                        ExpectInt(w[3], at, "clip right"), ExpectInt(w[4], at, "clip bottom")};
        } else if (auto a = Actions.find(w[0]); a != Actions.end()) {
            ReadAction(w, at, def.blocks[a->second]);
        } else {
            throw SourceError(at, "unknown line \"" + w[0] + "\"");
        }
    }
    for (const char* key : {"health", "gridsize", "speed", "jumpspeed", "sight", "reach", "size", "clip", "walk",
                            "attack", "hit", "death"})
        if (!seen.count(key)) throw SourceError({fileName, 0}, std::string("\"") + key + "\" is missing");
    return def;
}
