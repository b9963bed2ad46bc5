#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/expression/expression.h"

namespace {

using kiv::ByteArray;
using kiv::Expression;
using kiv::ExpResult;

// Receives its arguments so tests can see what a call passed.
std::vector<double> g_lastArgs;

ExpResult recordArgs(const double* args, int count, double& result) {
    g_lastArgs.assign(args, args + count);
    result = count;
    return kiv::EXP_OK;
}

ExpResult failWithBadName(const double*, int, double&) {
    return kiv::EXP_BAD_NAME;
}

ExpResult twice(const double* args, int, double& result) {
    result = 2 * args[0];
    return kiv::EXP_OK;
}

ExpResult compileAndCalc(const Expression& e, const std::string& text, double& value) {
    ByteArray code;
    const ExpResult r = Expression::compile(text.c_str(), code);
    if (r != kiv::EXP_OK) return r;
    return e.calc(code, value);
}

struct FormulaCase {
    const char* text;
    ExpResult expected;
    double value;  // checked only when expected is EXP_OK
};

class ExpressionFormulas : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(ExpressionFormulas, GiveResultOrError) {
    Expression e;
    ASSERT_TRUE(e.defineVar("x", 0));
    ASSERT_TRUE(e.defineVar("k", 3));
    ASSERT_TRUE(e.defineVar("pi", 100));  // never read: the constant wins
    ASSERT_TRUE(e.defineFunc("twice", 1, twice));
    ASSERT_TRUE(e.defineFunc("fail", 0, failWithBadName));

    const FormulaCase& c = GetParam();
    double value = -12345;
    const ExpResult r = compileAndCalc(e, c.text, value);
    EXPECT_EQ(r, c.expected) << c.text;
    if (c.expected == kiv::EXP_OK) {
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
        EXPECT_EQ(value, -12345) << c.text << ": result written on failure";
    }
}

const double kPi = std::atan2(0.0, -1.0);

INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionFormulas,
    ::testing::Values(
        FormulaCase{"(+ 1 2)", kiv::EXP_OK, 3}, FormulaCase{"(- 0 2)", kiv::EXP_OK, -2},
        FormulaCase{"(* (+ k 1) 2.5)", kiv::EXP_OK, 10}, FormulaCase{"(/ 7 2)", kiv::EXP_OK, 3.5},
        FormulaCase{"(+ (sin x) 2)", kiv::EXP_OK, 2},
        FormulaCase{"(+ (sin y) 2)", kiv::EXP_UNKNOWN_VARIABLE, 0},
        FormulaCase{"(cos 0)", kiv::EXP_OK, 1}, FormulaCase{"(? 2 10 20 30)", kiv::EXP_OK, 20},
        FormulaCase{"(? 3.9 10 20 30)", kiv::EXP_OK, 30},
        FormulaCase{"(? 4 10 20 30)", kiv::EXP_BAD_CODE, 0},
        FormulaCase{"(? 0 10 20)", kiv::EXP_BAD_CODE, 0},
        FormulaCase{"(? 1)", kiv::EXP_BAD_ARGUMENT, 0},
        FormulaCase{"(/ 1 0)", kiv::EXP_BAD_ARGUMENT, 0},
        FormulaCase{"(/ 1 (- 0 0))", kiv::EXP_BAD_ARGUMENT, 0},
        FormulaCase{"(+ 1)", kiv::EXP_BAD_CODE, 0},
        FormulaCase{"(sin 1 2)", kiv::EXP_OK, std::sin(1.0)},
        FormulaCase{"(sin 1 (/ 1 0))", kiv::EXP_OK, std::sin(1.0)},
        FormulaCase{"(+ 1 2", kiv::EXP_UNBALANCED, 0},
        FormulaCase{"(+ 1 2))", kiv::EXP_UNBALANCED, 0},
        FormulaCase{"(+ 1 -2)", kiv::EXP_BAD_OPERAND, 0},
        FormulaCase{"(+ 1e5 1)", kiv::EXP_UNKNOWN_VARIABLE, 0},
        FormulaCase{"(+ .5 1)", kiv::EXP_OK, 1.5}, FormulaCase{"(+ 1.5.2 0)", kiv::EXP_OK, 1.5},
        FormulaCase{"(12 1 2)", kiv::EXP_BAD_NAME, 0},
        FormulaCase{"(+ a.b 1)", kiv::EXP_BAD_OPERAND, 0},
        FormulaCase{"(a.b 1)", kiv::EXP_BAD_NAME, 0},
        FormulaCase{"(pi)", kiv::EXP_UNKNOWN_FUNCTION, 0},
        FormulaCase{"(+ pi 0)", kiv::EXP_OK, kPi}, FormulaCase{"(+\t1 2)", kiv::EXP_BAD_NAME, 0},
        FormulaCase{"(+ 1\t2)", kiv::EXP_BAD_OPERAND, 0},
        FormulaCase{"(twice (twice k))", kiv::EXP_OK, 12},
        FormulaCase{"(fail)", kiv::EXP_BAD_NAME, 0},
        FormulaCase{"(nothere 1)", kiv::EXP_UNKNOWN_FUNCTION, 0},
        FormulaCase{"sin x ", kiv::EXP_BAD_CODE, 0},
        FormulaCase{"(+ 1 2) trailing", kiv::EXP_OK, 3}));

TEST(Expression, CompilesToTheDocumentedByteCode) {
    ByteArray code;
    ASSERT_EQ(Expression::compile("(+ 1 2)", code), kiv::EXP_OK);
    std::vector<unsigned char> expected = {40, 0, 254};
    const double one = 1.0, two = 2.0;
    const auto* b1 = reinterpret_cast<const unsigned char*>(&one);
    expected.insert(expected.end(), b1, b1 + 8);
    expected.push_back(254);
    const auto* b2 = reinterpret_cast<const unsigned char*>(&two);
    expected.insert(expected.end(), b2, b2 + 8);
    expected.push_back(41);
    ASSERT_EQ(code.getLength(), expected.size());
    EXPECT_EQ(0, std::memcmp(code.getBuffer(), expected.data(), expected.size()));

    ASSERT_EQ(Expression::compile("(f k)", code), kiv::EXP_OK);
    const unsigned char names[] = {40, 253, 1, 'f', 255, 1, 'k', 41};
    ASSERT_EQ(code.getLength(), sizeof(names));
    EXPECT_EQ(0, std::memcmp(code.getBuffer(), names, sizeof(names)));
}

TEST(Expression, BareTokensCompileToEmptyCodeThatCalcRefuses) {
    ByteArray code;
    ASSERT_EQ(Expression::compile("(+ 1 2)", code), kiv::EXP_OK);
    for (const char* text : {"x", "5", ""}) {
        ASSERT_EQ(Expression::compile(text, code), kiv::EXP_OK) << text;
        EXPECT_EQ(code.getLength(), 0u) << text;
        double value = 7;
        EXPECT_EQ(Expression().calc(code, value), kiv::EXP_BAD_CODE) << text;
        EXPECT_EQ(value, 7);
    }
    double value = 7;
    EXPECT_EQ(Expression().calc(nullptr, 10, value), kiv::EXP_NO_CODE);
    EXPECT_EQ(Expression().calc(ByteArray(), value), kiv::EXP_NO_CODE);
    EXPECT_EQ(value, 7);
}

TEST(Expression, TruncatedCodeFailsWithoutReadingPastTheEnd) {
    Expression e;
    ASSERT_TRUE(e.defineVar("speed", 4));
    ASSERT_TRUE(e.defineFunc("twice", 1, twice));
    ByteArray code;
    ASSERT_EQ(Expression::compile("(+ (twice speed) (? 2 1 (* 2 3) 9) 7)", code), kiv::EXP_OK);
    double value = 0;
    ASSERT_EQ(e.calc(code, value), kiv::EXP_OK);
    EXPECT_EQ(value, 14);

    for (unsigned cut = 1; cut < code.getLength(); ++cut) {
        // An exact-size heap copy lets the address sanitizer see any read past the end.
        std::vector<unsigned char> prefix(code.getBuffer(), code.getBuffer() + cut);
        prefix.shrink_to_fit();
        value = -1;
        EXPECT_EQ(e.calc(prefix.data(), cut, value), kiv::EXP_BAD_CODE) << "cut at " << cut;
        EXPECT_EQ(value, -1);
    }
}

TEST(Expression, CorruptCodeIsRefused) {
    Expression e;
    double value = 0;
    const unsigned char badStart[] = {41};
    EXPECT_EQ(e.calc(badStart, sizeof(badStart), value), kiv::EXP_BAD_CODE);
    const unsigned char unknownBuiltin[] = {40, 200, 41};
    EXPECT_EQ(e.calc(unknownBuiltin, sizeof(unknownBuiltin), value), kiv::EXP_UNKNOWN_FUNCTION);
    // A name whose length byte runs past the end.
    const unsigned char longName[] = {255, 9, 'a'};
    EXPECT_EQ(e.calc(longName, sizeof(longName), value), kiv::EXP_BAD_CODE);
    // A surplus argument that is itself broken.
    const unsigned char badSurplus[] = {40, 5, 254, 0, 0, 0, 0, 0, 0, 0, 0, 7, 41};
    EXPECT_EQ(e.calc(badSurplus, sizeof(badSurplus), value), kiv::EXP_BAD_CODE);
}

TEST(Expression, NestingBeyondTheLimitFailsCleanly) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "(sin ";
        text += "0";
        for (int i = 0; i < depth; ++i) text += ")";
        return text;
    };
    double value = -1;
    EXPECT_EQ(compileAndCalc(Expression(), nested(Expression::MAX_DEPTH), value), kiv::EXP_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(compileAndCalc(Expression(), nested(100000), value), kiv::EXP_BAD_CODE);
}

TEST(Expression, NamesLongerThanTheirLengthByteAreRefused) {
    Expression e;
    const std::string longest(255, 'v');
    const std::string tooLong(256, 'v');
    ASSERT_TRUE(e.defineVar(longest.c_str(), 5));
    ASSERT_TRUE(e.defineFunc(longest.c_str(), 1, twice));

    double value = 0;
    EXPECT_EQ(compileAndCalc(e, "(+ " + longest + " 1)", value), kiv::EXP_OK);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(compileAndCalc(e, "(" + longest + " 2)", value), kiv::EXP_OK);
    EXPECT_EQ(value, 4);

    ByteArray code;
    EXPECT_EQ(Expression::compile(("(+ " + tooLong + " 1)").c_str(), code), kiv::EXP_BAD_OPERAND);
    EXPECT_EQ(Expression::compile(("(" + tooLong + " 1)").c_str(), code), kiv::EXP_BAD_NAME);
}

TEST(Expression, VariadicUserFunctionTakesAtMostTwentyArguments) {
    Expression e;
    ASSERT_TRUE(e.defineFunc("all", -1, recordArgs));
    std::string text = "(all";
    for (int i = 1; i <= 20; ++i) text += " " + std::to_string(i);
    double value = 0;
    ASSERT_EQ(compileAndCalc(e, text + ")", value), kiv::EXP_OK);
    EXPECT_EQ(value, 20);
    ASSERT_EQ(g_lastArgs.size(), 20u);
    EXPECT_EQ(g_lastArgs.front(), 1);
    EXPECT_EQ(g_lastArgs.back(), 20);

    EXPECT_EQ(compileAndCalc(e, text + " 21)", value), kiv::EXP_BAD_CODE);
    ASSERT_EQ(compileAndCalc(e, "(all)", value), kiv::EXP_OK);
    EXPECT_EQ(value, 0);
}

TEST(Expression, DefinitionsOnlyGrowAndAreValidated) {
    Expression e;
    EXPECT_TRUE(e.defineVar("v", 1));
    EXPECT_FALSE(e.defineVar("v", 2));
    EXPECT_FALSE(e.defineVar(nullptr, 2));
    EXPECT_TRUE(e.defineFunc("f20", 20, recordArgs));
    EXPECT_FALSE(e.defineFunc("f21", 21, recordArgs));
    EXPECT_FALSE(e.defineFunc("f20", 1, twice));
    EXPECT_FALSE(e.defineFunc("nofunc", 1, nullptr));
    double value = 0;
    ASSERT_EQ(compileAndCalc(e, "(+ v 0)", value), kiv::EXP_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(compileAndCalc(e, "(f21)", value), kiv::EXP_UNKNOWN_FUNCTION);
}

TEST(Expression, CopiesOwnTheirDefinitions) {
    ByteArray code;
    ASSERT_EQ(Expression::compile("(+ (twice a) b)", code), kiv::EXP_OK);

    auto original = std::make_unique<Expression>();
    original->defineVar("a", 2);
    original->defineFunc("twice", 1, twice);
    Expression copy(*original);
    copy.defineVar("b", 10);
    Expression assigned;
    assigned.defineVar("stale", 1);
    assigned = copy;
    original.reset();

    double value = 0;
    ASSERT_EQ(copy.calc(code, value), kiv::EXP_OK);
    EXPECT_EQ(value, 14);
    ASSERT_EQ(assigned.calc(code, value), kiv::EXP_OK);
    EXPECT_EQ(value, 14);
    EXPECT_FALSE(assigned.defineVar("b", 0));
    EXPECT_TRUE(assigned.defineVar("stale", 0));

    Expression other;
    other.defineVar("a", 2);
    EXPECT_EQ(other.calc(code, value), kiv::EXP_UNKNOWN_FUNCTION);
}

TEST(Expression, NumbersIgnoreTheUserLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) GTEST_SKIP() << "no comma-decimal locale installed";
    double value = 0;
    const ExpResult r = compileAndCalc(Expression(), "(+ 1.25 1)", value);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(r, kiv::EXP_OK);
    EXPECT_EQ(value, 2.25);
}

}  // namespace
