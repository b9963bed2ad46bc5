/*
 * Loads a drawing into the run-time widget and gives callers typed access to its properties.
 * Setters turn a value into a kx::Variable and pass it to write; getters go through read, which
 * hands over a variable only if the widget has one to give. Property calls answer RESULT_OK even
 * when nothing was written or read, so a getter's caller should set a default beforehand. Two
 * helpers translate between variants and the drawing's smaller set of types.
 */
#include "kiv.dkmview1/drawing/pxlwidgetimpl.h"

#include "kiv.dkmview1/drawing/drawingpath.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"

namespace kiv::dkmview1 {

namespace {

using VariableType = kx::ParameterTable::Type;

// The drawing's value of a variant, or an empty variable for a kind without counterpart.
// Unsigned kinds reach the drawing with their unsigned value.
kx::Variable variableOfVariant(const data::Variant& value) {
    // All integer kinds widen to long long and float widens to double, because the drawing side is
    // given one integer and one real type.
    switch (value.type()) {
        case type::TYPE_CHAR:
            return kx::Variable(static_cast<long long>(value.toInt8()));
        case type::TYPE_BYTE:
            return kx::Variable(static_cast<long long>(value.toUInt8()));
        case type::TYPE_UINT16:
            // The inner cast keeps the value unsigned before it widens: 0xFFFF arrives as 65535,
            // where a signed 16-bit value would arrive as -1.
            return kx::Variable(
                static_cast<long long>(static_cast<unsigned short>(value.toUInt16())));
        case type::TYPE_INT16:
            return kx::Variable(static_cast<long long>(value.toInt16()));
        case type::TYPE_UINT32:
            // Same here: 0xFFFFFFFF arrives as 4294967295 and not as -1.
            return kx::Variable(
                static_cast<long long>(static_cast<unsigned int>(value.toUInt32())));
        case type::TYPE_INT32:
            return kx::Variable(static_cast<long long>(value.toInt32()));
        case type::TYPE_UINT64:
            return kx::Variable(static_cast<long long>(value.toUInt64()));
        case type::TYPE_INT64:
            return kx::Variable(value.toInt64());
        case type::TYPE_BOOL:
            return kx::Variable(value.toBool());
        case type::TYPE_DOUBLE:
            return kx::Variable(value.toDouble());
        case type::TYPE_FLOAT:
            return kx::Variable(static_cast<double>(value.toFloat()));
        case type::TYPE_STR:
            return kx::Variable(value.toString());
        case type::TYPE_WSTR:
            // Wide text is converted to a narrow string, so the drawing gets both string kinds in
            // the same form.
            return kx::Variable(toString(value.toWString()));
        case type::TYPE_DATE:
            return kx::Variable(kx::Date(value.toDate().value()));
        case type::TYPE_TIME:
            return kx::Variable(kx::Time(value.toTime().value()));
        case type::TYPE_DATETIME:
            return kx::Variable(kx::DateTime(static_cast<long long>(value.toDateTime().value())));
        default:
            return kx::Variable();
    }
}

// The variant the drawing's value becomes; false leaves it unchanged.
bool variantOfVariable(const kx::Variable& value, data::Variant& out) {
    long long number = 0;
    double real = 0;
    bool flag = false;
    std::string text;
    kx::Date date;
    kx::Time time;
    kx::DateTime moment;
    // The variable's own type decides the result, not the type once written: a variant holding the
    // byte 7 comes back as a long long 7, and wide text comes back as narrow text.
    switch (value.type()) {
        case VariableType::TypeInt:
            if (!value.get(number)) return false;
            out.set(number);
            return true;
        case VariableType::TypeReal:
            if (!value.get(real)) return false;
            out.set(real);
            return true;
        case VariableType::TypeBool:
            if (!value.get(flag)) return false;
            out.set(flag);
            return true;
        case VariableType::TypeString:
            if (!value.get(text)) return false;
            out.set(text);
            return true;
        case VariableType::TypeDate:
            if (!value.get(date)) return false;
            out.set(Date(date.value()));
            return true;
        case VariableType::TypeTime:
            if (!value.get(time)) return false;
            out.set(Time(time.value()));
            return true;
        case VariableType::TypeDateTime:
            if (!value.get(moment)) return false;
            out.set(DateTime(static_cast<int64_t>(moment.value())));
            return true;
        default:
            return false;
    }
}

}  // namespace

// A failed load answers 0 and keeps the URL of the drawing shown before.
RESULT PXLWidgetImpl::setPxlUrl(const std::wstring& url) {
    PxlWidget* ui = binder().ui();
    if (ui == nullptr || url.empty()) return RESULT_NONE;
    std::wstring path;
    std::string refusal;
    // A refused path returns before anything is touched, so the current drawing keeps running with
    // its receiver.
    if (!drawingLoadPath(url, path, refusal)) {
        kit::logText(L"PXLWidget", 1, refusal);
        return RESULT_NONE;
    }
    // The receiver comes off before the load and goes back on only after a successful one, so it
    // is not attached while drawings are being exchanged.
    withdrawReceiver();
    if (!ui->load(path, kx::Data::none())) return RESULT_NONE;
    // Set only after the load succeeded; this order is what keeps the previous URL on failure.
    ui->setUrl(url);
    attachReceiver();
    return RESULT_OK;
}

RESULT PXLWidgetImpl::pxlUrl(std::wstring& out) {
    return withUi([&](PxlWidget& ui) { out = ui.url(); });
}

RESULT PXLWidgetImpl::setAntialias(bool on) {
    antialias_ = on;
    return RESULT_OK;
}

RESULT PXLWidgetImpl::antialias(bool& out) {
    out = antialias_;
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setTransparent(bool on) {
    return withUi([&](PxlWidget& ui) { ui.setTransparent(on); });
}

RESULT PXLWidgetImpl::isTransparent(bool& out) {
    return withUi([&](PxlWidget& ui) { out = ui.isTransparent(); });
}

void PXLWidgetImpl::write(const std::string& name, const kx::Variable& value) {
    if (PxlWidget* ui = binder().ui()) ui->set(name, value);
}

// Defined here and not in the header, which works because the getters below are its only users. It
// calls take before returning, so the getters' lambdas may capture their out arguments by
// reference.
template <class Take>
void PXLWidgetImpl::read(const std::string& name, Take take) {
    PxlWidget* ui = binder().ui();
    kx::Variable value;
    if (ui != nullptr && ui->get(name, value)) take(value);
}

RESULT PXLWidgetImpl::setVariant(const std::string& name, const data::Variant& value) {
    const kx::Variable variable = variableOfVariant(value);
    // TypeNone marks a variant kind the drawing has no counterpart for; the property then keeps
    // its value and the call still answers RESULT_OK.
    if (variable.type() != VariableType::TypeNone) write(name, variable);
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getVariant(const std::string& name, data::Variant& out) {
    // The helper's false is dropped on purpose of the contract: out simply stays as the caller
    // passed it.
    read(name, [&](const kx::Variable& value) { variantOfVariable(value, out); });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setInt(const std::string& name, int value) {
    // Widened to the integer type that the variant path also uses, so both ways of writing give
    // the drawing the same kind of value.
    write(name, kx::Variable(static_cast<long long>(value)));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getInt(const std::string& name, int& out) {
    read(name, [&](const kx::Variable& value) {
        long long number = 0;
        // Keeps the low 32 bits: 4294967295 is read as -1 and 4294967297 as 1. Use getVariant when
        // the full 64-bit number matters.
        if (value.get(number)) out = static_cast<int>(static_cast<unsigned long long>(number));
    });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setDouble(const std::string& name, double value) {
    write(name, kx::Variable(value));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getDouble(const std::string& name, double& out) {
    read(name, [&](const kx::Variable& value) { value.get(out); });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setBool(const std::string& name, bool value) {
    write(name, kx::Variable(value));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getBool(const std::string& name, bool& out) {
    read(name, [&](const kx::Variable& value) { value.get(out); });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setString(const std::string& name, const std::string& value) {
    write(name, kx::Variable(value));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getString(const std::string& name, std::string& out) {
    read(name, [&](const kx::Variable& value) { value.get(out); });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setDate(const std::string& name, Date value) {
    // Dates, times and date-times cross between the two libraries through their raw value(), with
    // no conversion of units, so both sides must count alike.
    write(name, kx::Variable(kx::Date(value.value())));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getDate(const std::string& name, Date& out) {
    read(name, [&](const kx::Variable& value) {
        kx::Date date;
        // Goes through a local so that out changes only when the variable really yields a date;
        // getTime and getDateTime do the same.
        if (value.get(date)) out = Date(date.value());
    });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setTime(const std::string& name, Time value) {
    write(name, kx::Variable(kx::Time(value.value())));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getTime(const std::string& name, Time& out) {
    read(name, [&](const kx::Variable& value) {
        kx::Time time;
        if (value.get(time)) out = Time(time.value());
    });
    return RESULT_OK;
}

RESULT PXLWidgetImpl::setDateTime(const std::string& name, DateTime value) {
    // The cast only matches the integer type of the kx constructor; getDateTime casts back to
    // int64_t.
    write(name, kx::Variable(kx::DateTime(static_cast<long long>(value.value()))));
    return RESULT_OK;
}

RESULT PXLWidgetImpl::getDateTime(const std::string& name, DateTime& out) {
    read(name, [&](const kx::Variable& value) {
        kx::DateTime moment;
        if (value.get(moment)) out = DateTime(static_cast<int64_t>(moment.value()));
    });
    return RESULT_OK;
}

}  // namespace kiv::dkmview1
