/*
 * Checks the script variables: AssignLine reads a "name = value" line into a tvarlist, FindVar
 * looks a name up, TestCondition compares a variable with a value, and SameValue compares two
 * variables directly. What a line stores depends on the variables already in the list, so the
 * order of the assignments within a test matters. Describe puts the type in front of the value,
 * which keeps the integer 1 apart from the string '1'.
 */
#include "script/variables.h"

#include <gtest/gtest.h>

namespace {

// "int 5", "bool true", "string abc", or "none".
std::string Describe(const tvarlist& list, const char* name) {
    const tvariable* v = FindVar(list, name);
    if (!v) return "none";
    switch (v->vtype) {
    case VarBool: return std::string("bool ") + BoolText(v->bvalue);
    case VarInt: return "int " + std::to_string(v->ivalue);
    default: return "string " + v->svalue;
    }
}

} // namespace

// Numbers must fit 32 bits. Hexadecimal may use all of them, so $ffffffff is -1, while decimal
// 2147483648 and a ninth hexadecimal digit are refused. A sign must touch its digits, both quotes
// must be of the same kind, and a doubled quote inside a string stays doubled. A name may not hold
// a blank or begin with a digit. A refused line creates no variable.
TEST(Variables, AssignmentsStoreTheRightTypeAndValue) {
    struct Case {
        const char* line;
        const char* expect;  // of the variable x after the line on an empty list
    } cases[] = {
        {"x=5", "int 5"},
        {"x = $1F", "int 31"},
        {"x = $ffffffff", "int -1"},
        {"x = -$10", "int -16"},
        {"x = -7", "int -7"},
        {"x = +7", "int 7"},
        {"x = 2147483647", "int 2147483647"},
        {"x = -2147483648", "int -2147483648"},
        {"x = 2147483648", "none"},
        {"x = $123456789", "none"},
        {"x = $", "none"},
        {"x = 7a", "none"},
        {"x =", "none"},
        {"x = - 7", "none"},
        {"x = TRUE", "bool true"},
        {"x = fAlse", "bool false"},
        {"x = 'it''s'", "string it''s"},
        {"x = \"two words\"", "string two words"},
        {"x = 'mixed\"", "none"},
        {"x = '", "string "},
        {"\tx\t=\t3\r", "int 3"},
        {"my var = 1", "none"},
        {"1x = 1", "none"},
        {" = 1", "none"},
        {"x 1", "none"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so a refused line cannot be hidden by an x left from the case
        // before.
        tvarlist list;
        AssignLine(c.line, list);
        // For the line that begins with 1x the refused name itself is looked up; asking for x
        // would find nothing even if 1x had been stored.
        const char* name = std::string_view(c.line).starts_with("1x") ? "1x" : "x";
        EXPECT_EQ(Describe(list, name), c.expect) << c.line;
    }
    tvarlist list;
    AssignLine("_a_1 = 1", list);
    EXPECT_EQ(Describe(list, "_a_1"), "int 1");
}

TEST(Variables, StringsAreCutTo255Characters) {
    tvarlist list;
    AssignLine("long = '" + std::string(300, 'a') + "'", list);
    ASSERT_EQ(FindVar(list, "long")->svalue.size(), 255u);
    // a full-length string on the right is copied whole
    AssignLine("copy = long", list);
    EXPECT_EQ(FindVar(list, "copy")->svalue, std::string(255, 'a'));
}

TEST(Variables, RightHandNamesComeBeforeLiterals) {
    tvarlist list;
    // Nothing is stored for y, not even an empty value, until x exists.
    AssignLine("y = x", list);
    EXPECT_EQ(Describe(list, "y"), "none");  // neither a literal nor a variable
    AssignLine("x = 5", list);
    AssignLine("y = x", list);
    EXPECT_EQ(Describe(list, "y"), "int 5");
    AssignLine("x = 'abc'", list);
    AssignLine("y = x", list);
    EXPECT_EQ(Describe(list, "y"), "string abc");
    AssignLine("t = true", list);
    EXPECT_EQ(Describe(list, "t"), "bool true");
    // The list is searched before the literals, so a variable named true hides the literal of that
    // spelling from here on.
    AssignLine("true = 3", list);
    AssignLine("b = true", list);
    EXPECT_EQ(Describe(list, "b"), "int 3");
    AssignLine("b = TRUE", list);  // names are compared exactly: this is the literal
    EXPECT_EQ(Describe(list, "b"), "bool true");
}

TEST(Variables, TypesChangeAndNamesKeepTheirCase) {
    tvarlist list;
    AssignLine("x = 1", list);
    AssignLine("x = 'one'", list);
    EXPECT_EQ(Describe(list, "x"), "string one");
    AssignLine("X = 2", list);
    EXPECT_EQ(Describe(list, "x"), "string one");
    EXPECT_EQ(Describe(list, "X"), "int 2");
    EXPECT_EQ(list.head->name, "X");  // newest at the head
    AssignLine("x = false", list);
    EXPECT_EQ(Describe(list, "x"), "bool false");
    // Four assignments leave two nodes: a known name is overwritten where it stands, whatever its
    // type was, and only a new spelling adds one.
    int count = 0;
    for (tvariable* v = list.head.get(); v; v = v->next.get()) ++count;
    EXPECT_EQ(count, 2);
}

// A quoted text that is also the name of a variable is replaced by that variable's value. The same
// line therefore stores the string open while no such variable exists, and 7 once there is one.
TEST(Variables, AStoredStringNamingAVariableTakesItsValue) {
    tvarlist list;
    AssignLine("door = 'open'", list);
    EXPECT_EQ(Describe(list, "door"), "string open");
    AssignLine("open = 7", list);
    AssignLine("door = 'open'", list);
    EXPECT_EQ(Describe(list, "door"), "int 7");
    // strings that are no valid names stay strings
    AssignLine("door = 'open it'", list);
    EXPECT_EQ(Describe(list, "door"), "string open it");
}

// The parentheses may be absent or left unclosed, and words after the closing one are ignored, but
// after "if" the opening one is required. The right side can be a literal or another variable: $A
// and other both equal gold's 10. Strings are compared with their case. A missing variable or a
// text without an equals sign makes the condition false rather than an error.
TEST(Variables, Conditions) {
    tvarlist list;
    EXPECT_FALSE(TestCondition("gamewin = true", list));  // nothing set it yet
    AssignLine("n = '1'", list);
    AssignLine("gotkey = true", list);
    AssignLine("gold = 10", list);
    AssignLine("other = 10", list);
    AssignLine("name = 'Bob'", list);
    struct Case {
        const char* text;
        bool expect;
    } cases[] = {
        {"(n = 1)", false},  // a string never equals an integer
        {"(n = '1')", true},
        {"if (gotkey = true)", true},
        {"if(gotkey = TRUE) trailing words", true},
        {"gotkey = true", true},
        {"(gotkey = false)", false},
        {"(gold = 10", true},
        {"(gold = $A)", true},
        {"(gold = other)", true},
        {"(gold = 11)", false},
        {"(name = 'bob')", false},
        {"(name = \"Bob\")", true},
        {"(missing = true)", false},
        {"if gotkey = true", false},
        {"", false},
        {"(gold)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TestCondition(c.text, list), c.expect) << c.text;
}

TEST(Variables, SameValueComparesTypeAndValue) {
    tvariable a, b;
    a.vtype = b.vtype = VarString;
    a.svalue = "abc";
    b.svalue = "abc";
    EXPECT_TRUE(SameValue(a, b));
    // Strings must match over their whole length; a common beginning is not enough.
    b.svalue = "abcd";
    EXPECT_FALSE(SameValue(a, b));
    a.vtype = VarInt;
    b.vtype = VarBool;
    a.ivalue = 1;
    b.bvalue = true;
    // The types are compared as well, so the integer 1 is not equal to true.
    EXPECT_FALSE(SameValue(a, b));
}
