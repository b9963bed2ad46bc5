#include "kiv.grid3/editor/popupeditors.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/celleditorrules.h"
#include "kiv.grid3/editor/popupeditbridge.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/platform/text.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

using kiv::gui::platform::fromWide;
using kiv::gui::platform::toWide;

// The object editor's screen leaves 60 pixels at the bottom.
constexpr int kObjectScreenCut = 60;

std::string narrowName(const std::wstring& name) {
    std::string out;
    kiv::unicodeToAnsi(name, out);
    return out;
}

}  // namespace

GPopupEditor::GPopupEditor(int reason, G3::IController* controller, const std::wstring& field,
                           const std::string& record, const kiv::BField& cell, QWidget* parent)
    : QWidget(parent), IEditor(reason, controller, field, record, cell) {}

bool GPopupEditor::readDefine() {
    G3::DBObject* binding = listener != nullptr ? listener->dbObject() : nullptr;
    if (binding == nullptr || !binding->hasData()) return false;
    define_ = &listener->editorDefine(recordId, fieldName);
    std::wstring component;
    if (!define_->getValueByName("component", component) || component.empty()) return false;
    define_->getValueByName("opened", opened_);
    return true;
}

bool GPopupEditor::openPopup(const std::string& initKey, const std::wstring& popupField,
                             const kiv::data::Record& values, bool shortScreen) {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    line_->setReadOnly(!opened_);
    QValidator* validator = G3::numericValidator(startValue.type(), line_);
    if (validator != nullptr) line_->setValidator(validator);
    bridge_ = new G3::PopupEditBridge(*line_);
    if (shortScreen) {
        bridge_->setScreenAt([](const QPoint& point) {
            QRect screen = kiv::gui::platform::availableGeometryAt(point);
            screen.setHeight(screen.height() - kObjectScreenCut);
            return screen;
        });
    }
    G3::PopupEditBridge::Request request;
    request.host = listener->component();
    request.key = recordId;
    request.initKey = &initKey;
    request.fieldName = fieldName;
    request.popupField = popupField;
    define_->getValueByName("component", request.moduleId);
    request.values = &values;
    if (!bridge_->open(request)) return false;
    connected_ = true;
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) { typed(text); });
    line_->installEventFilter(this);
    return true;
}

void GPopupEditor::typed(const QString& text) {
    bridge_->filterText(toWide(text));
}

bool GPopupEditor::isInline() {
    return bridge_ == nullptr || !bridge_->isModal();
}

void GPopupEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    if (line_ != nullptr && !line_->isReadOnly()) line_->selectAll();
    // A modal pop-up without a scene shows nothing; the edit stays open.
    if (bridge_ == nullptr || !bridge_->isModal() || !bridge_->hasScene()) return;
    QPointer<GPopupEditor> self(this);
    busy_ = true;
    const int result = bridge_->show();
    if (self.isNull()) return;
    busy_ = false;
    modalEnded(result);
}

void GPopupEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                         GCellStyle*) {
    if (bridge_ == nullptr || bridge_->isModal() || line_ == nullptr) {
        hide();
        return;
    }
    if (!G3::placeOverCell(*this, cellRect, clipRect, font, listener, 1)) {
        hide();
        return;
    }
    line_->setGeometry(0, 0, cellRect.width() - 1, cellRect.height() - 1);
    line_->setFocus();
    bridge_->show();
}

void GPopupEditor::hide() {
    setVisible(false);
    if (bridge_ != nullptr && bridge_->window() != nullptr && !bridge_->isModal()) {
        bridge_->window()->hide();
    }
}

bool GPopupEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (line_ == nullptr || !cell.isValid()) return false;
    if (!current_.isValueValid()) return true;
    std::wstring shown;
    if (!G3::displayTextOf(current_, shown)) return false;
    line_->setText(fromWide(shown));
    return true;
}

// The pop-up's window goes back to its component, which is released a turn later.
void GPopupEditor::close() {
    markClosed();
    setVisible(false);
    if (bridge_ != nullptr) bridge_->close();
    deleteLater();
}

bool GPopupEditor::onKeyEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onEnterKey();
        return true;
    }
    if (line_ != nullptr) {
        typeIntoLine(event);
        line_->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// A key the line edit declines (it is read-only) comes back to the editor as its parent and
// stops there.
void GPopupEditor::typeIntoLine(QKeyEvent* event) {
    if (typingIntoLine_) return;
    typingIntoLine_ = true;
    QCoreApplication::sendEvent(line_, event);
    typingIntoLine_ = false;
}

bool GPopupEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != line_) return false;
    if (event->type() == QEvent::FocusOut) {
        focusOutEvent(static_cast<QFocusEvent*>(event));
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            listener->onEditorCancel(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            bridge_->forwardKey(Qt::Key_Enter);
            listener->onEditorEnter(true);
            return true;
        default:
            return false;  // the bridge forwards the navigation keys
    }
}

void GPopupEditor::focusOutEvent(QFocusEvent* event) {
    if (isClosed()) return;
    if (!connected_ || (bridge_ != nullptr && bridge_->isModal())) return;
    if (G3::keepsFocusForWindow(*this, *event)) return;
    listener->onEditorCommit(false);
}

void GPopupEditor::keyPressEvent(QKeyEvent* event) {
    if (line_ != nullptr) typeIntoLine(event);
}

GFieldSelectEditor::GFieldSelectEditor(int reason, G3::IController* controller,
                                       const std::wstring& field, const std::string& record,
                                       const kiv::BField& cell, QWidget* parent)
    : GPopupEditor(reason, controller, field, record, cell, parent) {}

bool GFieldSelectEditor::open() {
    if (!readDefine()) return false;
    popupField_ = fieldName;
    std::wstring named;
    if (define_->getValueByName("popupfield", named) && !named.empty()) popupField_ = named;
    kiv::data::Record values;
    kiv::data::Variant cell;
    if (startValue.isValueValid() && startValue.get(cell)) {
        values.setValueByName(narrowName(popupField_), cell);
    }
    return openPopup(std::string(), popupField_, values, false);
}

bool GFieldSelectEditor::isModified() {
    if (line_ == nullptr) return false;
    std::wstring start;
    if (!G3::displayTextOf(startValue, start)) return true;
    return fromWide(start) != line_->text();
}

void GFieldSelectEditor::popupValueChanged() {
    kiv::data::Variant handed;
    if (bridge_->takeValue(handed) && handed.isValueValid()) showHanded(handed);
}

void GFieldSelectEditor::showHanded(const kiv::data::Variant& handed) {
    std::wstring text;
    handed.convertToString(text);
    line_->setText(fromWide(text));
}

void GFieldSelectEditor::popupRequestClose(bool accept) {
    if (!accept) {
        disconnectPopup();
    } else {
        kiv::data::Variant handed;
        if (!bridge_->takeValue(handed) || !handed.isValueValid()) return;  // the edit stays open
        current_.set(handed);
        showHanded(handed);  // what is modified is read from the line edit
    }
    // A running dialog ends first; the edit ends once it has returned.
    if (bridge_->isModal() && bridge_->endModal(accept ? 1 : 0)) {
        closing_ = accept ? Closing::Commit : Closing::Cancel;
        return;
    }
    endEdit(accept);
}

void GFieldSelectEditor::modalEnded(int) {
    const Closing closing = closing_;
    closing_ = Closing::None;
    if (closing != Closing::None) endEdit(closing == Closing::Commit);
}

void GFieldSelectEditor::endEdit(bool commit) {
    if (commit) {
        listener->onEditorCommit(true);
    } else {
        listener->onEditorCancel(true);
    }
}

GObjectEditor::GObjectEditor(int reason, G3::IController* controller, const std::wstring& field,
                             const std::string& record, const kiv::BField& cell, QWidget* parent)
    : GPopupEditor(reason, controller, field, record, cell, parent) {}

bool GObjectEditor::isCompound() const {
    return startValue.isBound() && startValue.metameta().type() == kiv::BTableMetaMetaDefine::OTHER;
}

bool GObjectEditor::open() {
    if (!readDefine()) return false;
    std::vector<std::wstring> parts;
    kiv::splitWString(fieldName, L'.', parts);
    keyField_ = parts.empty() ? fieldName : parts.front();
    kiv::BTree node;
    if (listener->dbObject()->getRecord(recordId, node) == kiv::RESULT_OK) {
        node.getValue(keyField_, keyValue_);
    }
    keyValue_.clone();
    if (keyValue_.isBound()) objectId_ = keyValue_.toString();
    kiv::data::Record values;
    values.setValueByName("", objectId_);
    kiv::data::Variant cell;
    if (isCompound()) {
        if (startValue.get(cell)) values.setValueByName(narrowName(keyField_), cell);
    } else if (startValue.isBound()) {
        values.setValueByName(narrowName(keyField_), startValue.toWString());
    }
    if (!openPopup(objectId_, keyField_, values, true)) return false;
    std::wstring shown;
    if (G3::displayTextOf(startValue, shown) || listener->formatField(startValue, &shown)) {
        const QSignalBlocker quiet(line_);
        line_->setText(fromWide(shown));
    }
    return true;
}

const kiv::BField* GObjectEditor::value() {
    if (keyValue_.toString() == objectId_) return isCompound() ? &keyValue_ : &kiv::BField::nil();
    return &keyValue_;
}

bool GObjectEditor::isModified() {
    return isCompound() ? modified_ : keyValue_.toString() != objectId_;
}

void GObjectEditor::typed(const QString& text) {
    if (!opened_) return;
    GPopupEditor::typed(text);
    keyValue_.set(kiv::data::Variant(toWide(text)));
}

void GObjectEditor::popupValueChanged() {
    kiv::data::Variant handed;
    bridge_->takeValue(handed);
    keyValue_.set(handed);
    if (!isCompound()) {
        std::wstring text;
        if (fieldName.find(L'.') == std::wstring::npos) {
            handed.convertToString(text);
            showText(text);
        } else if (referencedText(text)) {
            showText(text);
        }
    }
    modified_ = true;
}

// The path's last segment of the object the key value now names; false when the path leads to
// no field. An object missing from the referenced table shows an empty text.
bool GObjectEditor::referencedText(std::wstring& out) const {
    const kiv::BFieldDefine& target = keyValue_.source().metaDefine().findWithRef(fieldName);
    if (!target.isValid()) return false;
    const kiv::BTable& table = target.source();
    const int index = table.objectIndex(keyValue_.toString());
    const std::wstring last = fieldName.substr(fieldName.rfind(L'.') + 1);
    kiv::BField shown;
    out.clear();
    if (index >= 0 && table.getValue(index, last, shown)) out = shown.getValueString();
    return true;
}

void GObjectEditor::showText(const std::wstring& text) {
    const QSignalBlocker quiet(line_);
    line_->setText(fromWide(text));
}

void GObjectEditor::popupRequestClose(bool accept) {
    if (accept) {
        popupValueChanged();
    } else {
        disconnectPopup();
    }
    if (bridge_->isModal()) {
        bridge_->endModal(accept ? 1 : 0);
        return;
    }
    listener->onEditorCommit(true);
}

void GObjectEditor::modalEnded(int result) {
    if (result == 1) {
        listener->onEditorCommit(true);
    } else {
        listener->onEditorCancel(true);
    }
}
