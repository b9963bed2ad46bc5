// The general double printing of the formatters: the same characters as swprintf's "%.<n>g"
// in the C locale, without going through a format.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <random>
#include <string>

#include "kiv.mvc/format/printing.h"

namespace {

using kiv::mvc::printGeneral;

// The reference for the comparison, with the precision passed as an argument of the format. A
// failed call returns a negative count, which becomes an empty text and so a visible mismatch. The
// decimal point follows the current locale.
std::wstring swprintfGeneral(double value, int precision) {
    wchar_t buffer[kiv::mvc::kPrintCapacity];
    const int written = std::swprintf(buffer, kiv::mvc::kPrintCapacity, L"%.*g", precision, value);
    return std::wstring(buffer, written < 0 ? 0 : static_cast<std::size_t>(written));
}

TEST(MvcPrinting, GeneralPrintingWritesWhatPrintfWrites) {
    struct Case {
        double value;
        int precision;
        const wchar_t* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Precision counts significant digits, and 0 acts as 1, so 2.5 gives "2" and 3.5 gives "4" by
    // rounding ties to even. The exponent after rounding picks the notation: 9.9999 at 2 becomes
    // 10 with exponent 1, below 2, and stays plain, while 99999.5 at 5 reaches exponent 5 and
    // prints as "1e+05".
    const Case cases[] = {
        {0.0, 2, L"0"},
        {-0.0, 2, L"-0"},
        {0.1, 6, L"0.1"},
        {0.0001, 6, L"0.0001"},
        {0.00001, 6, L"1e-05"},
        {123456, 6, L"123456"},
        {1234567, 6, L"1.23457e+06"},
        {9.9999, 2, L"10"},
        {99999.5, 5, L"1e+05"},
        {2.5, 0, L"2"},
        {3.5, 0, L"4"},
        {-3.14159, 2, L"-3.1"},
        {12345.678, 8, L"12345.678"},
        {1e300, 3, L"1e+300"},
        {std::numeric_limits<double>::denorm_min(), 3, L"4.94e-324"},
        {0.1, 40, L"0.1000000000000000055511151231257827021182"},
        {inf, 3, L"inf"},
        {-inf, 3, L"-inf"},
        {std::nan(""), 3, L"nan"},
        {-std::nan(""), 3, L"-nan"},
    };
    for (const Case& c : cases) {
        // Starts with other text to show that printing replaces the content and does not append to
        // it.
        std::wstring text = L"kept";
        printGeneral(c.value, c.precision, text);
        EXPECT_EQ(text, c.text) << c.value << " at " << c.precision;
        EXPECT_EQ(text, swprintfGeneral(c.value, c.precision)) << c.value << " at " << c.precision;
    }
}

TEST(MvcPrinting, GeneralPrintingMatchesPrintfOverRandomBitsAndRoundedValues) {
    // A fixed seed repeats the same values on each run, and the failure message names seed and
    // step.
    const unsigned seed = 20261231u;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    std::wstring text;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double anyBits = 0;
        // Copying the bits reaches every kind of double, including infinities, NaN and denormals.
        std::memcpy(&anyBits, &bits, sizeof anyBits);
        const double rounded = std::round(spread(random) * 100) / 100;
        for (const double value : {anyBits, rounded}) {
            // Runs through the precisions 0 to 19 in turn.
            const int precision = i % 20;
            printGeneral(value, precision, text);
            ASSERT_EQ(text, swprintfGeneral(value, precision))
                << "seed " << seed << ", step " << i << ", precision " << precision;
        }
    }
}

}  // namespace
