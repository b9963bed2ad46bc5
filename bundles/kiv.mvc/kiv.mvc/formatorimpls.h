#pragma once
// The bundle's formatters and validators as built so far: their members; each validator makes
// its Qt validator at creation and keeps it in its holder.

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegExpValidator>
#include <string>

#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/qtobjectholder.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class IntegerFormatorImpl : public kit::PropertiesByName<gui::IFormator> {
private:
    std::wstring format_;
};

class DateFormatorImpl : public kit::PropertiesByName<gui::IFormator> {
private:
    std::wstring format_;
};

// A precision of -1 means none was given.
class DoubleFormatorImpl : public kit::PropertiesByName<gui::IFormator> {
public:
    int precision() const { return precision_; }

private:
    std::wstring format_;
    int precision_ = -1;
};

class StringFormatorImpl : public kit::PropertiesByName<gui::IFormator> {};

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
