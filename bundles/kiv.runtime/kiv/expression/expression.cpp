/*
 * Compiles parenthesised prefix formulas such as "(+ 1 (* x 2))" into byte code and evaluates that
 * code to a double. The compiler takes the text one character at a time, and evaluation walks the
 * bytes recursively with a single position that every level advances. Built-in names are fixed as
 * table positions during compilation, while variables and user functions are stored by name and
 * looked up during calculation, so they may be defined after compiling. Evaluation checks each
 * read against the code's length and limits the nesting depth.
 */
#include "kiv/expression/expression.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "kiv/base/bytearray.h"

namespace kiv {

namespace {

// Bytes of the compiled code.
constexpr unsigned char CODE_CALL = 40;
// Bytes are told apart by where they stand: the one after CODE_CALL is always a function
// reference, so a table position of 40 or 41 there is not mistaken for a call mark.
constexpr unsigned char CODE_END_CALL = 41;
constexpr unsigned char CODE_USER_FUNCTION = 253;
constexpr unsigned char CODE_NUMBER = 254;
constexpr unsigned char CODE_NAME = 255;
// Built-ins from this code on cannot be referred to by their code byte.
constexpr int FIRST_RESERVED_CODE = 253;
// A name's length is stored in one byte, so a longer name could not be written.
constexpr std::size_t MAX_NAME_LENGTH = 255;

ExpResult builtinAdd(const double* a, int n, double& r) {
    if (n < 2) return EXP_BAD_ARGUMENT;
    r = a[0] + a[1];
    return EXP_OK;
}

ExpResult builtinSubtract(const double* a, int n, double& r) {
    if (n < 2) return EXP_BAD_ARGUMENT;
    r = a[0] - a[1];
    return EXP_OK;
}

ExpResult builtinMultiply(const double* a, int n, double& r) {
    if (n < 2) return EXP_BAD_ARGUMENT;
    r = a[0] * a[1];
    return EXP_OK;
}

ExpResult builtinDivide(const double* a, int n, double& r) {
    // A zero divisor, negative zero included, is an error rather than an infinity.
    if (n < 2 || a[1] == 0) return EXP_BAD_ARGUMENT;
    r = a[0] / a[1];
    return EXP_OK;
}

// (? i a1 a2 ...) answers a_i.
ExpResult builtinSelect(const double* a, int n, double& r) {
    if (n < 2) return EXP_BAD_ARGUMENT;
    // The test is negated so that NaN fails it too. For (? 2 10 20 30), n is 4 and the answer is
    // a[2], which is 20; an index of 2.9 is cut to 2.
    if (!(a[0] >= 1 && a[0] < n)) return EXP_BAD_CODE;
    r = a[static_cast<int>(a[0])];
    return EXP_OK;
}

ExpResult builtinSin(const double* a, int n, double& r) {
    if (n < 1) return EXP_BAD_ARGUMENT;
    r = std::sin(a[0]);
    return EXP_OK;
}

ExpResult builtinCos(const double* a, int n, double& r) {
    if (n < 1) return EXP_BAD_ARGUMENT;
    r = std::cos(a[0]);
    return EXP_OK;
}

struct Builtin {
    const char* name;
    // A positive count means exactly that many arguments are evaluated, and a negative one means
    // as many as the call holds. Compiled code stores table positions, so reordering entries
    // changes the meaning of code compiled earlier.
    short paramCount;
    ExpFunction func;
};

// The position in this table is the function's code byte.
const Builtin BUILTINS[] = {
    {"+", 2, builtinAdd},    {"-", 2, builtinSubtract}, {"*", 2, builtinMultiply},
    {"/", 2, builtinDivide}, {"?", -1, builtinSelect},  {"sin", 1, builtinSin},
    {"cos", 1, builtinCos},
};
constexpr int BUILTIN_COUNT = sizeof(BUILTINS) / sizeof(BUILTINS[0]);

// std::less<> lets find take a string_view without building a string first.
const std::map<std::string, int, std::less<>> BUILTIN_CODES = [] {
    std::map<std::string, int, std::less<>> codes;
    for (int i = 0; i < BUILTIN_COUNT; ++i) codes.emplace(BUILTINS[i].name, i);
    return codes;
}();

const std::map<std::string, double, std::less<>> CONSTANTS = {{"pi", std::atan2(0.0, -1.0)}};

// Code byte of a built-in that compile may refer to by code, or -1.
int builtinCode(std::string_view name) {
    const auto found = BUILTIN_CODES.find(name);
    if (found == BUILTIN_CODES.end() || found->second >= FIRST_RESERVED_CODE) return -1;
    return found->second;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The leading decimal number of a token of digits and dots, in the C locale.
double leadingNumber(const std::string& token) {
    double value = 0;
    const auto parsed = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars leaves value unchanged when out of range, so the direction is worked out here: a
    // nonzero digit before the dot means too large, otherwise the number is too small and becomes
    // 0. A second dot merely ends the number, so "1.2.3" reads as 1.2.
    if (parsed.ec == std::errc::result_out_of_range) {
        const std::size_t dot = token.find('.');
        const bool wholePart = token.find_first_not_of('0') < dot;
        value = wholePart ? HUGE_VAL : 0.0;
    }
    return value;
}

// Reads a length byte and that many name bytes at position.
bool readName(const unsigned char* code, unsigned length, unsigned& position,
              std::string_view& name) {
    if (position >= length) return false;
    const unsigned n = code[position++];
    // Subtracting from length cannot wrap, since position is at most length here; adding n to
    // position could. The name is a view into the code, valid only as long as those bytes are.
    if (length - position < n) return false;
    name = std::string_view(reinterpret_cast<const char*>(code + position), n);
    position += n;
    return true;
}

// Steps over one item without evaluating it.
ExpResult skipItem(const unsigned char* code, unsigned length, unsigned& position, int depth) {
    if (position >= length) return EXP_BAD_CODE;
    std::string_view name;
    switch (code[position++]) {
        case CODE_NUMBER:
            if (length - position < sizeof(double)) return EXP_BAD_CODE;
            position += sizeof(double);
            return EXP_OK;
        case CODE_NAME:
            return readName(code, length, position, name) ? EXP_OK : EXP_BAD_CODE;
        case CODE_CALL:
            // Uses the depth limit of _call, so nested surplus arguments cannot recurse without
            // end.
            if (depth >= Expression::MAX_DEPTH || position >= length) return EXP_BAD_CODE;
            // Only a user function carries a name after its byte; a built-in is the byte alone,
            // and its value is not checked while skipping.
            if (code[position++] == CODE_USER_FUNCTION && !readName(code, length, position, name)) {
                return EXP_BAD_CODE;
            }
            while (position < length && code[position] != CODE_END_CALL) {
                const ExpResult r = skipItem(code, length, position, depth + 1);
                if (r != EXP_OK) return r;
            }
            if (position >= length) return EXP_BAD_CODE;
            ++position;
            return EXP_OK;
        default:
            return EXP_BAD_CODE;
    }
}

// Builds the byte code of one formula text.
class Compiler {
public:
    explicit Compiler(ByteArray& code) : code_(code) {}

    ExpResult run(const char* text) {
        for (const char* p = text; *p; ++p) {
            const ExpResult r = step(*p);
            if (r != EXP_OK) return r;
        }
        if (depth_ != 0) return EXP_UNBALANCED;
        if (closePending_) writeByte(CODE_END_CALL);
        return EXP_OK;
    }

private:
    ExpResult step(char c) {
        if (c == '(') {
            writeByte(CODE_CALL);
            ++depth_;
            functionPosition_ = true;
            return EXP_OK;
        }
        if (c == ')') {
            --depth_;
            // The call's end must follow its last argument, which may still be in token_; separate
            // writes the token first and then the end.
            closePending_ = true;
            return separate();
        }
        if (c == ' ') return separate();
        if (c == '.') {
            if (!numberSoFar_) return functionPosition_ ? EXP_BAD_NAME : EXP_BAD_OPERAND;
            // ".5" is kept as "0.5".
            if (token_.empty()) token_ += '0';
            token_ += c;
            return EXP_OK;
        }
        if (isDigit(c)) {
            // A digit leaves numberSoFar_ alone, so "x1" stays a name; a letter clears it, so "1x"
            // is a name as well.
            token_ += c;
            return EXP_OK;
        }
        if (isNameChar(c)) {
            numberSoFar_ = false;
            token_ += c;
            return EXP_OK;
        }
        // Any other byte may only be a one-character built-in standing first as a function.
        if (!functionPosition_) return EXP_BAD_OPERAND;
        // An operator character has to start the token. Outside function position it has already
        // been refused, so there are no signed literals, and minus five is written (- 0 5).
        if (!token_.empty() || builtinCode(std::string_view(&c, 1)) < 0) return EXP_BAD_NAME;
        numberSoFar_ = false;
        token_ += c;
        return EXP_OK;
    }

    ExpResult separate() {
        if (!token_.empty()) {
            const ExpResult r = flush();
            if (r != EXP_OK) return r;
        }
        if (closePending_) {
            writeByte(CODE_END_CALL);
            closePending_ = false;
        }
        return EXP_OK;
    }

    // Writes the finished token by its place and content. "(+ 1 2)" becomes 40, 0, 254 with the
    // double 1, 254 with the double 2, and 41.
    ExpResult flush() {
        if (functionPosition_) {
            if (numberSoFar_) return EXP_BAD_NAME;
            // Built-ins are tried first, so a user function with the same name is never called
            // from compiled text.
            const int builtin = builtinCode(token_);
            if (builtin >= 0) {
                writeByte(static_cast<unsigned char>(builtin));
            } else {
                if (token_.size() > MAX_NAME_LENGTH) return EXP_BAD_NAME;
                writeByte(CODE_USER_FUNCTION);
                writeName();
            }
            functionPosition_ = false;
        } else if (numberSoFar_) {
            writeByte(CODE_NUMBER);
            code_.write(leadingNumber(token_));
        } else {
            if (token_.size() > MAX_NAME_LENGTH) return EXP_BAD_OPERAND;
            writeByte(CODE_NAME);
            writeName();
        }
        token_.clear();
        numberSoFar_ = true;
        return EXP_OK;
    }

    void writeByte(unsigned char b) { code_.write(b); }

    void writeName() {
        // The cast is exact because flush has already refused names longer than 255.
        writeByte(static_cast<unsigned char>(token_.size()));
        code_.writeBytes(token_.data(), static_cast<unsigned>(token_.size()));
    }

    ByteArray& code_;
    std::string token_;
    bool numberSoFar_ = true;
    bool functionPosition_ = true;
    bool closePending_ = false;
    int depth_ = 0;
};

}  // namespace

bool Expression::defineVar(const char* name, double value) {
    if (!name) return false;
    // emplace does not overwrite, so a duplicate name returns false and keeps its first value.
    return vars_.emplace(name, value).second;
}

bool Expression::defineFunc(const char* name, short paramCount, ExpFunction func) {
    // _call has room for MAX_ARGS values, hence the upper limit. A negative count is allowed and
    // means a variable number of arguments.
    if (!name || !func || paramCount > MAX_ARGS) return false;
    if (funcs_.find(std::string_view(name)) != funcs_.end()) return false;
    funcs_.emplace(name, FuncDefine(name, paramCount, func));
    return true;
}

ExpResult Expression::compile(const char* text, ByteArray& code) {
    // Earlier content is dropped even when text is null. After an error the bytes written so far
    // remain, so the code is usable only when EXP_OK is returned.
    code.reset();
    if (!text) return EXP_OK;
    return Compiler(code).run(text);
}

ExpResult Expression::calc(const unsigned char* code, unsigned length, double& result) const {
    if (!code) return EXP_NO_CODE;
    unsigned position = 0;
    double value = 0;
    const ExpResult r = _calc(code, length, position, value, 0);
    // The caller's result changes only on success. One item is evaluated, and bytes after it are
    // not looked at.
    if (r == EXP_OK) result = value;
    return r;
}

ExpResult Expression::calc(const ByteArray& code, double& result) const {
    return calc(code.getBuffer(), code.getLength(), result);
}

ExpResult Expression::_calc(const unsigned char* code, unsigned length, unsigned& position,
                            double& result, int depth) const {
    if (position >= length) return EXP_BAD_CODE;
    switch (code[position++]) {
        case CODE_NUMBER:
            if (length - position < sizeof(double)) return EXP_BAD_CODE;
            // The double may start at any byte offset, so it is copied rather than read through a
            // pointer.
            std::memcpy(&result, code + position, sizeof(double));
            position += sizeof(double);
            return EXP_OK;
        case CODE_NAME: {
            std::string_view name;
            if (!readName(code, length, position, name)) return EXP_BAD_CODE;
            // Constants come before variables, so a variable named "pi" can be defined but is
            // never read.
            const auto constant = CONSTANTS.find(name);
            if (constant != CONSTANTS.end()) {
                result = constant->second;
                return EXP_OK;
            }
            const auto var = vars_.find(name);
            if (var == vars_.end()) return EXP_UNKNOWN_VARIABLE;
            result = var->second;
            return EXP_OK;
        }
        case CODE_CALL:
            return _call(code, length, position, result, depth);
        default:
            return EXP_BAD_CODE;
    }
}

ExpResult Expression::_call(const unsigned char* code, unsigned length, unsigned& position,
                            double& result, int depth) const {
    if (depth >= MAX_DEPTH || position >= length) return EXP_BAD_CODE;
    ExpFunction func;
    int paramCount;
    const unsigned char ref = code[position++];
    if (ref == CODE_USER_FUNCTION) {
        std::string_view name;
        if (!readName(code, length, position, name)) return EXP_BAD_CODE;
        const auto found = funcs_.find(name);
        if (found == funcs_.end()) return EXP_UNKNOWN_FUNCTION;
        func = found->second.func;
        paramCount = found->second.paramCount;
    } else {
        if (ref >= BUILTIN_COUNT) return EXP_UNKNOWN_FUNCTION;
        func = BUILTINS[ref].func;
        paramCount = BUILTINS[ref].paramCount;
    }

    double args[MAX_ARGS];
    int count = 0;
    if (paramCount > 0) {
        for (; count < paramCount; ++count) {
            // With too few arguments the next byte is the call's end, which _calc rejects: "(+ 1)"
            // gives EXP_BAD_CODE before the function is reached.
            const ExpResult r = _calc(code, length, position, args[count], depth + 1);
            if (r != EXP_OK) return r;
        }
    } else if (paramCount < 0) {
        while (position < length && code[position] != CODE_END_CALL) {
            if (count == MAX_ARGS) return EXP_BAD_CODE;
            // All arguments are evaluated before the call, so an unknown variable in an unselected
            // branch of ? still fails the formula.
            const ExpResult r = _calc(code, length, position, args[count], depth + 1);
            if (r != EXP_OK) return r;
            ++count;
        }
    }
    // Surplus arguments are stepped over unevaluated, then the call's end.
    while (position < length && code[position] != CODE_END_CALL) {
        // "(+ 1 2 y)" therefore gives 3 even when y is undefined.
        const ExpResult r = skipItem(code, length, position, depth + 1);
        if (r != EXP_OK) return r;
    }
    if (position >= length) return EXP_BAD_CODE;
    ++position;
    return func(args, count, result);
}

}  // namespace kiv
