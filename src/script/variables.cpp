/*
 * Keeps named script values in a singly linked list and handles the one-line texts that set or
 * test them. An assignment is parsed into a scratch tvariable, then stored by overwriting the
 * entry of that name or adding one at the head. A condition goes through the same parser and is
 * compared with the stored entry, so both read the right-hand side alike. Parsing only reads the
 * list, so text that does not parse leaves it as it was.
 */
#include "script/variables.h"

#include <cctype>

tvarlist::~tvarlist() {
    // Unlink one by one so that a long list does not recurse on destruction.
    while (head) head = std::move(head->next);
}

// The result points into the list, which keeps ownership. Adding other variables does not move a
// node, so the pointer outlives later additions.
tvariable* FindVar(const tvarlist& list, std::string_view name) {
    for (tvariable* v = list.head.get(); v; v = v->next.get())
        if (v->name == name) return v;
    return nullptr;
}

// Does not look for an existing entry of the same name; a second one would hide the first, because
// searches start at the head. The old head must move into v->next before v becomes the head, or
// the rest of the list would be lost.
void AddVar(tvarlist& list, std::unique_ptr<tvariable> v) {
    v->next = std::move(list.head);
    list.head = std::move(v);
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

bool IsValidName(std::string_view name) {
    if (name.empty()) return false;
    // Plain ASCII ranges, so the locale has no say and bytes above 127 are refused.
    auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (unsigned char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Quotes inside a string are not escaped. ParseAssignment strips just the outer pair, so inner
// ones survive the round trip.
std::string ValueText(const tvariable& v) {
    switch (v.vtype) {
    case VarBool: return BoolText(v.bvalue);
    case VarInt: return std::to_string(v.ivalue);
    default: return "\"" + v.svalue + "\"";
    }
}

// Returns a view into the caller's text, not a copy. The casts keep bytes above 127 from counting
// as negative and being trimmed.
std::string_view TrimControl(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

static bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Writes out only on success, so a failed parse leaves the caller's number alone.
bool ParseScriptInt(std::string_view s, int32_t& out) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size()) return false;
    if (s[i] == '$') {
        // Up to eight hex digits taken as a 32-bit pattern.
        ++i;
        const size_t first = i;
        uint32_t bits = 0;
        for (; i < s.size(); ++i) {
            const int d = std::isxdigit(static_cast<unsigned char>(s[i]))
                              ? (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                                                                                : (std::tolower(s[i]) - 'a' + 10))
                              : -1;
            if (d < 0 || i - first >= 8) return false;
            bits = (bits << 4) | uint32_t(d);
        }
        if (i == first) return false;
        // Negating as unsigned wraps instead of overflowing: "$FFFFFFFF" gives -1, and "-$1" gives
        // the same bits.
        out = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    const size_t first = i;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
        // Lets 2147483648 through, since with a minus it is the lowest 32-bit value; the range
        // test after the sign refuses it without one. Stopping here also keeps a long digit string
        // from overflowing the 64-bit sum.
        if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (i == first) return false;
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Splits at the first '=', so any later one belongs to the value. On failure v may already hold a
// new name or type; callers pass a scratch variable and drop it.
bool ParseAssignment(std::string_view text, tvariable& v, const tvarlist& list) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    v.name = std::string(TrimControl(text.substr(0, eq)));
    // An owned copy, because the text may be replaced: with x holding 5, "y = x" continues as if
    // "5" had been written.
    std::string value(TrimControl(text.substr(eq + 1)));

    // A variable's name on the right stands for its current value, before
    // any literal is recognised, even for a variable named true.
    if (const tvariable* r = FindVar(list, value)) value = ValueText(*r);

    if (!IsValidName(v.name)) return false;
    if (EqualsNoCase(value, "true") || EqualsNoCase(value, "false")) {
        v.vtype = VarBool;
        v.bvalue = EqualsNoCase(value, "true");
        return true;
    }
    if (!value.empty() && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        v.vtype = VarString;
        // A lone quote mark is its own first and last character, so it gets here with size 1 and
        // becomes an empty string.
        v.svalue = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
        if (v.svalue.size() > MaxStringLength) v.svalue.resize(MaxStringLength);
        return true;
    }
    v.vtype = VarInt;
    return ParseScriptInt(value, v.ivalue);
}

// Types must match first: the integer 1 never equals true, nor the string "1".
bool SameValue(const tvariable& a, const tvariable& b) {
    if (a.vtype != b.vtype) return false;
    switch (a.vtype) {
    case VarBool: return a.bvalue == b.bvalue;
    case VarInt: return a.ivalue == b.ivalue;
    default: return a.svalue == b.svalue;
    }
}

// Keeps what lies between the first '(' and the next ')', so "if (door = true)" tests "door =
// true"; without brackets the whole text is used. A variable that was never set makes the test
// false.
bool TestCondition(std::string_view text, const tvarlist& list) {
    if (size_t open = text.find('('); open != std::string_view::npos) text.remove_prefix(open + 1);
    if (size_t close = text.find(')'); close != std::string_view::npos) text = text.substr(0, close);
    text = TrimControl(text);
    tvariable temp;
    if (!ParseAssignment(text, temp, list)) return false;
    const tvariable* v = FindVar(list, temp.name);
    return v && SameValue(temp, *v);
}

// Leaves name and next alone, so an entry can take a new value without losing its place in the
// list.
static void CopyValue(tvariable& to, const tvariable& from) {
    to.vtype = from.vtype;
    to.bvalue = from.bvalue;
    to.ivalue = from.ivalue;
    to.svalue = from.svalue;
}

void StoreVariable(const tvariable& v, tvarlist& list) {
    // A stored string that is itself the name of a variable takes that
    // variable's value and type: a quoted name reads like the bare name.
    const tvariable* src = &v;
    if (v.vtype == VarString && IsValidName(v.svalue))
        if (const tvariable* named = FindVar(list, v.svalue)) src = named;

    if (tvariable* existing = FindVar(list, v.name)) {
        // Source and target are one node when a variable is assigned its own quoted name; there is
        // nothing to copy then.
        if (existing != src) CopyValue(*existing, *src);
        return;
    }
    auto fresh = std::make_unique<tvariable>();
    fresh->name = v.name;
    CopyValue(*fresh, *src);
    AddVar(list, std::move(fresh));
}

void AssignLine(std::string_view text, tvarlist& list) {
    tvariable v;
    if (ParseAssignment(text, v, list)) StoreVariable(v, list);
}
