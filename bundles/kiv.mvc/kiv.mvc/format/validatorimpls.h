#pragma once
// The bundle's validators: each makes its Qt validator at creation, keeps it in its holder and
// hands it out as its owner, so that a line edit installs it.

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegExpValidator>
#include <cstdint>
#include <string>

#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/format/qtobjectholder.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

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
    T* validator() const { return holder_.object(); }

    std::uint64_t owner() const override {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(holder_.object()));
    }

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

// "min", "max", "range" (int32 or double) and "precise" (the decimals); ready while its Qt
// validator lives.
class DoubleValidatorImpl : public QtValidatorImpl<QDoubleValidator> {
public:
    bool isReady() override { return validator() != nullptr; }
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;
    RESULT toDouble(const data::Variant& text, double& value) override;

private:
    int precision_ = -1;
    std::wstring displayFormat_;
};

// "min", "max" and "range" as int32 values.
class IntegerValidatorImpl : public QtValidatorImpl<QIntValidator> {
public:
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;
    RESULT toInt(const data::Variant& text, int& value) override;
    RESULT toUInt(const data::Variant& text, unsigned int& value) override;

private:
    std::wstring displayFormat_;
};

// A "pattern" regular expression; texts pass through, numbers are not its business.
class StringValidatorImpl : public QtValidatorImpl<QRegExpValidator> {
public:
    RESULT setAttribute(const data::Record& attributes) override;
    RESULT format(const data::Variant& value, std::wstring& text) override;
    RESULT toInt(const data::Variant&, int&) override { return RESULT_NONE; }
    RESULT toDouble(const data::Variant&, double&) override { return RESULT_NONE; }
};

}  // namespace kiv::mvc
