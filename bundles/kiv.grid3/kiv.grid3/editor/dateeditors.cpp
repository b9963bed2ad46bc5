#include "kiv.grid3/editor/dateeditors.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/celleditorrules.h"
#include "kiv/base/datetime.h"
#include "kiv/data/variant.h"

namespace {

QDate toQDate(const kiv::Date& date) {
    return QDate(date.year(), date.month(), date.day());
}

// Seconds precision: the widget's milliseconds are dropped.
QDateTime toQDateTime(const kiv::DateTime& stamp) {
    return QDateTime(QDate(stamp.year(), stamp.month(), stamp.day()),
                     QTime(stamp.hour(), stamp.minute(), stamp.second(), 0));
}

kiv::Date fromQDate(const QDate& date) {
    return kiv::Date(date.year(), date.month(), date.day());
}

kiv::DateTime fromQDateTime(const QDateTime& shown) {
    const QDate date = shown.date();
    const QTime time = shown.time();
    return kiv::DateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                         time.second(), 0);
}

QDateTime toSeconds(const QDateTime& shown) {
    return QDateTime(shown.date(),
                     QTime(shown.time().hour(), shown.time().minute(), shown.time().second(), 0));
}

}  // namespace

GDateEditor::GDateEditor(int reason, G3::IController* controller, const std::wstring& field,
                         const std::string& record, const kiv::BField& cell, QWidget* parent)
    : QDateEdit(parent), IEditor(reason, controller, field, record, cell) {
    setFrame(false);
    setDate(QDate::currentDate());
    setCalendarPopup(true);
    opened_ = date();
    connect(this, &QDateEdit::dateChanged, this, &GDateEditor::onDateChanged);
    lower();
}

void GDateEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void GDateEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                        GCellStyle*) {
    G3::placeOverCell(*this, cellRect, clipRect, font, listener);
}

const kiv::BField* GDateEditor::value() {
    current_.set(kiv::data::Variant(fromQDate(date())));
    return &current_;
}

bool GDateEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (!cell.isValid()) return false;
    if (current_.isValueValid()) {
        const QSignalBlocker quiet(this);
        setDate(toQDate(current_.toDate()));
    }
    opened_ = date();
    return true;
}

bool GDateEditor::isModified() {
    if (!startValue.isValueValid()) return date() != opened_;
    return startValue.toDate() != fromQDate(date());
}

void GDateEditor::onDateChanged(const QDate& shown) {
    kiv::BField candidate(current_);
    if (candidate.set(kiv::data::Variant(fromQDate(shown))) &&
        (listener == nullptr || listener->writeField(candidate))) {
        current_ = candidate;
        current_.clone();
        return;
    }
    const QSignalBlocker quiet(this);
    setDate(current_.isValueValid() ? toQDate(current_.toDate()) : opened_);
}

void GDateEditor::keyPressEvent(QKeyEvent* event) {
    if (!G3::endsEdit(listener, *event)) QDateEdit::keyPressEvent(event);
}

void GDateEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForWindow(*this, *event));
}

GDateTimeEditor::GDateTimeEditor(int reason, G3::IController* controller, const std::wstring& field,
                                 const std::string& record, const kiv::BField& cell,
                                 QWidget* parent)
    : QDateTimeEdit(parent), IEditor(reason, controller, field, record, cell) {
    setFrame(false);
    setDateTime(toSeconds(QDateTime::currentDateTime()));
    setCalendarPopup(true);
    opened_ = dateTime();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &GDateTimeEditor::onDateTimeChanged);
    lower();
}

void GDateTimeEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void GDateTimeEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                            GCellStyle*) {
    G3::placeOverCell(*this, cellRect, clipRect, font, listener);
}

// Unchanged to the second, the stored milliseconds stay.
const kiv::BField* GDateTimeEditor::value() {
    if (!isModified()) return &current_;
    current_.set(kiv::data::Variant(fromQDateTime(dateTime())));
    return &current_;
}

bool GDateTimeEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (!cell.isValid()) return false;
    if (current_.isValueValid()) {
        const QSignalBlocker quiet(this);
        setDateTime(toQDateTime(current_.toDateTime()));
    }
    opened_ = dateTime();
    return true;
}

bool GDateTimeEditor::isModified() {
    if (!startValue.isValueValid()) return toSeconds(dateTime()) != opened_;
    return toQDateTime(startValue.toDateTime()) != toSeconds(dateTime());
}

void GDateTimeEditor::onDateTimeChanged(const QDateTime& shown) {
    kiv::BField candidate(current_);
    if (candidate.set(kiv::data::Variant(fromQDateTime(shown))) &&
        (listener == nullptr || listener->writeField(candidate))) {
        current_ = candidate;
        current_.clone();
        return;
    }
    const QSignalBlocker quiet(this);
    setDateTime(current_.isValueValid() ? toQDateTime(current_.toDateTime()) : opened_);
}

void GDateTimeEditor::keyPressEvent(QKeyEvent* event) {
    if (!G3::endsEdit(listener, *event)) QDateTimeEdit::keyPressEvent(event);
}

void GDateTimeEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForWindow(*this, *event));
}
