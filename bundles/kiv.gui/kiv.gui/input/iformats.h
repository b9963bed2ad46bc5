#pragma once
// Formatters and validators of input values: interfaces the GUI bundle declares and other
// bundles implement (the view grid's cells use them). Their operation order is an ABI:
// operations are appended, never reordered; the reserved ones have no behaviour yet.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

namespace kiv::gui {

class IFormator : public BasicComponent {
public:
    KIV_INTERFACE(IFormator, "kiv.gui.IFormator")

    virtual RESULT setAttribute(const data::Record& attributes) = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT format(const data::Variant& value, std::wstring& text) = 0;
    virtual RESULT reserved4() = 0;
    virtual RESULT reserved5() = 0;
    virtual RESULT reserved6() = 0;
    virtual RESULT reserved7() = 0;
    virtual RESULT reserved8() = 0;
    virtual RESULT reserved9() = 0;
};

class IValidator : public BasicComponent {
public:
    KIV_INTERFACE(IValidator, "kiv.gui.IValidator")

    virtual RESULT setAttribute(const data::Record& attributes) = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT reserved3() = 0;
    virtual RESULT format(const data::Variant& value, std::wstring& text) = 0;
    virtual RESULT toInt(const data::Variant& text, int& value) = 0;
    virtual RESULT toUInt(const data::Variant& text, unsigned int& value) = 0;
    virtual RESULT reserved7() = 0;
    virtual RESULT reserved8() = 0;
    virtual RESULT toDouble(const data::Variant& text, double& value) = 0;
    virtual RESULT reserved10() = 0;
};

}  // namespace kiv::gui
