#pragma once
// Prefix-notation arithmetic formulas over doubles: compiled once into byte code, evaluated
// against an expression object that supplies variables and user functions.

#include <functional>
#include <map>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

class ByteArray;

enum ExpResult {
    EXP_OK = 0,
    EXP_NO_CODE = 1,
    EXP_BAD_CODE = 2,
    EXP_UNKNOWN_FUNCTION = 5,
    EXP_BAD_ARGUMENT = 6,
    EXP_UNKNOWN_VARIABLE = 7,
    EXP_BAD_NAME = 8,
    EXP_BAD_OPERAND = 9,
    EXP_UNBALANCED = 10,
};

// A formula function: writes `result` only when it answers EXP_OK.
typedef ExpResult (*ExpFunction)(const double* args, int count, double& result);

// Evaluator of compiled formulas with its own variables and user functions.
class KIV_API Expression {
public:
    // A user function: its name, argument count (negative: variadic) and the function.
    struct FuncDefine {
        FuncDefine(const std::string& name, short paramCount, ExpFunction func)
            : name(name), paramCount(paramCount), func(func) {}

        std::string name;
        short paramCount;
        ExpFunction func;
    };

    // Most arguments a call can pass.
    static constexpr int MAX_ARGS = 20;
    // Deepest nesting of calls that calc evaluates.
    static constexpr int MAX_DEPTH = 512;

    Expression() = default;

    // Adds a variable; false when this expression already has one of that name.
    bool defineVar(const char* name, double value);
    // Adds a user function; false when paramCount > 20, func is null or the name is already
    // defined.
    bool defineFunc(const char* name, short paramCount, ExpFunction func);

    // Translates the formula text into byte code; `code` is emptied first.
    static ExpResult compile(const char* text, ByteArray& code);

    // Evaluates the first item of `length` bytes of code. Code that ends before the item does,
    // or nests calls deeper than MAX_DEPTH, gives EXP_BAD_CODE; `result` is written only on
    // success.
    ExpResult calc(const unsigned char* code, unsigned length, double& result) const;
    // The same on the data of a byte array (EXP_NO_CODE when it holds no block).
    ExpResult calc(const ByteArray& code, double& result) const;

private:
    ExpResult _calc(const unsigned char* code, unsigned length, unsigned& position, double& result,
                    int depth) const;
    ExpResult _call(const unsigned char* code, unsigned length, unsigned& position, double& result,
                    int depth) const;

    std::map<std::string, double, std::less<>> vars_;
    std::map<std::string, FuncDefine, std::less<>> funcs_;
};

}  // namespace kiv
