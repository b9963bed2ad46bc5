/*
 * Configures the Qt validators from attribute records and converts between values and the text of
 * an editor. setAttribute puts the limits or the pattern into the Qt object and, for numbers,
 * prepares the display format that format later prints with. The conversions back from text go
 * through the readers of printing.h.
 */
#include "kiv.mvc/format/validatorimpls.h"

#include <QRegExp>
#include <QString>

#include "kiv.mvc/format/printing.h"
#include "kiv.mvc/format/settings.h"
#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

RESULT DoubleValidatorImpl::setAttribute(const data::Record& attributes) {
    QDoubleValidator* qt = validator();
    // The holder drops its pointer when the Qt object is destroyed elsewhere, so it can be null
    // here.
    if (qt == nullptr) return RESULT_NONE;
    double number = 0;
    if (readNumberSetting(attributes, "min", number)) qt->setBottom(number);
    if (readNumberSetting(attributes, "max", number)) qt->setTop(number);
    // Read after "min" and "max", so "range" wins: "min" 0 with a "range" starting at 5 leaves the
    // bottom at 5.
    if (readNumberSetting(attributes, "range", number, "1")) qt->setBottom(number);
    if (readNumberSetting(attributes, "range", number, "2")) qt->setTop(number);
    precision_ = -1;
    // The bounds keep the cast to int defined, and NaN fails them too. A "precise" of 2.9 becomes
    // 2 and the display format "%.2f".
    if (readNumberSetting(attributes, "precise", number) && number > -2147483648.0 &&
        number < 2147483648.0) {
        precision_ = static_cast<int>(number);
        qt->setDecimals(precision_);
    }
    // A negative precision other than -1 would make no printf format.
    displayFormat_ =
        precision_ < 0 ? std::wstring(L"%f") : L"%." + std::to_wstring(precision_) + L"f";
    return RESULT_OK;
}

RESULT DoubleValidatorImpl::format(const data::Variant& value, std::wstring& text) {
    double number = 0;
    // Other kinds leave the text as it was and still answer RESULT_OK.
    if (value.type() == type::TYPE_DOUBLE && value.get(number)) {
        printDouble(displayFormat_, number, text);
    }
    return RESULT_OK;
}

RESULT DoubleValidatorImpl::toDouble(const data::Variant& text, double& value) {
    if (text.type() != type::TYPE_WSTR) return RESULT_NONE;
    std::wstring typed;
    text.get(typed);
    // Text that holds no number yields 0 with RESULT_OK.
    value = readDouble(typed);
    return RESULT_OK;
}

RESULT IntegerValidatorImpl::setAttribute(const data::Record& attributes) {
    QIntValidator* qt = validator();
    if (qt == nullptr) return RESULT_NONE;
    int number = 0;
    // Unlike the double validator, a limit stored as a double is ignored here.
    if (readSetting(attributes, "min", number)) qt->setBottom(number);
    if (readSetting(attributes, "max", number)) qt->setTop(number);
    if (readSetting(attributes, "range", number, "1")) qt->setBottom(number);
    if (readSetting(attributes, "range", number, "2")) qt->setTop(number);
    displayFormat_ = L"%d";
    return RESULT_OK;
}

RESULT IntegerValidatorImpl::format(const data::Variant& value, std::wstring& text) {
    // The format is empty until setAttribute has succeeded; until then integers show as empty
    // text.
    if (displayFormat_.empty()) {
        if (value.type() == type::TYPE_INT32 || value.type() == type::TYPE_UINT32) text.clear();
        return RESULT_OK;
    }
    if (value.type() == type::TYPE_INT32) {
        printInt(displayFormat_, value.const_value().i32, text);
    } else if (value.type() == type::TYPE_UINT32) {
        // Unsigned values have their own format, since "%d" would show 4294967295 as -1.
        printUInt(L"%u", value.const_value().u32, text);
    }
    return RESULT_OK;
}

RESULT IntegerValidatorImpl::toInt(const data::Variant& text, int& value) {
    if (text.type() != type::TYPE_WSTR) return RESULT_NONE;
    std::wstring typed;
    text.get(typed);
    value = readInt(typed);
    return RESULT_OK;
}

RESULT IntegerValidatorImpl::toUInt(const data::Variant& text, unsigned int& value) {
    if (text.type() != type::TYPE_WSTR) return RESULT_NONE;
    std::wstring typed;
    text.get(typed);
    // When the text does not convert, the caller's value keeps its old content.
    return readUInt(typed, value) ? RESULT_OK : RESULT_NONE;
}

RESULT StringValidatorImpl::setAttribute(const data::Record& attributes) {
    const data::Variant* value = settingValue(attributes, "pattern");
    QRegExpValidator* qt = validator();
    // A missing pattern is no error; the expression already installed stays.
    if (value == nullptr || qt == nullptr) return RESULT_OK;
    std::wstring pattern;
    if (value->type() == type::TYPE_WSTR) {
        value->get(pattern);
    } else if (value->type() == type::TYPE_STR) {
        std::string narrow;
        value->get(narrow);
        ansiToUnicode(narrow, pattern);
    }
    const QRegExp expression(QString::fromStdWString(pattern), Qt::CaseSensitive, QRegExp::RegExp);
    // An invalid pattern such as "(" is dropped and the earlier expression stays in force.
    if (expression.isValid()) qt->setRegExp(expression);
    return RESULT_OK;
}

RESULT StringValidatorImpl::format(const data::Variant& value, std::wstring& text) {
    if (value.type() == type::TYPE_WSTR) {
        if (!value.get(text)) text.clear();
        return RESULT_OK;
    }
    if (value.type() == type::TYPE_STR) {
        std::string narrow;
        value.get(narrow);
        // Cleared first, so the caller's old text cannot remain if the conversion writes nothing.
        text.clear();
        ansiToUnicode(narrow, text);
        return RESULT_OK;
    }
    return RESULT_NONE;
}

}  // namespace kiv::mvc
