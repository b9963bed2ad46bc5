#pragma once
// The bundle's formatters and validators as built so far: their members; each validator makes
// its Qt validator at creation and keeps it in its holder.

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegExpValidator>
#include <string>

#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/format/qtobjectholder.h"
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

class IntegerFormatorImpl : public FormatorBase {
private:
    std::wstring format_;
};

class DateFormatorImpl : public FormatorBase {
private:
    std::wstring format_;
};

// A precision of -1 means none was given.
class DoubleFormatorImpl : public FormatorBase {
public:
    int precision() const { return precision_; }

private:
    std::wstring format_;
    int precision_ = -1;
};

class StringFormatorImpl : public FormatorBase {};

// A validator whose Qt validator of type T is made at creation. Its holder lets the object go
// before the runtime data is released.
template <class T>
class QtValidatorImpl : public kit::PropertiesByName<gui::IValidator> {
public:
    QtValidatorImpl() { holder_.setObject(new T(nullptr)); }
    ~QtValidatorImpl() override {
        holder_.reset();
        runtimeData().release();
    }
    TObject<T>& holder() { return holder_; }

    RESULT setAttribute(const data::Record&) override {
        return holder_.object() != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT format(const data::Variant&, std::wstring&) override { return RESULT_OK; }
    RESULT toInt(const data::Variant&, int&) override { return RESULT_OK; }
    RESULT toUInt(const data::Variant&, unsigned int&) override { return RESULT_OK; }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT toDouble(const data::Variant&, double&) override { return RESULT_OK; }
    RESULT reserved10() override { return RESULT_OK; }

private:
    TObject<T> holder_;
};

class DoubleValidatorImpl : public QtValidatorImpl<QDoubleValidator> {
private:
    std::wstring text_;
};

class IntegerValidatorImpl : public QtValidatorImpl<QIntValidator> {
private:
    std::wstring text_;
};

class StringValidatorImpl : public QtValidatorImpl<QRegExpValidator> {};

}  // namespace kiv::mvc
