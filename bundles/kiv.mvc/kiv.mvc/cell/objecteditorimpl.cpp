/*
 * Edits a cell that refers to an object by pairing an inline filter with a selector list in a
 * drop-down. create builds the editor widget and the popup window, and the first setValue makes
 * the filter and the selector and wires them together. Ids, validator name and extend data have to
 * be set before that, since a pair once made is kept. A pick comes back through setSelectedObject,
 * which stores the record that getValue hands out. The button, paint, timer and hide handlers
 * share popupOpen_, and closePopup resets it together with the timer.
 */
#include "kiv.mvc/cell/objecteditorimpl.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "kiv.grid/editor/dropdownbutton.h"
#include "kiv.grid/editor/dropdownsignals.h"
#include "kiv.grid/editor/popupgeometry.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/support/debuglog.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc {

namespace {

constexpr int kEscapeKey = 0x01000000;
constexpr int kUpKey = 0x01000013;
constexpr int kDownKey = 0x01000015;
// Queued by setValue and recognised again in onRunLater.
constexpr int kFocusRequest = 1;
// The Popup pair is used for a window placed on the screen, the Inside pair for popup style 1,
// placed within the grid's widget.
constexpr int kPopupMargin = 8;
constexpr int kPopupGap = 1;
constexpr int kInsideMargin = 1;
constexpr int kInsideGap = 0;

QWidget* qtWidgetOf(IComponent* component) {
    return gui::nativeObject<QWidget>(component, "kiv.gui.IWidget");
}

void showWidget(IComponent* component, bool shown) {
    if (auto* widget = gui::IWidget::cast(component)) widget->setVisible(shown);
}

// The pointer is taken by reference and set to null, so a repeated call does nothing and later
// null tests see the component as gone.
void releaseOwned(IComponent*& component) {
    if (component == nullptr) return;
    component->release();
    component = nullptr;
}

}  // namespace

ObjectEditorImpl::ObjectEditorImpl() = default;

// The widgets' signals stop, the timer stops and the popup hides before the parts go; the popup
// window is a Qt child of the editor widget and goes before it.
ObjectEditorImpl::~ObjectEditorImpl() {
    grid::disconnectDropDownSignals(editorWidget_.component(), popup_, this);
    // Needs the editor widget, the popup and the selector module still alive: the timer is stopped
    // through the first, and one of the others is hidden.
    closePopup();
    // The handle lets go of the selector while the module behind it still exists.
    selector_.bindTo(nullptr);
    if (filter_ != nullptr) {
        // A filter that something else still holds would otherwise keep this editor as its event
        // handler after the editor is gone.
        filter_->clearEventHandler();
        filter_->release();
        filter_ = nullptr;
    }
    releaseOwned(selectorModule_);
    releaseOwned(ownValidator_);
    popupLayout_.release();
    releaseOwned(popup_);
}

bool ObjectEditorImpl::isReady() {
    return !filterId_.empty() && !selectorModuleName_.empty();
}

RESULT ObjectEditorImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int request = 0;
        // Items that hold no number, or a different one, are skipped instead of ending the loop,
        // so a focus request behind them still counts.
        if (!item.get(request) || request != kFocusRequest || filter_ == nullptr) continue;
        if (auto* widget = gui::IWidget::cast(filter_->widget())) widget->setFocus();
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setValidator(IComponent* validator) {
    // The handle is weak, so the caller keeps the validator alive. The filter receives it at the
    // next setValue.
    validator_.assign(validator);
    return RESULT_OK;
}

// Attribute names are compared without regard to case; an unknown name changes nothing.
RESULT ObjectEditorImpl::init(const std::string& name, const data::Variant& value) {
    const std::string key = toLowerString(name);
    // Both helpers compare the exact type before reading, so a value of another type answers
    // RESULT_NONE and leaves the target untouched.
    auto narrow = [&](std::string& target) {
        return value.type() == type::TYPE_STR && value.get(target) ? RESULT_OK : RESULT_NONE;
    };
    auto number = [&](int& target) {
        return value.type() == type::TYPE_INT32 && value.get(target) ? RESULT_OK : RESULT_NONE;
    };
    if (key == "filter") return narrow(filterId_);
    if (key == "editorvalidatorname") return narrow(validatorName_);
    if (key == "editorvalidatorcondition") return narrow(validatorCondition_);
    if (key == "editattribute") return narrow(editAttribute_);
    if (key == "editattributetype") return number(editAttributeType_);
    if (key == "selectormodule") {
        std::wstring text;
        if (value.type() != type::TYPE_WSTR || !value.get(text)) return RESULT_NONE;
        // The name "abc" is stored as "m:abc". setPopupInfo writes the same field but adds no
        // prefix.
        selectorModuleName_ = L"m:" + text;
        return RESULT_OK;
    }
    if (key == "width" || key == "height") {
        int size = 0;
        // One size sets both the configured minimum and the current size: width 400 makes
        // popupWidth_ and effectiveWidth_ 400. A later resize of the popup changes only the
        // effective one.
        if (number(size) != RESULT_OK) return RESULT_NONE;
        (key == "width" ? popupWidth_ : popupHeight_) = size;
        (key == "width" ? effectiveWidth_ : effectiveHeight_) = size;
        return RESULT_OK;
    }
    if (key == "extenddata") {
        data::Record record;
        if (value.type() != type::TYPE_RECORD || !value.get(record)) return RESULT_NONE;
        // The editor keeps its own copy. createSelector reads the "editor" entry from it when it
        // makes the module, so later changes do not reach a selector already made.
        extendData_.copyFrom(record);
        return RESULT_OK;
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::create(IComponent* host, grid::RowHandle row, const std::string& field,
                                IComponent* style, IComponent* parentWidget) {
    EditorBase::create(host, row, field, style, parentWidget);
    // Kept because the filter is made later, with the first value, from these same arguments.
    // Without a host neither filter nor selector is created.
    host_ = host;
    row_ = row;
    field_ = field;
    style_ = style;
    parentWidget_ = parentWidget;
    if (editorWidget_.create(parentWidget, style)) {
        if (QWidget* widget = editorWidget_.qtWidget<QWidget>()) {
            widget->setCursor(Qt::ArrowCursor);
            widget->setAttribute(Qt::WA_MouseTracking);
            // Key releases go to the widget with the focus, so the editor widget must be able to
            // take it by Tab or by click.
            widget->setFocusPolicy(Qt::StrongFocus);
        }
    }
    // With popup style 1 no window is made and popup_ stays null, which is how createSelector and
    // closePopup tell the two forms apart. The style therefore has to be set before create.
    if (popupStyle_ != 1 && popup_ == nullptr && editorWidget_.component() != nullptr) {
        popup_ = createComponent(std::string("kiv.gui.Widget"), this);
        auto* window = gui::IWidget::cast(popup_);
        if (window != nullptr && window->create(editorWidget_.component()) == RESULT_OK) {
            if (QWidget* native = popupWindow()) {
                // Qt::Tool turns the child widget into a window of its own. Setting the flags
                // leaves it hidden until openPopup shows it.
                native->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
            }
            if (popupLayout_.component() == nullptr) {
                popupLayout_.____attach(createComponent(std::string("kiv.gui.VLayout"), this));
            }
            if (gui::IVLayout* layout = popupLayout_.get()) {
                layout->setContentsMargins(0, 0, 0, 0);
                window->setLayout(popupLayout_.component());
            }
        }
    }
    // No popup is visible yet: this is a request that the first setValue carries out once filter
    // and selector exist. createSelector withdraws it when it cannot make the selector.
    popupOpen_ = true;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::connectWidget() {
    // Belongs after create, which makes both widgets; popup_ is null with popup style 1.
    grid::connectDropDownSignals(editorWidget_.component(), popup_, this);
    return RESULT_OK;
}

QWidget* ObjectEditorImpl::popupWindow() const {
    return qtWidgetOf(popup_);
}

QWidget* ObjectEditorImpl::selectorWidget() const {
    return selectorModule_ != nullptr ? qtWidgetOf(selectorModule_->getPlug("widget")) : nullptr;
}

bool ObjectEditorImpl::createFilter() {
    // setValue comes here again when an earlier attempt got no selector; a filter already made is
    // kept.
    if (filter_ != nullptr) return true;
    if (host_ == nullptr) return false;
    IComponent* made = createComponent(filterId_, this);
    // made and filter_ are the same object, and one reference is owned. It is released through
    // made if the cast fails, otherwise through filter_.
    filter_ = IObjectFilter::cast(made);
    if (filter_ == nullptr) {
        if (made != nullptr) made->release();
        return false;
    }
    // Set before create, so that whatever the filter reports while it is being created already has
    // a receiver.
    filter_->setEventHandler(this);
    if (filter_->create(host_, row_, field_, style_, editorWidget_.component()) != RESULT_OK) {
        filter_->release();
        filter_ = nullptr;
        return false;
    }
    // The condition text is parsed into attributes and applied before the filter gets the
    // validator. A validator made by name takes the place of one given earlier through
    // setValidator; ownValidator_ holds the reference, validator_ only watches it.
    if (!validatorName_.empty() && ownValidator_ == nullptr) {
        IComponent* validator = createComponent(validatorName_, this);
        if (auto* typed = gui::IValidator::cast(validator)) {
            data::Record condition;
            parseAttributeList(toWString(validatorCondition_), condition);
            typed->setAttribute(condition);
            ownValidator_ = validator;
            validator_.assign(validator);
            filter_->setValidator(validator);
        } else if (validator != nullptr) {
            validator->release();
        }
    }
    if (filter_->widget() != nullptr) {
        // Hidden until setValue has tried to make and wire the selector, and shown after that.
        showWidget(filter_->widget(), false);
        filter_->connectWidget();
    }
    return true;
}

bool ObjectEditorImpl::createSelector() {
    if (selectorModule_ != nullptr) return selector_.isValid();
    if (host_ == nullptr) {
        // Giving up also withdraws the open request left by create.
        popupOpen_ = false;
        return false;
    }
    // The module is created under the popup window when there is one, otherwise under this editor.
    selectorModule_ = createComponent(selectorModuleName_,
                                      popup_ != nullptr ? popup_ : static_cast<IComponent*>(this));
    if (!selector_.bindTo(selectorModule_)) {
        releaseOwned(selectorModule_);
        popupOpen_ = false;
        return false;
    }
    // A module without this feature is used as it is. Both calls come before the "widget" plug is
    // read below, so a widget the module makes only while running is still found.
    Feature module("kiv.common.feature.Module", selectorModule_);
    if (IComponent* runnable = module.component()) {
        callProcedure(runnable, "activeModule");
        callProcedure(runnable, "runModule");
    }
    // In a window of its own the list fills the popup's layout; with popup style 1 it lies in
    // the grid's widget, over the rows below the cell.
    IComponent* list = selectorModule_->getPlug("widget");
    auto* listWidget = gui::IWidget::cast(list);
    if (listWidget != nullptr && popup_ != nullptr && listWidget->create(popup_) == RESULT_OK) {
        if (gui::IVLayout* layout = popupLayout_.get()) layout->addWidget(list);
    } else if (listWidget != nullptr && popupStyle_ == 1 && parentWidget_ != nullptr) {
        listWidget->create(parentWidget_);
    }
    data::Record& editorData = extendData_.at("editor");
    // Only the "editor" part of the extend data is passed on, and only if it is valid.
    if (editorData.isValid()) callProcedure(selector_.component(), "setExtendData", editorData);
    if (listWidget == nullptr) {
        popupOpen_ = false;
        return false;
    }
    // The list stays hidden until openPopup shows it.
    listWidget->setVisible(false);
    return true;
}

void ObjectEditorImpl::wireFilterAndSelector() {
    // Neither partner is tested for null here; setValue calls this only after createFilter and
    // createSelector have both succeeded. Filter and selector each learn of the other and of this
    // editor.
    filter_->setAttributeType(editAttributeType_);
    filter_->installObjectEditor(this);
    filter_->installObjectSelector(selector_.component());
    callProcedure(selector_.component(), "setFilterAttribute", editAttribute_);
    selector_.component()->installPlugToSlot("_objectEditor", this);
    selector_.component()->installPlugToSlot("_objectFilter", filter_);
}

RESULT ObjectEditorImpl::setValue(const std::string&, const data::Variant& value) {
    // Asks for the edit attribute on top of what isReady checks, because without it there is no
    // field to show in the filter.
    if (filterId_.empty() || selectorModuleName_.empty() || editAttribute_.empty()) {
        return RESULT_NONE;
    }
    // Once both halves exist, creation, wiring and the first opening are skipped, and later values
    // only refresh what is shown.
    const bool hadPair = filter_ != nullptr && selector_.isValid();
    if (!hadPair) {
        // Both are attempted before either result is looked at, so a failed selector still leaves
        // the inline filter, shown but not wired.
        const bool filtered = createFilter();
        const bool selecting = createSelector();
        if (filtered && selecting) {
            wireFilterAndSelector();
            if (popupOpen_) openPopup();
        }
        if (filtered) showWidget(filter_->widget(), true);
    }
    if (validator_.get() != nullptr && filter_ != nullptr) filter_->setValidator(validator_.get());
    // A value that is not a record ends here with the pair already made and the filter's content
    // unchanged.
    if (filter_ == nullptr || !selector_.isValid() || value.type() != type::TYPE_RECORD) {
        return RESULT_OK;
    }
    data::Record object;
    value.get(object);
    const data::Variant& shown = object.getValueByName(editAttribute_);
    if (shown.isValid()) {
        // The filter gets one field, the selector the whole record. With edit attribute "name" and
        // a record of id 7 and name "Pump", the filter shows "Pump" and the selector is told the
        // full record.
        filter_->setValue("value", shown);
        callProcedure(selector_.component(), "setSelected", object);
        // The focus is queued instead of set here; onRunLater gives it to the filter's widget when
        // the queue runs.
        RunLaterManager::instance().add(this, data::Variant(kFocusRequest));
    } else {
        data::Variant empty;
        // The filter is cleared with an empty value of the attribute's type; a negative type
        // leaves the variant without one. The selector is not told, and no focus is requested.
        if (editAttributeType_ >= 0) empty.create(static_cast<type::DATA_TYPE>(editAttributeType_));
        filter_->setValue("value", empty);
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getValue(const std::string&, data::Variant& value) {
    // A value given to setValue is not echoed back. Until setSelectedObject has run, the caller's
    // variant stays untouched.
    if (!picked_) return RESULT_NONE;
    value = data::Variant(selected_);
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setSelectedObject(const data::Record& object) {
    // Cleared first so that no field of an earlier pick stays behind. The argument must not be
    // selected_ itself, which this line would empty before the copy.
    selected_.clear();
    selected_.copyFrom(object);
    picked_ = true;
    // The pick is already stored at this point, so getValue hands it out even when the answer here
    // is RESULT_NONE.
    if (filter_ == nullptr) return RESULT_NONE;
    const data::Variant& shown = object.getValueByName(editAttribute_);
    if (shown.isValid()) filter_->setValue("value", shown);
    return RESULT_OK;
}

// The grid's key and mouse events belong to the inline filter; the editor widget's own releases
// are heard by its handlers below.
RESULT ObjectEditorImpl::keyPressEvent(const KeyInfo* key) {
    return filter_ != nullptr ? filter_->keyPressEvent(key) : RESULT_OK;
}

RESULT ObjectEditorImpl::mouseReleaseEvent(const MouseInfo* mouse) {
    return filter_ != nullptr ? filter_->mousePressEvent(mouse) : RESULT_OK;
}

// Places the editor widget over the cell and an open popup beside it; creates and shows
// nothing.
RESULT ObjectEditorImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    // Comes before the popup, whose place is measured from the editor widget's position and size.
    editorWidget_.place(context);
    if (popupOpen_ && selector_.isValid()) placeOpenPopup();
    return RESULT_OK;
}

// The button area and the filter left of it; the popup is placed and shown elsewhere.
RESULT ObjectEditorImpl::onEditorPaint(IComponent* widget, unsigned long long painterAddress) {
    qCDebug(mvcLog) << "EditorEx: draw editor.";
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    // A paint event that names a component other than the editor widget gets no painter and is
    // answered with RESULT_NONE.
    QPainter* painter = widget == editorWidget_.component()
                            ? grid::painterInPaint(editor, painterAddress)
                            : nullptr;
    if (painter == nullptr) return RESULT_NONE;
    grid::paintDropDownButton(*painter, editor->size(), popupOpen_,
                              popupOpen_ && selector_.isValid());
    if (filter_ != nullptr) {
        DrawContext inner;
        inner.painter = painter;
        // The filter paints with the same painter into what the button leaves over: an editor 120
        // wide gives it 120 - 20 = 100.
        inner.width = editor->width() - kButtonWidth;
        inner.height = editor->height();
        filter_->draw(&inner);
    }
    return RESULT_OK;
}

// A release on the button toggles the popup.
RESULT ObjectEditorImpl::onEditorMouseReleaseEvent(IComponent*, const gui::MouseEvent& mouse) {
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    if (editor == nullptr) return RESULT_NONE;
    // x counts from the editor's left edge. In an editor 120 wide the button starts at 120 - 20 =
    // 100, so 100 hits it and 99 does not.
    if (mouse.x >= editor->width() - kButtonWidth) {
        if (popupOpen_) {
            closePopup();
        } else if (host_ != nullptr && selector_.isValid()) {
            // openPopup does not set the flag itself, and without it followEditor would return at
            // once and the popup would stop following the cell.
            popupOpen_ = true;
            openPopup();
        }
    }
    // Repaints the button, whose look depends on popupOpen_.
    editor->update();
    return RESULT_OK;
}

// Escape leaves without the picked object ("cancelEdit"), Return and Enter move on; Up and Down
// move in the selector. A release that comes up from the filter's line edit was reported by it
// on the press, so it is not reported twice.
RESULT ObjectEditorImpl::onEditorKeyReleaseEvent(IComponent*, const gui::KeyEvent& key) {
    const bool leaving = key.key == kEscapeKey || key.key == kReturnKey || key.key == kEnterKey;
    if (leaving) {
        QWidget* edit = filter_ != nullptr ? qtWidgetOf(filter_->widget()) : nullptr;
        if (edit != nullptr && edit->hasFocus()) return RESULT_OK;
        return tellHandler(key.key == kEscapeKey ? "cancelEdit" : "nextEdit");
    }
    // The popup need not be open; a valid selector is enough.
    if ((key.key == kUpKey || key.key == kDownKey) && selector_.isValid()) {
        callProcedure(selector_.component(), key.key == kUpKey ? "movePrevious" : "moveNext");
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::onEditorHideEvent(IComponent*) {
    // The popup can be a window of its own, so it is hidden explicitly along with the editor
    // widget.
    closePopup();
    return RESULT_OK;
}

RESULT ObjectEditorImpl::onEditorTimeEvent(IComponent*, int) {
    followEditor();
    return RESULT_OK;
}

// The selector paints into the popup window through its "onPaint".
RESULT ObjectEditorImpl::onPopupPaint(IComponent* widget, unsigned long long painterAddress) {
    QWidget* window = popupWindow();
    QPainter* painter = widget == popup_ ? grid::painterInPaint(window, painterAddress) : nullptr;
    if (painter == nullptr) return RESULT_NONE;
    if (selector_.isValid() && selectorWidget() != nullptr) {
        DrawContext context;
        context.owner = this;
        context.painter = painter;
        context.width = window->width();
        context.height = window->height();
        // The context lives on this stack frame and only its address is passed, so the selector
        // has to finish with it during the call.
        const DrawContext* address = &context;
        callProcedure(selector_.component(), "onPaint", address);
    }
    return RESULT_OK;
}

// A popup the user made larger keeps its size.
RESULT ObjectEditorImpl::onPopupResizeEvent(IComponent*, int width, int height) {
    // The configured size is the lower limit: with popupWidth_ 300, a resize to 250 gives 300 and
    // one to 420 gives 420. The next placement uses the result.
    effectiveWidth_ = std::max(popupWidth_, width);
    effectiveHeight_ = std::max(popupHeight_, height);
    return RESULT_OK;
}

QRect ObjectEditorImpl::popupPlacement() const {
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    if (editor == nullptr) return QRect();
    const QSize size(effectiveWidth_, effectiveHeight_);
    if (popupStyle_ == 1) {
        QWidget* grid = editor->parentWidget();
        if (grid == nullptr) return QRect();
        // The grid's widget is the editor's Qt parent, so mapToParent gives the cell in the same
        // coordinates as grid->rect().
        const QRect anchor(editor->mapToParent(QPoint(0, 0)), editor->size());
        return grid::placePopup(grid->rect(), anchor, size, kInsideMargin, kInsideGap);
    }
    // The window is placed on the screen, so the anchor is in global coordinates, and
    // availableGeometry leaves out areas such as a task bar. Without a screen an empty area is
    // passed.
    const QRect anchor(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    QScreen* screen = editor->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    return grid::placePopup(area, anchor, size, kPopupMargin, kPopupGap);
}

// Moves only what changed place: the popup window, or with popup style 1 the selector's widget.
void ObjectEditorImpl::placeOpenPopup() {
    QWidget* placedWidget = popupStyle_ == 1 ? selectorWidget() : popupWindow();
    if (placedWidget == nullptr) return;
    const QRect placed = popupPlacement();
    // This runs at draws and timer ticks, so an unchanged rectangle must not cause another move.
    // An empty one means no place is known, and the widget stays where it is.
    if (!placed.isEmpty() && placed != placedWidget->geometry()) placedWidget->setGeometry(placed);
}

void ObjectEditorImpl::openPopup() {
    // Placed before it is shown, so that it does not appear at its old position first.
    placeOpenPopup();
    if (QWidget* window = popupWindow()) window->show();
    if (QWidget* list = selectorWidget()) {
        // createSelector hid the list itself, so showing the window around it would not be enough.
        // With popup style 1 it is a sibling of other widgets in the grid and has to be raised
        // above them.
        list->show();
        if (popupStyle_ == 1) list->raise();
    }
    auto* editor = gui::IWidget::cast(editorWidget_.component());
    // A timer id of 0 means none is running, so opening again does not start a second one.
    if (editor != nullptr && timerId_ == 0) editor->startTimer(kFollowInterval, timerId_);
}

void ObjectEditorImpl::closePopup() {
    // Calling this on a closed popup changes nothing, which matters because the button, the hide
    // event, the timer and the destructor can all lead here.
    popupOpen_ = false;
    if (timerId_ != 0) {
        if (auto* editor = gui::IWidget::cast(editorWidget_.component())) {
            editor->killTimer(timerId_);
        }
        timerId_ = 0;
    }
    if (QWidget* window = popupWindow()) {
        // Hiding the window takes the list with it; the list is hidden by itself when there is no
        // window.
        window->hide();
    } else if (QWidget* list = selectorWidget()) {
        list->hide();
    }
}

// The popup closes when the editor widget is hidden, else follows it.
void ObjectEditorImpl::followEditor() {
    if (!popupOpen_) return;
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    // Qt's isVisible is also false when a parent is hidden, so hiding the whole grid closes the
    // popup too.
    if (editor == nullptr || !editor->isVisible()) {
        closePopup();
        return;
    }
    placeOpenPopup();
}

RESULT ObjectEditorImpl::setEditorInfo(const std::string& info) {
    // The same field that init fills from "filter"; a filter already made is not replaced.
    filterId_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getEditorInfo(std::string& info) {
    info = filterId_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupInfo(const std::wstring& info) {
    // Stored as given, so the caller supplies the complete name, including an "m:" prefix if it
    // needs one.
    selectorModuleName_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupInfo(std::wstring& info) {
    info = selectorModuleName_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupStyle(int style) {
    // Style 1 puts the list inside the grid's widget, other values in a window. A change after
    // create does not add or remove that window.
    popupStyle_ = style;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupStyle(int& style) {
    style = popupStyle_;
    return RESULT_OK;
}

}  // namespace kiv::mvc
