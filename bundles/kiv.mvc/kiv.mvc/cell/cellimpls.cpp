/*
 * Runs an inline text filter over a cell. create makes the line edit under the grid's widget, and
 * connectWidget then ties its text signal and an event filter to the ObjectFilterImpl, so create
 * has to come first. Typed text travels from textChanged through onDataChanged to the selector's
 * setFilterValue; setValue raises suppressChange_ so that the change it causes stops on the way.
 * Keys and focus travel through the watcher to the edit callbacks, which share report to reach the
 * event handler or the object editor.
 */
#include "kiv.mvc/cell/cellimpls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "kiv.gui/input/iformats.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.mvc/support/debuglog.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

namespace {

constexpr const char* kFilterEditorSlot = "_objectEditor";
constexpr const char* kFilterSelectorSlot = "_objectSelector";

// Hears a line edit's keys and focus for the filter that owns it.
class LineEditWatcher : public QObject {
public:
    explicit LineEditWatcher(ObjectFilterImpl* filter) : filter_(filter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Escape) filter_->onCancelEdit();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) filter_->onNextEdit();
                break;
            }
            case QEvent::FocusIn:
                filter_->onHasFocus();
                break;
            case QEvent::FocusOut: {
                // Focus taken by the popup or another window keeps the edit going.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // Tab or a click on another widget passes this test and ends the edit.
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                    filter_->onEndEdit();
                }
                break;
            }
            default:
                break;
        }
        // The base answers false, so the line edit still handles the key or focus event itself.
        // Answering true here would keep typed characters out of it.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned: the filter holds this watcher in watcher_, so the pointer stays good for the
    // watcher's life. watcher_ is declared after lineEdit_ and is therefore destroyed first; Qt
    // drops a destroyed event filter by itself.
    ObjectFilterImpl* filter_;
};

}  // namespace

// The width cut of 0 lets the line edit cover the whole cell width, where CellWidget would leave 2
// pixels free by default.
ObjectFilterImpl::ObjectFilterImpl()
    : editor_(kFilterEditorSlot, this),
      selector_(kFilterSelectorSlot, this),
      lineEdit_("kiv.gui.LineEdit", 0) {
    plugs_.slot(editor_, IObjectEditor::kInterfaceId).emptiedByName().featureSlot(selector_);
}

// Its own slots empty before the editors' handler slot and the runtime data go.
ObjectFilterImpl::~ObjectFilterImpl() {
    plugs_.unplugAll();
}

// The base is asked only when the plug table does not answer for the slot.
bool ObjectFilterImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(slot, out) || EditorBase::getPlugs(slot, out);
}

bool ObjectFilterImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    // A plug for one of the two own names never reaches the base, even when the table turns it
    // down.
    if (slot != kFilterEditorSlot && slot != kFilterSelectorSlot) {
        return EditorBase::installPlugToSlot(slot, plug);
    }
    return plugs_.install(slot, plug);
}

// Unlike the install, this makes no test of the name: the base and the table both get the call.
void ObjectFilterImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    EditorBase::uninstallPlugFromSlot(slot, plug);
    plugs_.uninstall(slot, plug);
}

RESULT ObjectFilterImpl::setAttributeType(int type) {
    attributeType_ = type;
    return RESULT_OK;
}

RESULT ObjectFilterImpl::setText(const std::wstring& text) {
    auto* edit = gui::ILineEdit::cast(lineEdit_.component());
    return edit != nullptr ? edit->setText(text) : RESULT_NONE;
}

RESULT ObjectFilterImpl::getText(std::wstring& text) {
    auto* edit = gui::ILineEdit::cast(lineEdit_.component());
    return edit != nullptr ? edit->text(text) : RESULT_NONE;
}

RESULT ObjectFilterImpl::selectAll() {
    auto* edit = gui::ILineEdit::cast(lineEdit_.component());
    return edit != nullptr ? edit->selectAll() : RESULT_NONE;
}

RESULT ObjectFilterImpl::create(IComponent* host, grid::RowHandle row, const std::string& field,
                                IComponent* style, IComponent* parentWidget) {
    host_ = host;
    setLocation(row, field);
    return lineEdit_.create(parentWidget, style) ? RESULT_OK : RESULT_NONE;
}

// Programmatic texts change the line edit too: only the user's edits filter.
RESULT ObjectFilterImpl::connectWidget() {
    auto* edit = lineEdit_.qtWidget<QLineEdit>();
    if (edit == nullptr) return RESULT_OK;
    // Naming the listener as receiver limits this to the connections made below. Without it a
    // second call would run onDataChanged twice for each change.
    QObject::disconnect(edit, nullptr, lineEdit_.listener(), nullptr);
    QObject::connect(edit, &QLineEdit::textChanged, lineEdit_.listener(),
                     [this](const QString&) { onDataChanged(); });
    if (watcher_ == nullptr) watcher_ = std::make_unique<LineEditWatcher>(this);
    edit->removeEventFilter(watcher_.get());
    edit->installEventFilter(watcher_.get());
    return RESULT_OK;
}

// The event handler hears the report, else the object editor passes it on.
RESULT ObjectFilterImpl::report(const char* name) {
    std::vector<IComponent*> handlers;
    // Asks the base directly, since the handler's slot is kept there and not in plugs_.
    if (EditorBase::getPlugs(EditorBase::kHandlerSlot, handlers) && !handlers.empty() &&
        handlers.front() != nullptr) {
        return tellHandler(name);
    }
    auto* editor = IObjectEditor::cast(editor_.component());
    if (editor == nullptr) return RESULT_NONE;
    const std::string report(name);
    if (report == "endEdit") return editor->endEdit();
    if (report == "cancelEdit") return editor->cancelEdit();
    // The callers pass three names, so what arrives here is "nextEdit"; a new name needs its own
    // test above.
    return editor->nextEdit();
}

RESULT ObjectFilterImpl::onEndEdit() {
    qCDebug(mvcLog) << "endEdit";
    return report("endEdit");
}

RESULT ObjectFilterImpl::onCancelEdit() {
    qCDebug(mvcLog) << "cancelEdit";
    return report("cancelEdit");
}

RESULT ObjectFilterImpl::onHasFocus() {
    qCDebug(mvcLog) << "has focus";
    return RESULT_OK;
}

RESULT ObjectFilterImpl::onNextEdit() {
    return report("nextEdit");
}

// The validator's format is tried first, then a wide string is taken as it stands. An int32
// without a validator, for example, cannot be shown and gets RESULT_NONE.
RESULT ObjectFilterImpl::setValue(const std::string&, const data::Variant& value) {
    auto* edit = gui::ILineEdit::cast(lineEdit_.component());
    auto* format = gui::IValidator::cast(validator_.get());
    std::wstring text;
    bool shown = false;
    if (format != nullptr && format->format(value, text) == RESULT_OK) {
        if (edit != nullptr) edit->setValidator(validator_.get());
        shown = true;
    } else if (value.type() == type::TYPE_WSTR && value.get(text)) {
        shown = true;
    }
    if (!shown) {
        if (edit != nullptr) edit->setText(std::wstring());
        return RESULT_NONE;
    }
    std::wstring current;
    // Only a text that changes makes a change to swallow.
    if (edit != nullptr && (edit->text(current) != RESULT_OK || current != text)) {
        // Raised before setText because textChanged fires inside that call, where onDataChanged
        // lowers it again. With "ab" shown and "ab" given Qt would emit nothing, the flag would
        // stay up and the user's next keystroke would not reach the selector; hence the comparison
        // above.
        suppressChange_ = true;
        edit->setText(text);
    }
    return selectAll();
}

// The type that value comes in with chooses the kind of the answer. With "12" in the line edit, an
// untyped or wide string value gets the text itself, while an int32 or a double gets the number
// the validator reads from it. Other types, a missing validator or a failed conversion answer
// RESULT_NONE and leave value as it was.
RESULT ObjectFilterImpl::getValue(const std::string&, data::Variant& value) {
    std::wstring text;
    if (getText(text) != RESULT_OK) return RESULT_NONE;
    auto* format = gui::IValidator::cast(validator_.get());
    if (value.type() == type::TYPE_WSTR || value.type() == type::TYPE_UNKNOW) {
        value = data::Variant(text);
        return RESULT_OK;
    }
    if (format == nullptr) return RESULT_NONE;
    if (value.type() == type::TYPE_INT32) {
        int number = 0;
        if (format->toInt(data::Variant(text), number) != RESULT_OK) return RESULT_NONE;
        value = data::Variant(number);
        return RESULT_OK;
    }
    if (value.type() == type::TYPE_DOUBLE) {
        double number = 0;
        if (format->toDouble(data::Variant(text), number) != RESULT_OK) return RESULT_NONE;
        value = data::Variant(number);
        return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT ObjectFilterImpl::onDataChanged() {
    // Left untyped on purpose of the call below: getValue then gives the text and needs no
    // validator.
    data::Variant value;
    getValue("value", value);
    // One change uses the flag up, so the next one filters again.
    if (suppressChange_) {
        suppressChange_ = false;
        return RESULT_OK;
    }
    IComponent* selector = selector_.component();
    if (selector == nullptr) return RESULT_OK;
    // The count comes first, then a pointer to the argument. That pointer is to a local, so it is
    // good only while kpc runs.
    void* args[] = {ProcArgs::countSlot(1), &value};
    selector->kpc("setFilterValue", args);
    return RESULT_OK;
}

RESULT ObjectFilterImpl::draw(const DrawContext* context) {
    return lineEdit_.place(context) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::mvc
