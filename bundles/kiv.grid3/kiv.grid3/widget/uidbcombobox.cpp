#include "kiv.grid3/widget/uidbcombobox.h"

#include <QDoubleValidator>
#include <QFocusEvent>
#include <QIntValidator>

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/input/uicombobox.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::grid3 {

UiDbComboBox::UiDbComboBox(QWidget* parent) : gui::SizeHinted<QComboBox>(parent) {}

UiDbComboBox::~UiDbComboBox() = default;

void UiDbComboBox::connectOwnSignals() {
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(onCurrentIndexChanged(int)));
    connect(this, SIGNAL(editTextChanged(const QString&)), this,
            SLOT(onEditTextChanged(const QString&)));
}

void UiDbComboBox::setReadOnlyFlag(bool readOnly) {
    readOnly_ = readOnly;
    refreshing_ = true;
    refreshItems();
    refreshing_ = false;
}

void UiDbComboBox::setFieldName(const std::wstring& name) {
    fieldName_ = name;
    refreshValue();
}

void UiDbComboBox::setKeyboard(int kind) {
    keyboard_ = kind;
    publishKeyboard();
}

void UiDbComboBox::publishKeyboard() {
    if (lineEdit() != nullptr) setProperty("flag", gui::keyboardFlag(keyboard_));
}

void UiDbComboBox::setMark(unsigned char mark, bool on) {
    marks_ = on ? (marks_ | mark) : (marks_ & ~mark);
    if (auto* edit = qobject_cast<gui::UiComboBoxLineEdit*>(lineEdit())) edit->marks = marks_;
}

void UiDbComboBox::setEditMode(bool editable) {
    setEditable(editable);
    if (!editable) {
        setProperty("flag", QVariant());
        return;
    }
    auto* edit = new gui::UiComboBoxLineEdit(this);
    edit->marks = marks_;
    setLineEdit(edit);
    publishKeyboard();
}

void UiDbComboBox::refreshValue() {
    refreshing_ = true;
    refreshItems();
    showValue();
    refreshing_ = false;
}

const BTableMetaMetaDefine::Set* UiDbComboBox::valueSet() const {
    if (cached_ == nullptr) return nullptr;
    const BTableMetaMetaDefine& type = cached_->metameta();
    if (type.type() != BTableMetaMetaDefine::VALUE_SET) return nullptr;
    return &type.getSet();
}

// Validators are children of the combo box.
void UiDbComboBox::refreshItems() {
    if (isBound()) updateTree();
    if (readOnly_) {
        setEnabled(false);
        return;
    }
    if (isBound() && !fieldName_.empty()) {
        BField field;
        std::string key;
        if (!readBoundField(fieldName_, field, key)) {
            cached_ = nullptr;
            clear();
            itemIndex_.clear();
            setEditMode(false);
            setEnabled(false);
            return;
        }
        if (&field.realDefine() != cached_) {
            cached_ = &field.realDefine();
            clear();
            itemIndex_.clear();
            const BTableMetaMetaDefine::Set* set = valueSet();
            if (set != nullptr && set->type() != BTableMetaMetaDefine::Set::MULTI_CHOICE) {
                const bool closed = set->type() == BTableMetaMetaDefine::Set::ONE_OF;
                for (int i = 0; i < set->count(); ++i) {
                    std::wstring label;
                    std::wstring value;
                    if (!set->at(i, label, value)) continue;
                    const std::wstring& text = closed ? label : value;
                    itemIndex_.emplace(text, count());
                    addItem(gui::platform::fromWide(text));
                }
                itemIndex_[std::wstring()] = count();
                addItem(QString());
                const int kind = set->valueType();
                if (kind >= 0 && kind <= 7) setValidator(new QIntValidator(this));
                if (kind == 9 || kind == 10) setValidator(new QDoubleValidator(this));
                if (set->type() == BTableMetaMetaDefine::Set::OPEN) setEditMode(true);
            }
        }
    }
    setEnabled(true);
}

void UiDbComboBox::showValue() {
    if (!isBound()) {
        setEnabled(false);
        return;
    }
    BField field;
    std::string key;
    if (!readBoundField(fieldName_, field, key)) return;
    const BTableMetaMetaDefine::Set* set = valueSet();
    const bool closed = set != nullptr && set->type() == BTableMetaMetaDefine::Set::ONE_OF;
    std::wstring text;
    if (field.isValueValid() && field.metameta().toString(field, text)) {
        if (closed) {
            const auto found = itemIndex_.find(text);
            setCurrentIndex(found != itemIndex_.end() ? found->second : count() - 1);
        } else if (lineEdit() != nullptr) {
            lineEdit()->setText(gui::platform::fromWide(text));
        }
    } else {
        setCurrentIndex(count() - 1);
    }
    const Action* action = gui::boundAction(*this);
    setEnabled(!readOnly_ && (action == nullptr || action->enabled()));
}

void UiDbComboBox::commitValue(bool fromIndex) {
    if (refreshing_ || !isBound() || isViewReadOnly()) return;
    BField field;
    std::string key;
    if (!readBoundField(fieldName_, field, key)) return;
    std::wstring text = gui::platform::toWide(currentText());
    if (text.empty()) {
        // The view may refuse an empty value; nothing is written then.
        boundView()->commitEdit(key, fieldName_, data::Record());
        return;
    }
    const BTableMetaMetaDefine::Set* set = valueSet();
    if (set != nullptr && set->type() == BTableMetaMetaDefine::Set::ONE_OF) text = set->at(text);
    const data::Variant value(text);
    if (fromIndex) {
        writeBoundField(key, fieldName_, field, value, true);
    } else {
        pending_.write(*this, fieldName_, value);
    }
}

bool UiDbComboBox::commitEdit() {
    return pending_.commit(*this);
}

bool UiDbComboBox::cancelEdit() {
    if (!pending_.cancel(*this)) return false;
    refreshValue();
    return true;
}

void UiDbComboBox::focusOutEvent(QFocusEvent* event) {
    commitEdit();
    QComboBox::focusOutEvent(event);
}

void UiDbComboBox::onCurrentIndexChanged(int index) {
    if (binder() == nullptr) return;
    if (Action* action = gui::boundAction(*this)) action->runAction();
    gui::sendSignal(gui::boundComponent(*this), gui::kComboIndexChangedSignal, index);
    commitValue(true);
}

void UiDbComboBox::onEditTextChanged(const QString& text) {
    if (binder() == nullptr) return;
    if (Action* action = gui::boundAction(*this)) action->runAction();
    std::wstring typed = gui::platform::toWide(text);
    gui::sendSignal(gui::boundComponent(*this), gui::kComboTextChangedSignal, typed);
    commitValue(false);
}

}  // namespace kiv::grid3
