#include "kiv.grid3/widget/uidbdateedits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include "kiv.grid3/data/fieldlock.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/base/datetime.h"
#include "kiv/component/action.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"

namespace kiv::grid3 {

UiDbDateFields::UiDbDateFields(QWidget* parent, bool withTime)
    : gui::SizeHinted<QDateTimeEdit>(parent), withTime_(withTime) {
    setLocale(QLocale::c());
    setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                              : QStringLiteral("yyyy-MM-dd"));
    setDateTime(QDateTime::currentDateTime());
    setCalendarPopup(true);
    connect(this, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& shown) { onChanged(shown); });
}

UiDbDateFields::~UiDbDateFields() = default;

void UiDbDateFields::setReadOnlyFlag(bool readOnly) {
    readOnly_ = readOnly;
    updateReadOnly();
}

void UiDbDateFields::setFieldName(const std::wstring& name) {
    fieldName_ = name;
    updateReadOnly();
    refreshValue();
}

void UiDbDateFields::refreshBound() {
    updateReadOnly();
    refreshValue();
}

bool UiDbDateFields::storedValue(QDateTime& out) {
    BField field;
    std::string key;
    if (!readBoundField(fieldName_, field, key) || !field.isValueValid()) return false;
    if (withTime_) {
        const DateTime stored = field.toDateTime();
        out =
            QDateTime(QDate(stored.year(), stored.month(), stored.day()),
                      QTime(stored.hour(), stored.minute(), stored.second(), stored.millisecond()));
    } else {
        const Date stored = field.toDate();
        out = QDateTime(QDate(stored.year(), stored.month(), stored.day()), QTime(0, 0));
    }
    return out.isValid();
}

bool UiDbDateFields::mustBeReadOnly() {
    if (readOnly_) return true;
    return !fieldName_.empty() && isFieldLocked(*this, *this, fieldName_);
}

void UiDbDateFields::updateReadOnly() {
    setReadOnly(mustBeReadOnly());
}

// A stored value that names no date (the empty date 101) keeps the shown one.
void UiDbDateFields::refreshValue() {
    if (fieldName_.empty()) return;
    refreshing_ = true;
    if (isBound()) updateTree();
    QDateTime stored;
    if (storedValue(stored)) {
        if (withTime_ && stored != dateTime()) {
            setDateTime(stored);
        } else if (!withTime_ && stored.date() != date()) {
            setDate(stored.date());
        }
    }
    updateReadOnly();
    refreshing_ = false;
}

void UiDbDateFields::onChanged(const QDateTime& shown) {
    if (refreshing_) return;
    if (Action* action = gui::boundAction(*this)) action->runAction();
    if (fieldName_.empty() || isViewReadOnly()) return;
    QDateTime stored;
    const bool hasStored = storedValue(stored);
    if (hasStored && (withTime_ ? stored == shown : stored.date() == shown.date())) return;
    const QDate day = shown.date();
    const QTime time = shown.time();
    const data::Variant value =
        withTime_ ? data::Variant(DateTime(day.year(), day.month(), day.day(), time.hour(),
                                           time.minute(), time.second(), time.msec()))
                  : data::Variant(Date(day.year(), day.month(), day.day()));
    pending_.write(*this, fieldName_, value);
}

bool UiDbDateFields::commitEdit() {
    return pending_.commit(*this);
}

bool UiDbDateFields::cancelEdit() {
    if (!pending_.cancel(*this)) return false;
    refreshValue();
    return true;
}

void UiDbDateFields::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            clearFocus();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit();
            focusNextWidget();
            return;
        default:
            QDateTimeEdit::keyPressEvent(event);
    }
}

// The next widget of the focus chain that is not a part of this one.
void UiDbDateFields::focusNextWidget() {
    QWidget* next = nextInFocusChain();
    while (next != nullptr && next != this &&
           (isAncestorOf(next) || (next->focusPolicy() & Qt::TabFocus) == 0 || !next->isEnabled() ||
            !next->isVisibleTo(window()))) {
        next = next->nextInFocusChain();
    }
    if (next != nullptr && next != this) next->setFocus(Qt::OtherFocusReason);
}

void UiDbDateFields::focusOutEvent(QFocusEvent* event) {
    commitEdit();
    QDateTimeEdit::focusOutEvent(event);
}

}  // namespace kiv::grid3
