/*
 * Turns one creation line into an object on the pending list. CreateObjLine has SplitScriptArgs
 * cut the line into numbered positions, takes argument 1 as the kind and reads the others by
 * position, numbers through ArgNumber. Warps, talk fields and persons are constructed here, while
 * items and monsters come from the builder functions; when no builder yields an object, nothing is
 * added.
 */
#include "script/create_obj.h"

#include "script/variables.h"
#include "world/person.h"
#include "world/talk_field.h"
#include "world/warp.h"

// Calling an empty std::function throws, so CreateObjLine tests each builder before using it.
std::function<tobj*(const std::string&, const TClipRect&)> GiveItemBuilder;
std::function<tobj*(const std::string&, int32_t, int32_t, const std::string&)> MonsterBuilder;
std::function<tobj*(const std::string&, int32_t, int32_t)> LyingItemBuilder;

namespace {

void EraseThrough(std::string& s, size_t pos) { s.erase(0, pos + 1); }

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

ScriptArgs SplitScriptArgs(const std::string& line) {
    ScriptArgs args;
    std::string s(TrimControl(line));
    // "createobj(" and "createobj " both open the list.
    if (const size_t open = s.find('('); open != std::string::npos) EraseThrough(s, open);
    else if (const size_t blank = s.find(' '); blank != std::string::npos) EraseThrough(s, blank);
    // For createobj(warp,"a,b",3) the passes give "warp", then "a,b" because the quote comes
    // before the next comma, then "3" once the closing parenthesis is cut. Anything after the
    // tenth argument is dropped.
    for (size_t i = 1; i <= 10; ++i) {
        const size_t comma = s.find(','), quote = s.find('"');
        if (quote != std::string::npos && (comma == std::string::npos || quote < comma)) {
            // Quoted: the text between the quotes; whatever follows the
            // closing quote up to the next comma is dropped.
            EraseThrough(s, quote);
            // Without a closing quote the argument stays empty and the scan resumes after the next
            // comma.
            if (const size_t close = s.find('"'); close != std::string::npos) {
                args[i] = s.substr(0, close);
                EraseThrough(s, close);
            }
            const size_t next = s.find(',');
            if (next == std::string::npos) break;
            EraseThrough(s, next);
        } else if (comma != std::string::npos) {
            args[i] = s.substr(0, comma);
            EraseThrough(s, comma);
        } else {
            // The last argument loses the line's last character, its ")".
            if (!s.empty()) args[i] = s.substr(0, s.size() - 1);
            break;
        }
    }
    // Done after the split, so quoted arguments are trimmed and lowered too.
    for (std::string& a : args) a = Lowered(TrimControl(a));
    return args;
}

int32_t ArgNumber(const std::string& arg) {
    int32_t v = 0;
    return ParseScriptInt(arg, v) ? v : 0;
}

void CreateObjLine(const std::string& line, tobjlist& objects) {
    const ScriptArgs a = SplitScriptArgs(line);
    auto n = [&a](size_t i) { return ArgNumber(a[i]); };
    // Four arguments in a row: area(3) reads 3 to 6, which is why a warp's own numbers follow at 7
    // and 8.
    auto area = [&n](size_t first) { return TClipRect{n(first), n(first + 1), n(first + 2), n(first + 3)}; };
    const std::string& kind = a[1];
    tobj* o = nullptr;
    if (kind == "warp") {
        o = new tWarpField(objkind::Warp, area(3), a[2], n(7), n(8));
    } else if (kind == "conditionwarp") {
        o = new tConditionWarpField(objkind::ConditionWarp, area(3), a[2], n(7), n(8), a[9]);
    } else if (kind == "talk") {
        o = new tConditionTalk(objkind::ConditionTalk, area(2), a[6], a[7], n(8), a[9]);
    } else if (kind == "person") {
        o = new tPerson(objkind::Person, a[2], n(3), n(4), a[5], a[6], n(7));
    } else if (kind == "item") {
        // Only beer, sword and shotgun are given this way; another name builds nothing.
        if (GiveItemBuilder) o = GiveItemBuilder(a[2], area(3));
    } else {
        // A monster kind wins over an item of the same name; the item builder is asked only when
        // no monster was built.
        if (MonsterBuilder) o = MonsterBuilder(kind, n(2), n(3), a[4]);
        if (!o && LyingItemBuilder) o = LyingItemBuilder(kind, n(2), n(3));
    }
    if (o) objects.AddLater(o);
}
