/*
 * Works out an expression while reading it, without building a tree. Evaluate starts a Parser at
 * Or, the loosest operator, and each level asks the next tighter one for its operands, down to
 * Primary; parentheses and call arguments lead back up to Or. The levels share only the read
 * position, which moves forward and never back. An error leaves through Fail as an exception, so
 * no partial value is returned.
 */
#include "expr.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Keeps only a view of the text and a reference to the variables, so both must outlive it. It
// serves one Run, as the position is not reset.
class Parser {
public:
    Parser(std::string_view s, const Vars& v) : s_(s), vars_(v) {}

    double Run() {
        double v = Or();
        Skip();
        // Text left over is an error: "1 2" stops after the 1 and complains about the 2.
        if (pos_ != s_.size()) Fail("unexpected \"" + std::string(s_.substr(pos_, 1)) + "\"");
        return v;
    }

private:
    std::string_view s_;
    const Vars& vars_;
    size_t pos_ = 0;

    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error("bad expression \"" + std::string(s_) + "\": " + what);
    }
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Matches a mere prefix, so callers must try "<=" before "<". Blanks are skipped even when the
    // operator is not there.
    bool Eat(std::string_view op) {
        Skip();
        if (s_.substr(pos_, op.size()) == op) {
            pos_ += op.size();
            return true;
        }
        return false;
    }

    double Or() {
        double v = And();
        while (Eat("||")) {
            // The right side is worked out even when the left already decides, because its text
            // has to be read past. So "0 && 1/0" still fails.
            double r = And();
            v = (v != 0 || r != 0) ? 1 : 0;
        }
        return v;
    }
    double And() {
        double v = Compare();
        while (Eat("&&")) {
            double r = Compare();
            v = (v != 0 && r != 0) ? 1 : 0;
        }
        return v;
    }
    double Compare() {
        double v = Sum();
        // Comparisons chain from the left on their 1 or 0: "3 > 2 > 1" becomes 1 > 1, which is 0.
        for (;;) {
            if (Eat("<=")) v = v <= Sum();
            else if (Eat(">=")) v = v >= Sum();
            else if (Eat("==")) v = v == Sum();
            else if (Eat("!=")) v = v != Sum();
            else if (Eat("<")) v = v < Sum();
            else if (Eat(">")) v = v > Sum();
            else return v;
        }
    }
    double Sum() {
        double v = Product();
        for (;;) {
            if (Eat("+")) v += Product();
            else if (Eat("-")) v -= Product();
            else return v;
        }
    }
    double Product() {
        double v = Unary();
        for (;;) {
            if (Eat("*")) v *= Unary();
            else if (Eat("/")) {
                double d = Unary();
                if (d == 0) Fail("division by zero");
                v /= d;
            } else if (Eat("%")) {
                double d = Unary();
                if (d == 0) Fail("division by zero");
                // -1 % 4 is -1 - 4 * floor(-0.25) = 3, so a negative offset still lands inside a
                // repeating pattern.
                v = v - d * std::floor(v / d);  // always non-negative for positive d
            } else return v;
        }
    }
    // Signs and "!" bind tighter than the operators between two values: "!0 + 1" is 2.
    double Unary() {
        if (Eat("-")) return -Unary();
        if (Eat("+")) return Unary();
        if (Eat("!")) return Unary() == 0 ? 1 : 0;
        return Primary();
    }
    double Primary() {
        Skip();
        if (pos_ >= s_.size()) Fail("it ends too early");
        char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            double v = Or();
            if (!Eat(")")) Fail("missing \")\"");
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            size_t start = pos_;
            while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
            std::string num(s_.substr(start, pos_ - start));
            try {
                size_t used = 0;
                double v = std::stod(num, &used);
                // "1.2.3" is gathered whole but converted only up to 1.2, so it is refused here.
                // Fail throws a runtime_error, which the handler for logic_error below lets
                // through.
                if (used != num.size()) Fail("bad number \"" + num + "\"");
                return v;
            } catch (const std::logic_error&) {
                Fail("bad number \"" + num + "\"");
            }
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
            std::string name(s_.substr(start, pos_ - start));
            // A name followed by "(" is a call, with or without blanks between, so a variable may
            // share its name with a function.
            if (Eat("(")) return Call(name);
            auto it = vars_.find(name);
            if (it == vars_.end()) Fail("unknown name \"" + name + "\"");
            return it->second;
        }
        Fail("unexpected \"" + std::string(1, c) + "\"");
    }
    double Call(const std::string& name) {
        std::vector<double> args;
        if (!Eat(")")) {
            do args.push_back(Or());
            while (Eat(","));
            if (!Eat(")")) Fail("missing \")\" after the arguments of " + name);
        }
        // Must run before args is indexed; the comma operator below guarantees that order.
        auto need = [&](size_t n) {
            if (args.size() != n) Fail(name + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
        };
        if (name == "sin") return need(1), std::sin(args[0] * Pi / 180);
        if (name == "cos") return need(1), std::cos(args[0] * Pi / 180);
        if (name == "abs") return need(1), std::fabs(args[0]);
        if (name == "floor") return need(1), std::floor(args[0]);
        if (name == "ceil") return need(1), std::ceil(args[0]);
        // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
        if (name == "round") return need(1), std::floor(args[0] + 0.5);
        if (name == "sqrt") {
            need(1);
            if (args[0] < 0) Fail("sqrt of a negative number");
            return std::sqrt(args[0]);
        }
        if (name == "min") return need(2), std::min(args[0], args[1]);
        if (name == "max") return need(2), std::max(args[0], args[1]);
        // The upper limit is applied last and wins if the limits are crossed: clamp(5, 8, 3) is 3.
        if (name == "clamp") return need(3), std::min(std::max(args[0], args[1]), args[2]);
        if (name == "lerp") return need(3), args[0] + (args[1] - args[0]) * args[2];
        if (name == "ease") {
            need(1);
            double t = std::min(std::max(args[0], 0.0), 1.0);
            return t * t * (3 - 2 * t);
        }
        if (name == "hash") {
            need(1);
            // The floor gives 3.2 and 3.9 the same hash. Going through a signed 64-bit value lets
            // negative numbers wrap in a defined way.
            uint32_t h = static_cast<uint32_t>(static_cast<int64_t>(std::floor(args[0])));
            h ^= h >> 16;
            h *= 0x7feb352dU;
            h ^= h >> 15;
            h *= 0x846ca68bU;
            h ^= h >> 16;
            // The low 24 bits divided by 2 to the 24th: 0 can occur, 1 cannot.
            return (h & 0xFFFFFF) / double(0x1000000);
        }
        Fail("unknown function \"" + name + "\"");
    }
};

} // namespace

double Evaluate(std::string_view text, const Vars& vars) { return Parser(text, vars).Run(); }

} // namespace artgen
