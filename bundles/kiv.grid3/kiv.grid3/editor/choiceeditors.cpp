#include "kiv.grid3/editor/choiceeditors.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/celleditorrules.h"
#include "kiv.gui/platform/text.h"
#include "kiv/data/variant.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

using kiv::gui::platform::fromWide;
using kiv::gui::platform::toWide;
using MetaType = kiv::BTableMetaMetaDefine;

constexpr int kNarrowListWidth = 100;

bool isNumericStorage(int type) {
    return (type >= 0 && type <= 7) || type == 9 || type == 10;
}

// A list view narrower than 100 pixels is widened by 100.
void widenList(QComboBox& box) {
    QAbstractItemView* list = box.view();
    if (list != nullptr && list->width() < kNarrowListWidth) {
        list->setGeometry(0, 0, list->width() + kNarrowListWidth, list->height());
    }
}

// A zero value of the start value's type, marked as holding no value.
void clearField(kiv::BField& field, const kiv::BField& start) {
    field.set(kiv::data::Variant(start.type(), true));
    field.setEditStatus(0);
}

// The chosen text as the value; empty clears it; the nil field when the field rejects it.
const kiv::BField* choiceValue(kiv::BField& current, const std::wstring& text,
                               const kiv::BField& start) {
    if (text.empty()) {
        clearField(current, start);
        return &current;
    }
    if (!current.set(kiv::data::Variant(text))) return &kiv::BField::nil();
    return &current;
}

// Loads the cell: false for an invalid one; without a value the last item is selected;
// otherwise `show` puts the display text on screen (false when none can be made).
template <class Show>
bool loadChoice(QComboBox& box, kiv::BField& current, const kiv::BField& cell, Show show) {
    current = cell;
    current.clone();
    if (!cell.isValid()) return false;
    const QSignalBlocker quiet(&box);
    if (!current.isValueValid()) {
        box.setCurrentIndex(box.count() - 1);
        return true;
    }
    std::wstring shown;
    if (!G3::displayTextOf(current, shown)) return false;
    return show(shown);
}

// A chosen text the field and the controller accept becomes the value, else the value is shown
// again; an empty text clears it.
template <class ShowAgain>
void takeChoice(kiv::BField& current, const std::wstring& text, const kiv::BField& start,
                G3::IController* listener, ShowAgain showAgain) {
    if (text.empty()) {
        if (current.isValueValid()) clearField(current, start);
        return;
    }
    kiv::BField candidate(current);
    if (candidate.set(kiv::data::Variant(text)) &&
        (listener == nullptr || listener->writeField(candidate))) {
        current = candidate;
        current.clone();
    } else {
        showAgain();
    }
}

}  // namespace

GComboBoxEditor::GComboBoxEditor(int reason, G3::IController* controller, const std::wstring& field,
                                 const std::string& record, const kiv::BField& cell,
                                 QWidget* parent)
    : QComboBox(parent), IEditor(reason, controller, field, record, cell), type_(&cell.metameta()) {
    const MetaType::Set& set = type_->getSet();
    if (set.type() == MetaType::Set::MULTI_CHOICE) return;
    for (int i = 0; i < set.count(); ++i) {
        std::wstring label;
        std::wstring setValue;
        if (!set.at(i, label, setValue)) continue;
        const std::wstring& text = isOpenSet() ? setValue : label;
        indexMap_[text] = count();
        addItem(fromWide(text));
    }
    indexMap_[std::wstring()] = count();
    const bool numeric = isNumericStorage(set.valueType());
    if (isOpenSet()) {
        setEditable(true);
        lineEdit()->setFrame(false);
        QValidator* validator = G3::numericValidator(set.valueType(), this);
        if (validator != nullptr) lineEdit()->setValidator(validator);
        G3::markForKeyboard(*this, controller, numeric);
    }
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { onTextChanged(currentText()); });
    connect(this, &QComboBox::editTextChanged, this, &GComboBoxEditor::onTextChanged);
    lower();
}

bool GComboBoxEditor::isOpenSet() const {
    return type_->getSet().type() == MetaType::Set::OPEN;
}

int GComboBoxEditor::positionOf(const std::wstring& text) const {
    auto found = indexMap_.find(text);
    return found != indexMap_.end() ? found->second : -1;
}

std::wstring GComboBoxEditor::chosenText() const {
    const std::wstring text = toWide(currentText());
    if (text.empty() || isOpenSet()) return text;
    return type_->getSet().at(text);
}

bool GComboBoxEditor::showText(const std::wstring& shown) {
    if (isOpenSet()) {
        if (lineEdit() != nullptr) lineEdit()->setText(fromWide(shown));
        return true;
    }
    const int position = positionOf(shown);
    if (position < 0) return false;
    setCurrentIndex(position);
    return true;
}

void GComboBoxEditor::showCurrent() {
    std::wstring shown;
    if (!G3::displayTextOf(current_, shown)) return;
    const QSignalBlocker quiet(this);
    showText(shown);
}

void GComboBoxEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    if (isOpenSet() && lineEdit() != nullptr) lineEdit()->selectAll();
}

void GComboBoxEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                            GCellStyle*) {
    if (!G3::placeOverCell(*this, cellRect, clipRect, font, listener)) return;
    if (isOpenSet() && lineEdit() != nullptr) lineEdit()->setFont(this->font());
    if (firstPlacement_) {
        firstPlacement_ = false;
        if ((listener != nullptr && listener->isClickEdit()) || startReason != 1) showPopup();
    }
    setFocus();
    widenList(*this);
}

const kiv::BField* GComboBoxEditor::value() {
    return choiceValue(current_, chosenText(), startValue);
}

bool GComboBoxEditor::setValue(const kiv::BField& cell) {
    return loadChoice(*this, current_, cell,
                      [this](const std::wstring& shown) { return showText(shown); });
}

bool GComboBoxEditor::isModified() {
    std::wstring start;
    if (!G3::displayTextOf(startValue, start)) return true;
    return fromWide(start) != currentText();
}

void GComboBoxEditor::onTextChanged(const QString&) {
    takeChoice(current_, chosenText(), startValue, listener, [this] { showCurrent(); });
    if (!isOpenSet()) commit();
}

void GComboBoxEditor::keyPressEvent(QKeyEvent* event) {
    if (!G3::endsEdit(listener, *event)) QComboBox::keyPressEvent(event);
}

void GComboBoxEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForPopup(*this, *event));
}

GCustomComboxEditor::GCustomComboxEditor(int reason, G3::IController* controller,
                                         const std::wstring& field, const std::string& record,
                                         const kiv::BField& cell, QWidget* parent)
    : QComboBox(parent), IEditor(reason, controller, field, record, cell) {
    std::wstring definition = cell.realDefine().name();
    if (controller != nullptr &&
        controller->initCustomCombox(&recordId, &definition, &entries_, &textEntry_)) {
        for (const std::wstring& entry : entries_) addItem(fromWide(entry));
        connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this] { onTextChanged(currentText()); });
    }
    if (textEntry_) {
        setEditable(true);
        lineEdit()->setFrame(false);
    }
    connect(this, &QComboBox::editTextChanged, this, &GCustomComboxEditor::onTextChanged);
    const int storage = cell.realDefine().valueType();
    QValidator* validator = G3::numericValidator(storage, this);
    if (validator != nullptr) setValidator(validator);
    if (lineEdit() != nullptr) G3::markForKeyboard(*this, controller, validator != nullptr);
    lower();
}

int GCustomComboxEditor::positionOf(const std::wstring& text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == text) return static_cast<int>(i);
    }
    return -1;
}

void GCustomComboxEditor::showText(const std::wstring& shown) {
    if (lineEdit() != nullptr) {
        lineEdit()->setText(fromWide(shown));
    } else {
        setCurrentIndex(positionOf(shown));
    }
}

void GCustomComboxEditor::showCurrent() {
    std::wstring shown;
    if (!G3::displayTextOf(current_, shown)) return;
    const QSignalBlocker quiet(this);
    showText(shown);
}

void GCustomComboxEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    if (lineEdit() != nullptr) lineEdit()->selectAll();
}

void GCustomComboxEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                                GCellStyle*) {
    if (!G3::placeOverCell(*this, cellRect, clipRect, font, listener)) return;
    if (lineEdit() != nullptr) lineEdit()->setFont(this->font());
    if (firstPlacement_) {
        firstPlacement_ = false;
        showPopup();
    }
    setFocus();
    widenList(*this);
}

const kiv::BField* GCustomComboxEditor::value() {
    return choiceValue(current_, toWide(currentText()), startValue);
}

bool GCustomComboxEditor::setValue(const kiv::BField& cell) {
    return loadChoice(*this, current_, cell, [this](const std::wstring& shown) {
        showText(shown);
        return true;
    });
}

bool GCustomComboxEditor::isModified() {
    std::wstring start;
    if (!G3::displayTextOf(startValue, start)) return true;
    return fromWide(start) != currentText();
}

void GCustomComboxEditor::onTextChanged(const QString&) {
    takeChoice(current_, toWide(currentText()), startValue, listener, [this] { showCurrent(); });
    if (lineEdit() == nullptr) commit();
}

void GCustomComboxEditor::keyPressEvent(QKeyEvent* event) {
    if (!G3::endsEdit(listener, *event)) QComboBox::keyPressEvent(event);
}

void GCustomComboxEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForPopup(*this, *event));
}

GCheckBoxEditor::GCheckBoxEditor(int reason, G3::IController* controller, const std::wstring& field,
                                 const std::string& record, const kiv::BField& cell,
                                 QWidget* parent)
    : QWidget(parent), IEditor(reason, controller, field, record, cell) {
    setProperty("noinput", true);
    setFocusPolicy(Qt::StrongFocus);
    lower();
}

void GCheckBoxEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont&,
                            GCellStyle* style) {
    style_ = style;
    if (!G3::showsArea(clipRect)) {
        setVisible(false);
        return;
    }
    setGeometry(cellRect);
    if (!G3::showsArea(clipRect.intersected(cellRect))) {
        setVisible(false);
        return;
    }
    setVisible(true);
    setFocus();
}

bool GCheckBoxEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (startReason == 1) toggle();
    return true;
}

bool GCheckBoxEditor::isModified() {
    std::wstring start;
    if (!G3::displayTextOf(startValue, start)) return true;
    std::wstring now;
    if (!G3::displayTextOf(current_, now)) return false;
    return start != now;
}

void GCheckBoxEditor::close() {
    markClosed();
    style_ = nullptr;
    deleteLater();
}

void GCheckBoxEditor::toggle() {
    std::wstring text;
    if (current_.isBound() && current_.metameta().type() == MetaType::VALUE_SET) {
        if (current_.isValueValid()) text = std::to_wstring(current_.toInt32());
    } else {
        G3::displayTextOf(current_, text);
    }
    const bool set = text == L"是" || text == L"1";
    current_.set(kiv::data::Variant(std::wstring(set ? L"0" : L"1")));
    update();
    commit();
}

void GCheckBoxEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    if (!G3::endsEdit(listener, *event)) QWidget::keyPressEvent(event);
}

void GCheckBoxEditor::mousePressEvent(QMouseEvent* event) {
    toggle();
    event->accept();
}

void GCheckBoxEditor::focusOutEvent(QFocusEvent*) {
    endOnFocusLoss(false);
}
