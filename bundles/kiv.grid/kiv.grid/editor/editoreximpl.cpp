/*
 * Runs a cell editor that paints a drop-down button and hosts an inner editor, with a popup
 * holding a second editor or a render. After init has stored the names, create makes the host
 * widget and, for styles other than 1, a popup window; connectWidget then hooks up their signals.
 * The hosted parts are made later, when a value or a paint first needs them. Painting the host
 * lays out the inner editor and shows an open popup, which a timer keeps in place. A change in one
 * editor is copied to the other under copying_ and then told to the handler.
 */
#include "kiv.grid/editor/editoreximpl.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "kiv.grid/editor/dropdownbutton.h"
#include "kiv.grid/editor/dropdownsignals.h"
#include "kiv.grid/editor/popupgeometry.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/qtobjects.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

namespace {

// Lower bound, in both directions, for the size remembered from a popup resize. The margins and
// gaps below go to placePopup: the window pair for a popup on the screen, the view pair for one
// inside the grid view.
constexpr int kMinimumPopupSize = 200;
constexpr int kWindowMargin = 8;
constexpr int kWindowGap = 1;
constexpr int kViewMargin = 1;
constexpr int kViewGap = 0;

gui::IWidget* hostedWidget(IComponent* component) {
    return gui::IWidget::cast(component);
}

void showHosted(IComponent* component, bool show) {
    if (gui::IWidget* widget = hostedWidget(component)) show ? widget->show() : widget->hide();
}

// The handler is cleared before the release, so the editor lets go of this host first. The pointer
// is taken by reference and nulled, which makes a second call harmless.
void releaseHostedEditor(IEditor*& editor) {
    if (editor == nullptr) return;
    editor->clearEventHandler();
    editor->release();
    editor = nullptr;
}

// Reads a record value of an init key into `target`; false for another kind.
bool readRecord(const data::Variant& value, data::Record& target) {
    if (value.type() != type::TYPE_RECORD) return false;
    // Reading goes through a temporary, so a failed get leaves the target as it was.
    data::Record read;
    if (!value.get(read)) return false;
    target.copyFrom(read);
    return true;
}

bool readWide(const data::Variant& value, std::wstring& target) {
    return value.type() == type::TYPE_WSTR && value.get(target);
}

// The host and a structure the raw slots read: (sender, structure).
template <class Event>
const Event* eventArgument(void** args) {
    // The two arguments sit at indexes 1 and 2, so the count is checked before either is touched.
    if (args == nullptr || ProcArgs::countOf(args) != 2 || args[1] == nullptr ||
        args[2] == nullptr) {
        return nullptr;
    }
    return static_cast<const Event*>(args[2]);
}

// Entry 1 holds the address of the sender pointer, hence the dereference, whereas entry 2 is used
// as the structure's own address. Nothing is checked here: call it only after eventArgument has
// returned non-null for the same args.
IComponent* senderArgument(void** args) {
    return *static_cast<IComponent* const*>(args[1]);
}

}  // namespace

EditorExImpl::~EditorExImpl() {
    // Closing comes first because it stops the timer through the host and hides content through
    // pointers that are released below. The render goes before the formator it holds, and the host
    // goes last because the other widgets may be its children.
    closePopup();
    releaseHostedEditor(innerEditor_);
    releaseHostedEditor(popupEditor_);
    if (popupRender_ != nullptr) popupRender_->release();
    if (popupFormator_ != nullptr) popupFormator_->release();
    // The popup window is a Qt child of the host widget: it goes first.
    if (popupWindow_ != nullptr) popupWindow_->release();
    if (host_ != nullptr) host_->release();
}

bool EditorExImpl::isReady() {
    return !inner_.name.empty() && (!popup_.name.empty() || !popupRenderName_.empty());
}

// Reaches only the parts that exist now; makeEditor and ensurePopupContent pass the stored flags
// to parts made later. Both flags travel together, so each setter below reads the other one back
// first.
void EditorExImpl::passFlags(bool error, bool required) {
    for (IEditor* editor : {innerEditor_, popupEditor_}) {
        if (editor == nullptr) continue;
        editor->setErrorStatus(error);
        editor->setRequiredStatus(required);
    }
    if (popupRender_ != nullptr) {
        popupRender_->setErrorStatus(error);
        popupRender_->setRequiredStatus(required);
    }
}

RESULT EditorExImpl::setErrorStatus(bool error) {
    CellStatusBase::setErrorStatus(error);
    bool required = false;
    requiredStatus(required);
    passFlags(error, required);
    return RESULT_OK;
}

RESULT EditorExImpl::setRequiredStatus(bool required) {
    CellStatusBase::setRequiredStatus(required);
    bool error = false;
    errorStatus(error);
    passFlags(error, required);
    return RESULT_OK;
}

// Returns RESULT_NONE for an unknown key and for a value of the wrong type. The data type and the
// value connection must be narrow strings, the names wide strings and the attribute data records.
RESULT EditorExImpl::init(const std::string& key, const data::Variant& value) {
    bool read = false;
    if (key == "init.DT") {
        read = value.type() == type::TYPE_STR && value.get(dataType_);
    } else if (key == "init.EditorName") {
        read = readWide(value, inner_.name);
    } else if (key == "init.EditorValidator") {
        read = readWide(value, inner_.validator);
    } else if (key == "init.EditorValidatorData") {
        read = readRecord(value, inner_.validatorData);
    } else if (key == "init.PopupEditorName") {
        read = readWide(value, popup_.name);
    } else if (key == "init.PopupEditorValidator") {
        read = readWide(value, popup_.validator);
    } else if (key == "init.PopupEditorValidatorData") {
        read = readRecord(value, popup_.validatorData);
    } else if (key == "init.PopupRenderName") {
        read = readWide(value, popupRenderName_);
    } else if (key == "init.PopupRenderFormar") {
        read = readWide(value, popupFormatorName_);
    } else if (key == "init.PopupRenderFormatorData") {
        read = readRecord(value, popupFormatorData_);
    } else if (key == "init.valueConnection") {
        std::string text;
        read =
            value.type() == type::TYPE_STR && value.get(text) && readValueConnection(text, links_);
    }
    return read ? RESULT_OK : RESULT_NONE;
}

RESULT EditorExImpl::setValue(const std::string& field, const data::Variant& value) {
    // Making the inner editor needs the host widget, so create has to come before a value can
    // land. The popup content is made here too, so that it can receive the copy below.
    ensureInnerEditor();
    ensurePopupContent();
    if (innerEditor_ == nullptr) return RESULT_OK;
    innerEditor_->setValue(field, value);
    // A loaded value is no edit: the popup editor gets it without the handler hearing of it.
    if (popupEditor_ != nullptr && !copying_) {
        copying_ = true;
        copyValues(innerEditor_, popupEditor_);
        copying_ = false;
    }
    return RESULT_OK;
}

// Only the inner editor is asked, since popup edits reach it through onEditorDataChanged. With no
// inner editor the result is still RESULT_OK and the value is left untouched.
RESULT EditorExImpl::getValue(const std::string& field, data::Variant& value) {
    return innerEditor_ != nullptr ? innerEditor_->getValue(field, value) : RESULT_OK;
}

RESULT EditorExImpl::create(IComponent* model, RowHandle row, const std::string& field,
                            IComponent* style, IComponent* parentWidget) {
    // Model and style are borrowed: the destructor releases neither, so they must outlive their
    // use here.
    model_ = model;
    style_ = style;
    row_ = row;
    field_ = field;
    setLocation(row, field);
    if (host_ == nullptr) host_ = createComponent(std::string("kiv.gui.Widget"), nullptr);
    gui::IWidget* host = hostedWidget(host_);
    if (host == nullptr) return RESULT_NONE;
    host->create(parentWidget);
    // No WA_PaintOnScreen: the host paints with QPainter, which that attribute breaks on xcb.
    if (QWidget* widget = qtWidgetOf(host_)) {
        widget->setCursor(Qt::ArrowCursor);
        widget->setAttribute(Qt::WA_MouseTracking);
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    if (popupStyle_ != 1 && popupWindow_ == nullptr) {
        popupWindow_ = createComponent(std::string("kiv.gui.Widget"), nullptr);
        if (gui::IWidget* window = hostedWidget(popupWindow_)) window->create(host_);
        if (QWidget* widget = qtWidgetOf(popupWindow_)) {
            // The tool flag turns the host's child into a top-level window that can reach beyond
            // the cell, while the host remains its Qt parent.
            widget->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
        }
    }
    // The host drops down as soon as editing starts: its first paint shows the popup.
    popupOpen_ = true;
    return RESULT_OK;
}

RESULT EditorExImpl::connectWidget() {
    // Needs create to have run, since that makes both widgets. For style 1 the popup window is
    // normally null and only the host's signals are connected.
    connectDropDownSignals(host_, popupWindow_, this);
    return RESULT_OK;
}

// The grid hands a release to the host; it belongs to the inner editor.
RESULT EditorExImpl::mouseReleaseEvent(const MouseInfo* mouse) {
    return innerEditor_ != nullptr ? innerEditor_->mouseReleaseEvent(mouse) : RESULT_OK;
}

RESULT EditorExImpl::keyPressEvent(const KeyInfo* key) {
    return innerEditor_ != nullptr ? innerEditor_->keyPressEvent(key) : RESULT_OK;
}

RESULT EditorExImpl::draw(const DrawContext* context) {
    gui::IWidget* host = hostedWidget(host_);
    if (context == nullptr || host == nullptr) return RESULT_NONE;
    // This only places the host; the painting follows in onEditorPaint. A cell 122 wide gives a
    // host of 120, of which the inner editor gets 100 and the arrow button 20.
    host->setGeometry(context->x, context->y, context->width - 2, context->height);
    return RESULT_OK;
}

// create reads the style to decide whether to make a popup window, so it has to be set before
// that.
RESULT EditorExImpl::setPopupStyle(int style) {
    popupStyle_ = style;
    return RESULT_OK;
}

RESULT EditorExImpl::popupStyle(int& style) {
    style = popupStyle_;
    return RESULT_OK;
}

RESULT EditorExImpl::endEdit(IComponent*) {
    return tellHandler("endEdit");
}

RESULT EditorExImpl::cancelEdit(IComponent*) {
    return tellHandler("cancelEdit");
}

RESULT EditorExImpl::nextEdit(IComponent*) {
    return tellHandler("nextEdit");
}

RESULT EditorExImpl::copyValues(IEditor* from, IEditor* to) {
    // The links map inner fields to popup fields, and the direction decides which side is read.
    // For a link from a to b, copying from the inner editor reads a and writes b; copying from the
    // popup reads b and writes a. The first failed read ends the copy, and pairs already written
    // stay written.
    const bool fromInner = from == innerEditor_;
    auto copyOne = [&](const std::string& innerField, const std::string& popupField) {
        data::Variant value;
        const std::string& source = fromInner ? innerField : popupField;
        if (from->getValue(source, value) != RESULT_OK) return false;
        to->setValue(fromInner ? popupField : innerField, value);
        return true;
    };
    if (links_.empty()) return copyOne(std::string(), std::string()) ? RESULT_OK : RESULT_NONE;
    for (const auto& [innerField, popupField] : links_) {
        if (!copyOne(innerField, popupField)) return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT EditorExImpl::onEditorDataChanged(IComponent* source) {
    // Setting a value in the other editor can make it report a change of its own. Returning here
    // stops that echo from being copied back and forth.
    if (copying_) return static_cast<RESULT>(5);
    copying_ = true;
    // Clears the flag on every way out. It stays set while the handler is told, so a setValue the
    // handler makes during that call reaches the inner editor without being copied to the popup.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{copying_};
    // Any source other than the inner editor counts as the popup editor.
    const bool fromInner =
        innerEditor_ != nullptr && source == static_cast<IComponent*>(innerEditor_);
    IEditor* from = fromInner ? innerEditor_ : popupEditor_;
    IEditor* to = fromInner ? popupEditor_ : innerEditor_;
    if (from != nullptr && to != nullptr && copyValues(from, to) != RESULT_OK) return RESULT_NONE;
    return tellHandler("onEditorDataChanged");
}

// ---- hosted editors and popup content

IComponent* EditorExImpl::factory() const {
    auto* helper = IEditorRenderHelper::cast(model_);
    return helper != nullptr ? helper->dbFactory() : nullptr;
}

IEditor* EditorExImpl::makeEditor(const EditorNames& names, IComponent* parentWidget) {
    // The qualified call is needed because the local variable already hides the method of the same
    // name in its own initializer.
    auto* factory = IDBFactory::cast(this->factory());
    if (factory == nullptr || names.name.empty() || parentWidget == nullptr) return nullptr;
    std::string id;
    if (factory->editorId(dataType_, names.name, id) != RESULT_OK || id.empty()) return nullptr;
    IComponent* made = createComponent(id, nullptr);
    IEditor* editor = IEditor::cast(made);
    if (editor == nullptr) {
        if (made != nullptr) made->release();
        return nullptr;
    }
    // The host becomes the handler before create, so events raised from then on can reach it. The
    // failure path below undoes this through releaseHostedEditor.
    editor->setEventHandler(this);
    if (editor->create(model_, row_, field_, style_, parentWidget) != RESULT_OK) {
        releaseHostedEditor(editor);
        return nullptr;
    }
    IComponent* validator = nullptr;
    if (!names.validator.empty() &&
        factory->createValidator(names.validator, validator) == RESULT_OK) {
        if (auto* typed = gui::IValidator::cast(validator))
            typed->setAttribute(names.validatorData);
        // The editor takes charge of the validator.
        editor->setValidator(validator);
    }
    // Stays hidden until a paint or an opening popup shows it, so it does not appear before it has
    // been laid out.
    showHosted(editor->widget(), false);
    editor->connectWidget();
    // The flags may have been set on the host before this editor existed, so they are handed over
    // now.
    bool error = false;
    bool required = false;
    errorStatus(error);
    requiredStatus(required);
    editor->setErrorStatus(error);
    editor->setRequiredStatus(required);
    return editor;
}

bool EditorExImpl::ensureInnerEditor() {
    if (innerEditor_ == nullptr && host_ != nullptr) innerEditor_ = makeEditor(inner_, host_);
    return innerEditor_ != nullptr;
}

// Style 1 puts the content straight into the grid view's widget; other styles use the popup
// window, which is null until create has run.
IComponent* EditorExImpl::popupParent() const {
    if (popupStyle_ != 1) return popupWindow_;
    auto* helper = IEditorRenderHelper::cast(model_);
    return helper != nullptr ? helper->widget() : nullptr;
}

bool EditorExImpl::ensurePopupContent() {
    // At most one of popup editor and popup render is ever made, and a configured editor name wins
    // over a render name. A failed attempt leaves both null, so the next call tries again.
    if (hasPopupContent()) return true;
    IComponent* parent = popupParent();
    auto* factory = IDBFactory::cast(this->factory());
    if (factory == nullptr || parent == nullptr) return false;
    if (!popup_.name.empty()) {
        popupEditor_ = makeEditor(popup_, parent);
    } else if (!popupRenderName_.empty()) {
        IComponent* made = nullptr;
        factory->createRender(dataType_, popupRenderName_, made);
        IRender* render = IRender::cast(made);
        if (render == nullptr ||
            render->beginRender(model_, row_, field_, style_, parent) != RESULT_OK) {
            if (made != nullptr) made->release();
            return false;
        }
        popupRender_ = render;
        if (!popupFormatorName_.empty() &&
            factory->createFormator(popupFormatorName_, popupFormator_) == RESULT_OK) {
            if (auto* typed = gui::IFormator::cast(popupFormator_)) {
                typed->setAttribute(popupFormatorData_);
            }
            render->setFormator(popupFormator_);
        }
        showHosted(render->widget(), false);
        bool error = false;
        bool required = false;
        errorStatus(error);
        requiredStatus(required);
        render->setErrorStatus(error);
        render->setRequiredStatus(required);
    }
    if (!hasPopupContent()) return false;
    // create marks the popup open without going through openPopup, so the first drop-down gets its
    // timer here. On a later opening popupOpen_ is still false at this point, and openPopup starts
    // the timer itself.
    if (popupOpen_ && timerId_ == 0) {
        if (gui::IWidget* host = hostedWidget(host_)) host->startTimer(kFollowInterval, timerId_);
    }
    return true;
}

void EditorExImpl::showPopupContent(bool show) {
    // Showing or hiding the window takes its child content along; onPopupPaint shows the content
    // widget itself.
    if (popupWindow_ != nullptr) {
        showHosted(popupWindow_, show);
        return;
    }
    if (popupEditor_ != nullptr) showHosted(popupEditor_->widget(), show);
    if (popupRender_ != nullptr) showHosted(popupRender_->widget(), show);
}

void EditorExImpl::openPopup() {
    // Without content the popup stays marked closed, so another click or key can try again.
    // Placing comes before showing so that the popup does not first appear in an old spot.
    if (model_ == nullptr || !ensurePopupContent()) return;
    popupOpen_ = true;
    placePopupContent();
    showPopupContent(true);
    gui::IWidget* host = hostedWidget(host_);
    if (host != nullptr && timerId_ == 0) host->startTimer(kFollowInterval, timerId_);
}

// Can be called repeatedly, as the destructor, the hide signal and the timer may each find the
// popup already closed. A timer id of 0 means that none is running.
void EditorExImpl::closePopup() {
    popupOpen_ = false;
    if (timerId_ != 0) {
        if (gui::IWidget* host = hostedWidget(host_)) host->killTimer(timerId_);
        timerId_ = 0;
    }
    showPopupContent(false);
}

QRect EditorExImpl::popupPlacement() const {
    QWidget* host = qtWidgetOf(host_);
    if (host == nullptr) return QRect();
    const QSize stored(popupWidth_, popupHeight_);
    if (popupStyle_ != 1) {
        const QRect anchor(host->mapToGlobal(QPoint(0, 0)), host->size());
        const QRect screen = gui::platform::availableGeometryAt(anchor.center());
        return placePopup(screen, anchor, stored, kWindowMargin, kWindowGap);
    }
    QWidget* view = qtWidgetOf(popupParent());
    if (view == nullptr) return QRect();
    // The host's corner goes through global coordinates into the view's own. With the view at
    // (100, 50) and the host at (140, 90) on the screen, the anchor starts at (40, 40). The result
    // is then cut to the view's rectangle.
    const QRect anchor(view->mapFromGlobal(host->mapToGlobal(QPoint(0, 0))), host->size());
    return placePopup(view->rect(), anchor, stored, kViewMargin, kViewGap)
        .intersected(view->rect());
}

// The tool window moves only when its place changed; inside the view the popup editor is laid
// over the placement.
void EditorExImpl::placePopupContent() {
    const QRect place = popupPlacement();
    // An empty rectangle means a widget was missing or nothing of the popup fits, so the last
    // placement is kept.
    if (place.isEmpty()) return;
    if (popupWindow_ != nullptr) {
        if (place == placedAt_) return;
        placedAt_ = place;
        if (gui::IWidget* window = hostedWidget(popupWindow_)) {
            window->setGeometry(place.x(), place.y(), place.width(), place.height());
        }
        return;
    }
    placedAt_ = place;
    if (popupEditor_ != nullptr) {
        DrawContext context;
        context.owner = this;
        context.x = place.x();
        context.y = place.y();
        context.width = place.width();
        context.height = place.height();
        popupEditor_->draw(&context);
    }
}

// ---- the host widget's and the popup window's signals

QPainter* EditorExImpl::activePainter(IComponent* sender, IComponent* expected,
                                      unsigned long long painterAddress) const {
    // Host and popup window raise the same paint signal, so a sender other than the expected
    // widget is turned away before the address is looked at.
    if (sender == nullptr || sender != expected) return nullptr;
    return painterInPaint(qtWidgetOf(expected), painterAddress);
}

RESULT EditorExImpl::onEditorPaint(IComponent* sender, unsigned long long painterAddress) {
    QPainter* painter = activePainter(sender, host_, painterAddress);
    QWidget* widget = qtWidgetOf(host_);
    if (painter == nullptr || widget == nullptr) return RESULT_NONE;
    // Made before pressed is worked out, so that the first paint already counts the content. The
    // fill follows popupOpen_ alone, while the sunken frame also needs content to exist.
    ensurePopupContent();
    const int width = widget->width();
    const int height = widget->height();
    const bool pressed = popupOpen_ && hasPopupContent();
    paintDropDownButton(*painter, widget->size(), popupOpen_, pressed);
    if (ensureInnerEditor()) {
        showHosted(innerEditor_->widget(), true);
        DrawContext context;
        context.owner = this;
        context.painter = painter;
        context.style = style_;
        context.width = width - kArrowWidth;
        context.height = height;
        innerEditor_->draw(&context);
    }
    if (pressed) {
        placePopupContent();
        showPopupContent(true);
    }
    return RESULT_OK;
}

RESULT EditorExImpl::onPopupPaint(IComponent* sender, unsigned long long painterAddress) {
    QPainter* painter = activePainter(sender, popupWindow_, painterAddress);
    QWidget* window = qtWidgetOf(popupWindow_);
    if (painter == nullptr || window == nullptr) return RESULT_NONE;
    DrawContext context;
    context.owner = this;
    context.painter = painter;
    context.style = style_;
    context.width = window->width();
    context.height = window->height();
    if (popupEditor_ != nullptr) {
        showHosted(popupEditor_->widget(), true);
        popupEditor_->draw(&context);
    } else if (popupRender_ != nullptr) {
        showHosted(popupRender_->widget(), true);
        popupRender_->draw(&context);
    }
    return RESULT_OK;
}

RESULT EditorExImpl::onEditorMouseRelease(IComponent*, int x) {
    QWidget* widget = qtWidgetOf(host_);
    if (widget == nullptr) return RESULT_NONE;
    // The button is the last kArrowWidth pixels: in a host 120 wide, x = 100 toggles the popup and
    // x = 99 does not.
    if (x >= widget->width() - kArrowWidth) {
        if (popupOpen_) {
            closePopup();
        } else {
            openPopup();
        }
    }
    widget->update();
    return RESULT_OK;
}

// Escape cancels the edit; Return and Enter go on to the next cell; Down drops the popup.
RESULT EditorExImpl::onEditorKeyRelease(IComponent*, int key) {
    switch (key) {
        case Qt::Key_Escape:
            return cancelEdit(this);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return nextEdit(this);
        case Qt::Key_Down:
            if (!popupOpen_) openPopup();
            return RESULT_OK;
        default:
            return RESULT_OK;
    }
}

RESULT EditorExImpl::onEditorHideEvent(IComponent*) {
    closePopup();
    return RESULT_OK;
}

RESULT EditorExImpl::onEditorTimeEvent(IComponent*, int) {
    if (!popupOpen_) return RESULT_OK;
    QWidget* widget = qtWidgetOf(host_);
    // Catches a host that is no longer visible, for instance because a parent was hidden, and
    // stops the timer along with the popup.
    if (widget == nullptr || !widget->isVisible()) {
        closePopup();
        return RESULT_OK;
    }
    // A tool window does not move with the grid, so each tick puts it back beside the host. Style
    // 1 content is placed again when the host paints.
    if (popupStyle_ != 1) placePopupContent();
    return RESULT_OK;
}

RESULT EditorExImpl::onPopupResizeEvent(IComponent*, int width, int height) {
    // The remembered size feeds the next popupPlacement. A resize to 150 by 320 is stored as 200
    // by 320.
    popupWidth_ = std::max(kMinimumPopupSize, width);
    popupHeight_ = std::max(kMinimumPopupSize, height);
    return RESULT_OK;
}

RESULT EditorExImpl::mouseReleaseSlot(IComponent* component, void** args) {
    auto* host = dynamic_cast<EditorExImpl*>(component);
    // A null result covers both a malformed argument array and a missing structure, so the sender
    // is read only after this check.
    const auto* mouse = eventArgument<gui::MouseEvent>(args);
    if (host == nullptr || mouse == nullptr) return RESULT_NONE;
    return host->onEditorMouseRelease(senderArgument(args), mouse->x);
}

RESULT EditorExImpl::keyReleaseSlot(IComponent* component, void** args) {
    auto* host = dynamic_cast<EditorExImpl*>(component);
    const auto* key = eventArgument<gui::KeyEvent>(args);
    if (host == nullptr || key == nullptr) return RESULT_NONE;
    return host->onEditorKeyRelease(senderArgument(args), key->key);
}

}  // namespace kiv::grid
