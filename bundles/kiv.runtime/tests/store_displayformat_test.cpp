#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/displayformat.h"
#include "store_testkit.h"

using kiv::DisplayFormat;
using kiv::data::Variant;
using kivtest::packed;
namespace type = kiv::type;

namespace {

// Renders `pattern` over the variants; `ok` receives the result of `end`.
std::wstring render(const std::wstring& pattern, const std::vector<Variant>& args,
                    bool* ok = nullptr) {
    DisplayFormat format(L"f", pattern);
    std::wstring out;
    DisplayFormat::Job job(format, out);
    for (const Variant& v : args) job.add(v.type(), v.const_value());
    const bool result = job.end();
    if (ok != nullptr) *ok = result;
    return out;
}

struct PatternCase {
    std::wstring pattern;
    bool valid;
};

class PatternValidity : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternValidity, CompilesOrRefuses) {
    DisplayFormat format;
    EXPECT_EQ(format.compile(GetParam().pattern), GetParam().valid)
        << std::string(GetParam().pattern.begin(), GetParam().pattern.end()).c_str();
    EXPECT_EQ(format.empty(), !GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PatternValidity,
    ::testing::Values(
        PatternCase{L"{1:%d}", true}, PatternCase{L"{19:%d}", true}, PatternCase{L"{20:%d}", false},
        PatternCase{L"{1.19:%d}", true}, PatternCase{L"{1.20:%d}", false},
        PatternCase{L"{1:%" + std::wstring(17, L'0') + L"1d}", false},
        PatternCase{L"{1:%-10s}", true},
        PatternCase{L"{1:" + std::wstring(16, L'x') + L"%5d}", true},
        PatternCase{L"{1:" + std::wstring(17, L'x') + L"%5d}", false},
        PatternCase{std::wstring(255, L'a'), true}, PatternCase{std::wstring(256, L'a'), false},
        PatternCase{L"{1}", false}, PatternCase{L"{1.2}", false}, PatternCase{L"{1:}", false},
        PatternCase{L"{1\\:%d}", false}, PatternCase{L"", false}, PatternCase{L"{1", false},
        PatternCase{L"\\{x\\}", true}, PatternCase{L"{:%d}", true}, PatternCase{L"{1:s}", true}));

// Conversions that would let a stored pattern steer printf.
INSTANTIATE_TEST_SUITE_P(
    Hostile, PatternValidity,
    ::testing::Values(PatternCase{L"{1:%n}", false}, PatternCase{L"{1:%*d}", false},
                      PatternCase{L"{1:%.*f}", false}, PatternCase{L"{1:%d%d}", false},
                      PatternCase{L"{1:%s%s}", false}, PatternCase{L"{1:%sx}", false},
                      PatternCase{L"{1:%p}", false}, PatternCase{L"{1:%F}", false},
                      PatternCase{L"{1:%Lf}", false}, PatternCase{L"{1:%ls}", true},
                      PatternCase{L"{1:%9999d}", false}, PatternCase{L"{1:%1$d}", false},
                      PatternCase{L"{1:%%%d}", true}, PatternCase{L"{1:%lld}", true},
                      PatternCase{L"{1:a%}", false}));

struct RenderCase {
    std::wstring pattern;
    std::vector<Variant> args;
    std::wstring expected;
    bool ok;
};

class Rendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Rendering, GivesText) {
    bool ok = false;
    EXPECT_EQ(render(GetParam().pattern, GetParam().args, &ok), GetParam().expected);
    EXPECT_EQ(ok, GetParam().ok);
}

const long long kBig = (1LL << 32) + 5;

INSTANTIATE_TEST_SUITE_P(
    ByKind, Rendering,
    ::testing::Values(
        RenderCase{L"{1:%d}", {Variant(42)}, L"42", true},
        RenderCase{L"{1:%d}", {Variant(kBig)}, L"5", true},
        RenderCase{L"{1:%lld}", {Variant(kBig)}, L"4294967301", true},
        RenderCase{L"{1:%5.1f} kg", {Variant(3.14159)}, L"  3.1 kg", true},
        RenderCase{L"{%.2f}", {Variant(2.5)}, L"2.50", true},
        RenderCase{L"{2:%5d} pcs", {Variant(1), Variant(7)}, L"    7 pcs", true},
        RenderCase{L"{:%d}|{0:%d}|{3:%d}|end", {Variant(1), Variant(2)}, L"|||end", true},
        RenderCase{L"a{1", {Variant(1)}, L"a", true}, RenderCase{L"\\{x\\}", {}, L"{x}", true},
        RenderCase{L"a\\\\{1:%d}", {Variant(3)}, L"a{1:%d}", true},
        RenderCase{L"{1.年:%04d}-{1.月:%02d}-{1.日:%02d}",
                   {packed(type::TYPE_DATE, 20240507)},
                   L"2024-05-07",
                   true},
        RenderCase{L"{1.月:%d}", {packed(type::TYPE_TIME, 93005000)}, L"", true},
        RenderCase{L"{1.4:%d}:{1.5:%d}:{1.6:%d}.{1.7:%d}",
                   {packed(type::TYPE_TIME, 93005123)},
                   L"9:30:5.123",
                   true},
        RenderCase{L"{1.4:%d}h {1.1:%d}",
                   {packed(type::TYPE_DATETIME, 20240507093005123LL)},
                   L"9h 2024",
                   true},
        RenderCase{L"{1.3:%d}", {Variant(20240507)}, L"", true},
        RenderCase{L"{1:s}", {Variant(std::wstring(L"水位"))}, L"水位", true},
        RenderCase{L"[{1:%-10s}]", {Variant(std::wstring(L"ab"))}, L"[ab        ]", true},
        RenderCase{L"{1:%s}", {Variant(std::string("narrow"))}, L"narrow", true},
        RenderCase{L"x{1:s}y", {Variant(5)}, L"x", false},
        RenderCase{L"{1:%-10s}", {Variant(5)}, L"", false},
        RenderCase{L"{1:%c}", {Variant(65.9)}, L"A", true},
        RenderCase{L"{1:%c}", {Variant(static_cast<char>(0x41))}, L"A", true},
        RenderCase{L"{1:%04X}", {Variant(255)}, L"00FF", true},
        RenderCase{
            L"{1:%u}", {Variant(static_cast<unsigned int>(3000000000u))}, L"3000000000", true}));

// What the C library prints for one conversion of one value.
template <typename T>
std::wstring printed(const std::wstring& conversion, T value) {
    wchar_t buffer[512];
    const int written = std::swprintf(buffer, 512, conversion.c_str(), value);
    return written < 0 ? std::wstring(L"<error>") : std::wstring(buffer, written);
}

// The integer and fixed conversions printed without printf agree with it to the character.
TEST(DisplayFormatConversion, IntegersPrintLikeTheCLibrary) {
    const std::wstring conversions[] = {L"%d",  L"%i",  L"%5d",  L"%05d",    L"%-5d", L"%-05d",
                                        L"%0d", L"%1d", L"%lld", L"%020lld", L"%3i",  L"%.3d",
                                        L"%+d", L"% d", L"x%d",  L"%012d"};
    const long long values[] = {0,         7,        -7,        42,      -42,     4711,
                                99999,     -99999,   123456789, INT_MAX, INT_MIN, (1LL << 32) + 5,
                                LLONG_MAX, LLONG_MIN};
    for (const std::wstring& conversion : conversions) {
        const bool wide = conversion.find(L"ll") != std::wstring::npos;
        for (long long value : values) {
            const std::wstring expected =
                wide ? printed(conversion, value) : printed(conversion, static_cast<int>(value));
            EXPECT_EQ(render(L"{1:" + conversion + L"}", {Variant(value)}), expected)
                << std::string(conversion.begin(), conversion.end()) << " of " << value;
        }
    }
}

TEST(DisplayFormatConversion, RealsPrintLikeTheCLibrary) {
    const std::wstring conversions[] = {L"%f",    L"%.0f",   L"%.1f",   L"%.2f",    L"%.3f",
                                        L"%8.2f", L"%08.2f", L"%-8.2f", L"%-08.3f", L"%.17f",
                                        L"%.20f", L"%12f",   L"a%5.1f", L"%+.2f",   L"%lf"};
    const double values[] = {0.0,
                             -0.0,
                             3.14159,
                             -3.14159,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             2.675,
                             0.005,
                             -0.001,
                             1e-7,
                             123456.789,
                             1e15,
                             -1e21,
                             1e300,
                             DBL_MIN,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const std::wstring& conversion : conversions) {
        for (double value : values) {
            EXPECT_EQ(render(L"{1:" + conversion + L"}", {Variant(value)}),
                      printed(conversion, value))
                << std::string(conversion.begin(), conversion.end()) << " of " << value;
        }
    }
}

TEST(DisplayFormatJob, TwentyFirstArgumentIsRefused) {
    DisplayFormat format(L"f", L"{20:%d}");
    std::wstring out;
    DisplayFormat::Job job(format, out);
    const Variant v(1);
    for (int i = 0; i < DisplayFormat::kMaxArguments; ++i)
        EXPECT_TRUE(job.add(v.type(), v.const_value()));
    EXPECT_FALSE(job.add(v.type(), v.const_value()));
}

TEST(DisplayFormatJob, BeginForgetsArgumentsAndKeepsOrClearsOutput) {
    DisplayFormat format(L"f", L"<{1:%d}>");
    std::wstring out = L"old";
    DisplayFormat::Job job(format, out);
    EXPECT_TRUE(out.empty());
    const Variant v(7);
    job.add(v.type(), v.const_value());
    EXPECT_TRUE(job.end());
    job.begin(false);
    EXPECT_TRUE(job.end());
    EXPECT_EQ(out, L"<7><>");
    job.begin(true);
    EXPECT_TRUE(out.empty());
}

TEST(DisplayFormatJob, EmptyFormatSucceedsWithoutOutput) {
    DisplayFormat format(L"f", L"{1}");
    std::wstring out;
    DisplayFormat::Job job(format, out);
    out = L"kept";
    EXPECT_TRUE(job.end());
    EXPECT_EQ(out, L"kept");
}

TEST(DisplayFormatNil, IsSharedAndRefusesCompile) {
    EXPECT_FALSE(DisplayFormat::nil().isValid());
    EXPECT_FALSE(DisplayFormat::nil().compile(L"{1:%d}"));
    EXPECT_TRUE(DisplayFormat::nil().empty());
    EXPECT_TRUE(DisplayFormat().isValid());
}

}  // namespace
