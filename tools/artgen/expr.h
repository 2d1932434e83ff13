#pragma once
// Numbers in recipes may be expressions, so that animation frames and
// repeated elements can be written once: "rect 0 {f*4} 32 2 foam".
// Operators: + - * / % ( ), comparisons (1 or 0), && ||, unary minus and !.
// Functions: sin cos (degrees), abs min max clamp floor ceil round sqrt,
// lerp(a, b, t), ease(t) (smooth 0..1), hash(n) (a fixed pseudo-random 0..1).
#include <map>
#include <string>
#include <string_view>

namespace artgen {

using Vars = std::map<std::string, double, std::less<>>;

// Throws std::runtime_error with a short description on a malformed
// expression or an unknown name; callers add the file and line.
double Evaluate(std::string_view text, const Vars& vars);

} // namespace artgen
