/*
 * Edits a date through a date widget, with date_ as the value that counts. setValue and create
 * both push it into the widget through showDate, so either may come first. A change by the user
 * comes back through Qt's dateChanged to onDateChanged, which stores it and tells the handler.
 * loading_ keeps the two directions apart.
 */
#include "kiv.mvc/cell/dateeditorimpl.h"

#include <QDateTimeEdit>

#include "kiv.gui/input/idateedits.h"
#include "kiv.mvc/format/datevalue.h"
#include "kiv/base/datetime.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

RESULT DateEditorImpl::setValue(const std::string& name, const data::Variant& value) {
    if (name != "value") return RESULT_OK;
    QDate date;
    // A value that cannot be read leaves the earlier date and its kind untouched.
    if (!readDateValue(value, date)) return RESULT_NONE;
    date_ = date;
    julianDay_ = value.type() == type::TYPE_INT32;
    showDate();
    return RESULT_OK;
}

RESULT DateEditorImpl::getValue(const std::string&, data::Variant& value) {
    if (!date_.isValid()) return RESULT_NONE;
    if (julianDay_) {
        // For 2000-01-01 this gives 2451545.
        value = data::Variant(static_cast<int>(date_.toJulianDay()));
    } else {
        value = data::Variant(Date(date_.year(), date_.month(), date_.day()));
    }
    return RESULT_OK;
}

void DateEditorImpl::showDate() {
    auto* edit = gui::IDateEdit::cast(dateEdit_.component());
    if (edit == nullptr || !date_.isValid()) return;
    // dateChanged fires while setDate runs; without the flag, loading a value would be reported to
    // the handler as an edit.
    loading_ = true;
    // Packs the date into decimal digits as yyyymmdd: 2024-03-05 becomes 20240000 + 300 + 5 =
    // 20240305.
    edit->setDate(static_cast<unsigned long long>(date_.year()) * 10000ULL +
                  static_cast<unsigned long long>(date_.month()) * 100ULL +
                  static_cast<unsigned long long>(date_.day()));
    loading_ = false;
}

RESULT DateEditorImpl::create(IComponent* host, grid::RowHandle row, const std::string& field,
                              IComponent* style, IComponent* parentWidget) {
    ReportingEditorBase::create(host, row, field, style, parentWidget);
    // Shows a date that setValue received before there was a widget.
    if (dateEdit_.create(parentWidget, style)) showDate();
    return RESULT_OK;
}

RESULT DateEditorImpl::connectWidget() {
    auto* edit = dateEdit_.qtWidget<QDateTimeEdit>();
    if (edit == nullptr) return RESULT_OK;
    // Drops the connection of an earlier call, which would otherwise report each change twice.
    QObject::disconnect(edit, nullptr, dateEdit_.listener(), nullptr);
    QObject::connect(
        edit, &QDateTimeEdit::dateChanged, dateEdit_.listener(),
        [this](const QDate& date) { onDateChanged(date.year(), date.month(), date.day()); });
    return RESULT_OK;
}

RESULT DateEditorImpl::onDateChanged(int year, int month, int day) {
    const QDate date(year, month, day);
    if (loading_ || !date.isValid()) return RESULT_OK;
    date_ = date;
    return tellHandler("onEditorDataChanged");
}

RESULT DateEditorImpl::draw(const DrawContext* context) {
    dateEdit_.place(context);
    return RESULT_OK;
}

}  // namespace kiv::mvc
