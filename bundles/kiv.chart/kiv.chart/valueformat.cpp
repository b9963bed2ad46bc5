/*
 * Splits a printf-style format once, at construction, into a conversion and the literal text on
 * either side, so that printing a value formats only the conversion.
 */
#include "kiv.chart/valueformat.h"

#include "kivcommon/numberformat.h"

namespace kiv::chart {

namespace {

// The text around the conversion, each "%%" standing for one '%'.
QString literal(const std::wstring& text) {
    return QString::fromStdWString(text).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

}  // namespace

ValueFormat::ValueFormat(const std::wstring& format) {
    const std::size_t end = kivcommon::numberConversionEnd(format);
    if (end != 0) {
        // No '%' follows the one that opens the conversion.
        const std::size_t begin = format.rfind(L'%', end - 1);
        // For "a%% %.1f m", end is 8 and begin 4: "%.1f" between "a% " and " m".
        const std::wstring conversion = format.substr(begin, end - begin);
        if (conversion_.parse(conversion.data(), conversion.size())) {
            before_ = literal(format.substr(0, begin));
            after_ = literal(format.substr(end));
            return;
        }
    }
    // Reached when no conversion was found or it did not parse; before_ and after_ are still
    // empty.
    const std::wstring twoDecimals = L"%.2f";
    conversion_.parse(twoDecimals.data(), twoDecimals.size());
}

QString ValueFormat::text(double value) const {
    std::wstring digits;
    // -0.0 == 0 holds, so the sign is dropped here.
    conversion_.printReal(value == 0 ? 0.0 : value, digits);
    return before_ + QString::fromStdWString(digits) + after_;
}

}  // namespace kiv::chart
