#pragma once
// The bundle's formatters: values to display text, configured by an attribute record.

#include <string>

#include "kiv.gui/input/iformats.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

// What every formatter answers until its class says otherwise: 3, nothing formatted.
class FormatorBase : public kit::PropertiesByName<gui::IFormator> {
public:
    RESULT setAttribute(const data::Record&) override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT format(const data::Variant&, std::wstring&) override { return RESULT_OK; }
    RESULT reserved4() override { return RESULT_OK; }
    RESULT reserved5() override { return RESULT_OK; }
    RESULT reserved6() override { return RESULT_OK; }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT reserved9() override { return RESULT_OK; }
};

// A "format" with one integer conversion; "%d" otherwise.
class IntegerFormatorImpl : public FormatorBase {
public:
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;

private:
    std::wstring format_;
};

// A Qt date pattern, "yyyy-MM-dd" when none is given.
class DateFormatorImpl : public FormatorBase {
public:
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;

private:
    std::wstring format_;
};

// "format" with one floating-point conversion, else "%g" without a precision, else as many
// significant digits as the precision plus the value's magnitude, at most the display length.
// A precision of -1 means none was given.
class DoubleFormatorImpl : public FormatorBase {
public:
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;

    int precision() const { return precision_; }

private:
    std::wstring format_;
    int precision_ = -1;
    int displayLength_ = 8;
};

class StringFormatorImpl : public FormatorBase {};

}  // namespace kiv::mvc
