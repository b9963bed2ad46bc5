#include "kiv.grid3/widget/uidbdateedits.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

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
    // The minimum (the first of year 100) stands for no date and shows blank.
    setSpecialValueText(QStringLiteral(" "));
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
    noObject_.update(*this, *this, fieldName_);
}

bool UiDbDateFields::showsNoDate() const {
    return dateTime() == minimumDateTime();
}

void UiDbDateFields::showNoDate() {
    if (!showsNoDate()) setDateTime(minimumDateTime());
}

// A bound field without a value, or with one that names no date (the empty date 101), shows an
// empty input; unbound, the shown date stays.
void UiDbDateFields::refreshValue() {
    if (fieldName_.empty()) return;
    refreshing_ = true;
    if (isBound()) updateTree();
    QDateTime stored;
    if (storedValue(stored)) {
        if (withTime_ && stored != dateTime()) {
            setDateTime(stored);
        } else if (!withTime_ && (stored.date() != date() || showsNoDate())) {
            setDate(stored.date());
        }
    } else if (isBound()) {
        showNoDate();
    }
    updateReadOnly();
    refreshing_ = false;
}

void UiDbDateFields::onChanged(const QDateTime& shown) {
    if (refreshing_) return;
    if (Action* action = gui::boundAction(*this)) action->runAction();
    if (fieldName_.empty() || isViewReadOnly()) return;
    data::Variant value;  // none for an empty input
    if (!showsNoDate()) {
        QDateTime stored;
        if (storedValue(stored) && (withTime_ ? stored == shown : stored.date() == shown.date())) {
            return;
        }
        const QDate day = shown.date();
        const QTime time = shown.time();
        value = withTime_ ? data::Variant(DateTime(day.year(), day.month(), day.day(), time.hour(),
                                                   time.minute(), time.second(), time.msec()))
                          : data::Variant(Date(day.year(), day.month(), day.day()));
    }
    // A refused value gives way to the stored one.
    if (pending_.write(*this, fieldName_, value) == G3::PendingEdit::Write::Refused) {
        refreshValue();
    }
}

// A text without a digit left is no date: the input becomes empty.
QValidator::State UiDbDateFields::validate(QString& input, int& pos) const {
    if (!fieldName_.empty() &&
        std::none_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); })) {
        input = specialValueText();
        pos = 0;
        return QValidator::Acceptable;
    }
    return QDateTimeEdit::validate(input, pos);
}

void UiDbDateFields::startAtToday() {
    setDateTime(withTime_ ? QDateTime::currentDateTime()
                          : QDateTime(QDate::currentDate(), QTime(0, 0)));
}

QAbstractSpinBox::StepEnabled UiDbDateFields::stepEnabled() const {
    if (showsNoDate() && !isReadOnly()) return StepUpEnabled | StepDownEnabled;
    return QDateTimeEdit::stepEnabled();
}

void UiDbDateFields::stepBy(int steps) {
    if (showsNoDate()) return startAtToday();
    QDateTimeEdit::stepBy(steps);
}

// The calendar names months and days in Qt's default locale, not in the input's C locale. Over
// an empty input it opens at today, selected quietly: closing it leaves the input empty.
void UiDbDateFields::mousePressEvent(QMouseEvent* event) {
    const bool empty = showsNoDate();
    QCalendarWidget* calendar = calendarWidget();
    if (calendar != nullptr && calendar->locale() != QLocale()) calendar->setLocale(QLocale());
    QDateTimeEdit::mousePressEvent(event);
    if (empty && calendar != nullptr && calendar->isVisible()) {
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(QDate::currentDate());
    }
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
            if (typedSeparatorIsThere(event->text())) return;
            // A digit typed into an empty input goes into the year of today's date.
            if (showsNoDate() && !isReadOnly() && !event->text().isEmpty() &&
                event->text().front().isDigit()) {
                startAtToday();
                setCurrentSectionIndex(0);
                setSelectedSection(currentSection());
            }
            QDateTimeEdit::keyPressEvent(event);
    }
}

// Qt moves on to the next section once one is full: the separator typed after it would skip
// that section too. The separator just before the cursor (or the selected section) is taken
// as already typed.
bool UiDbDateFields::typedSeparatorIsThere(const QString& typed) const {
    if (typed.size() != 1 || typed.front().isLetterOrNumber() || showsNoDate()) {
        return false;
    }
    const QLineEdit* edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    return at > 0 && at <= edit->text().size() && edit->text().at(at - 1) == typed.front();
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
