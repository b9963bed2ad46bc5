/*
 * Formats integers, dates and doubles as cell text. setAttribute stores the settings that later
 * format calls read, so a change shows only in text formatted after it.
 */
#include "kiv.mvc/format/formatorimpls.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "kiv.mvc/format/datevalue.h"
#include "kiv.mvc/format/printing.h"
#include "kiv.mvc/format/settings.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

RESULT IntegerFormatorImpl::setAttribute(const data::Record& attributes) {
    readSetting(attributes, "format", format_);
    return RESULT_OK;
}

RESULT IntegerFormatorImpl::format(const data::Variant& value, std::wstring& text) {
    int number = 0;
    if (!value.get(number)) {
        text.clear();
        return RESULT_OK;
    }
    static const std::wstring kDecimal(L"%d");
    // The configured format is used only when it passes the check for a d or i conversion, the
    // kind that fits an int argument; otherwise "%d" prints 42 as "42".
    printInt(holdsOneConversion(format_, L"di") ? format_ : kDecimal, number, text);
    return RESULT_OK;
}

RESULT DateFormatorImpl::setAttribute(const data::Record& attributes) {
    readSetting(attributes, "format", format_);
    return RESULT_OK;
}

RESULT DateFormatorImpl::format(const data::Variant& value, std::wstring& text) {
    QDate date;
    if (!readDateValue(value, date)) {
        text.clear();
        return RESULT_OK;
    }
    text = date.toString(format_.empty() ? QStringLiteral("yyyy-MM-dd")
                                         : QString::fromStdWString(format_))
               .toStdWString();
    return RESULT_OK;
}

RESULT DoubleFormatorImpl::setAttribute(const data::Record& attributes) {
    readSetting(attributes, "format", format_);
    readSetting(attributes, "precise", precision_);
    // Back to 8 before the read, so a length from an earlier call does not linger.
    displayLength_ = 8;
    readSetting(attributes, "displaylength", displayLength_);
    return RESULT_OK;
}

RESULT DoubleFormatorImpl::format(const data::Variant& value, std::wstring& text) {
    double number = 0;
    // Unlike the integer and date formatters, this one reports RESULT_NONE and leaves the text
    // alone.
    if (!value.get(number)) return RESULT_NONE;
    if (holdsOneConversion(format_, L"eEfgG")) {
        printDouble(format_, number, text);
    } else if (precision_ == -1) {
        printGeneral(number, 6, text);
    } else {
        // The natural logarithm's whole part widens the precision: with precision 2, 20 gives 2 +
        // 2 = 4 digits, and 1234.5 gives 2 + 7 = 9, cut to a display length of 8. Zero and
        // negative numbers skip the logarithm and add nothing.
        const double magnitude = number > 0 ? std::fabs(std::log(number)) : 0.0;
        // Infinity has an infinite logarithm, which must not be cast to int.
        const int extra = std::isfinite(magnitude) ? static_cast<int>(magnitude) : 0;
        // Summed as long long so that a huge precision cannot overflow.
        const long long wanted = static_cast<long long>(precision_) + extra;
        const int digits = static_cast<int>(
            std::max(0LL, std::min(wanted, static_cast<long long>(displayLength_))));
        printGeneral(number, digits, text);
    }
    return RESULT_OK;
}

}  // namespace kiv::mvc
