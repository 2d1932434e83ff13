#pragma once
// Script variables: named booleans, integers and strings that level scripts,
// people, talk fields and dying monsters set, and that warps, talk fields and
// the win check test. One assignment syntax (name = value) and one condition
// (a single equality test, name = value). Nothing here reports an error: what
// does not parse simply does nothing (or tests false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

inline constexpr uint8_t VarBool = 0, VarInt = 1, VarString = 2;
inline constexpr size_t MaxStringLength = 255;  // a string value is cut to this

struct tvariable {
    std::string name;  // compared exactly
    std::unique_ptr<tvariable> next;
    uint8_t vtype = VarBool;
    bool bvalue = false;   // when vtype is VarBool
    int32_t ivalue = 0;    // when vtype is VarInt
    std::string svalue;    // when vtype is VarString, at most 255 characters
};

// The list, newest first. It only grows; it lives as long as the world.
class tvarlist {
public:
    tvarlist() = default;
    ~tvarlist();
    tvarlist(const tvarlist&) = delete;
    tvarlist& operator=(const tvarlist&) = delete;

    std::unique_ptr<tvariable> head;
};

tvariable* FindVar(const tvarlist& list, std::string_view name);
void AddVar(tvarlist& list, std::unique_ptr<tvariable> v);  // at the head
const char* BoolText(bool b);
bool IsValidName(std::string_view name);
// How a variable reads on the right of an assignment: true/false, decimal
// digits, or its text between double quotes.
std::string ValueText(const tvariable& v);

// Parses "name = value" into v. The list is only read (for right-hand names).
bool ParseAssignment(std::string_view text, tvariable& v, const tvarlist& list);
bool SameValue(const tvariable& a, const tvariable& b);
bool TestCondition(std::string_view text, const tvarlist& list);
void StoreVariable(const tvariable& v, tvarlist& list);
void AssignLine(std::string_view text, tvarlist& list);

// Removes leading and trailing characters with codes up to 32.
std::string_view TrimControl(std::string_view s);
// An integer as the scripts write it: optional blanks, optional sign, decimal
// digits within 32 bits or "$" and up to eight hex digits, nothing after.
bool ParseScriptInt(std::string_view text, int32_t& out);
