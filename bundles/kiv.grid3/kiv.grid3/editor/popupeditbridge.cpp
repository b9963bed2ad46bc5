/*
 * Ties a pop-up component to an editor widget, from creation to release. open() has the pop-up
 * made, turns its widget into a tool window of the editor and hands it the start values; show()
 * then places that window or runs it as a modal dialog. While it is open, navigation keys go from
 * the editor to the pop-up, its signals go to the host component, and takeValue() reads its
 * choice. close() cuts these ties at once but releases the pop-up later, since the call may come
 * from the pop-up's own code.
 */
#include "kiv.grid3/editor/popupeditbridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "kiv.common/features.h"
#include "kiv.grid3/editor/popupplacement.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace G3 {

namespace {

using kiv::grid3::kPopupRequestCloseCall;
using kiv::grid3::kPopupRequestCloseSignal;
using kiv::grid3::kPopupValueChangedCall;
using kiv::grid3::kPopupValueChangedSignal;

bool isForwardedKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

void connectToHost(kiv::IComponent* popup, kiv::IComponent* host, bool on) {
    const kiv::EventId changed(kPopupValueChangedSignal.id, kPopupValueChangedSignal.key);
    const kiv::EventId requestClose(kPopupRequestCloseSignal.id, kPopupRequestCloseSignal.key);
    if (on) {
        kiv::connectSignal(popup, changed, host, kPopupValueChangedCall.id, true);
        kiv::connectSignal(popup, requestClose, host, kPopupRequestCloseCall.id, true);
    } else {
        kiv::disconnectSignal(popup, changed, host, kPopupValueChangedCall.id);
        kiv::disconnectSignal(popup, requestClose, host, kPopupRequestCloseCall.id);
    }
}

PopupEditBridge::Creator& defaultCreator() {
    static PopupEditBridge::Creator creator;
    return creator;
}

// Each bridge copies the creator when it is constructed, so a later setDefaultCreator() reaches
// new bridges only.
PopupEditBridge::Creator startCreator() {
    if (defaultCreator()) return defaultCreator();
    return [](const std::string& id) { return kiv::createComponent(id, nullptr); };
}

}  // namespace

void PopupEditBridge::setDefaultCreator(Creator creator) {
    defaultCreator() = std::move(creator);
}

PopupEditBridge::PopupEditBridge(QWidget& editor)
    : QObject(&editor),
      editor_(editor),
      creator_(startCreator()),
      screenAt_(
          [](const QPoint& point) { return kiv::gui::platform::availableGeometryAt(point); }) {}

// The editor goes: the pop-up's window goes back to its component, which is released now.
PopupEditBridge::~PopupEditBridge() {
    if (!isOpen()) return;
    if (window_ != nullptr) {
        window_->hide();
        // As a child of the editor, the window would be deleted along with it instead of staying
        // with its component.
        window_->setParent(nullptr);
    }
    if (host() != nullptr) connectToHost(popup_.component(), host(), false);
    holdHost(nullptr);
    popup_.release();
}

kiv::IComponent* PopupEditBridge::host() const {
    return host_ != nullptr ? host_->component() : nullptr;
}

void PopupEditBridge::holdHost(kiv::IComponent* host) {
    kiv::ComponentWeakRef* next = host != nullptr ? host->runtimeData().weakRef() : nullptr;
    // The new reference is taken before the old one is dropped, so holding the same host again
    // cannot lose its weak reference in between.
    if (next != nullptr) next->incRef();
    if (host_ != nullptr) host_->decRef();
    host_ = next;
}

bool PopupEditBridge::isModuleId(const std::wstring& id) {
    if (id.empty()) return false;
    if (id[0] == L':') return true;
    // The length test keeps size() - 3 from wrapping round on shorter ids. The comparison is
    // case-sensitive.
    return id.size() >= 3 && id.compare(id.size() - 3, 3, L".jm") == 0;
}

void PopupEditBridge::initialValues(const std::string& key, const std::wstring& fieldName,
                                    const std::wstring& value, kiv::data::Record& out) {
    out.setValueByName("", key);
    std::string head;
    // Only the part before the first dot names the value: "cust.name" gives "cust". Without a dot,
    // find() returns npos and the whole name is taken.
    kiv::unicodeToAnsi(fieldName.substr(0, fieldName.find(L'.')), head);
    out.setValueByName(head, value);
}

bool PopupEditBridge::open(const Request& request) {
    // A pop-up that is already open stays as it is; the new request is not read.
    if (isOpen()) return true;
    if (request.popupField.empty() || !isModuleId(request.moduleId)) return false;
    std::string moduleId;
    kiv::unicodeToAnsi(request.moduleId, moduleId);
    kiv::IComponent* made = creator_(moduleId);
    if (made == nullptr) return false;
    kiv::IComponent* widget = nullptr;
    if (popup_.bindTo(made)) widget = made->getPlug("widget");
    // owner() carries the widget's address as a number, so the cast holds only for a plug whose
    // owner is a QWidget.
    QWidget* shown = widget != nullptr
                         ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()))
                         : nullptr;
    if (shown == nullptr) {
        // Without a window the pop-up is of no use: popup_ lets go of the component first, then
        // the component is released.
        popup_.bindTo(nullptr);
        made->release();
        return false;
    }
    holdHost(request.host);
    popupField_ = request.popupField;
    kiv::common::feature::Module module(made);
    if (module.isValid()) {
        module.kpc("activeModule", kiv::ProcArgs().data());
        module.kpc("runModule", kiv::ProcArgs().data());
    }
    window_ = shown;
    // Must come before setWindowFlags(): setParent() makes the widget an embedded child, and the
    // Qt::Tool flag turns it into a window of its own again.
    window_->setParent(&editor_);
    bool resizable = true;
    kiv::ProcArgs resize;
    // The pop-up answers through the two pointers; if it leaves the first alone, the window stays
    // resizable.
    resize.push(&resizable);
    resize.push(&modal_);
    popup_.kpc("getResize", resize.data());
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint;
    if (!resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
    window_->setWindowFlags(flags);

    kiv::data::Record values;
    if (request.values != nullptr) {
        values.copyFrom(*request.values);
    } else {
        initialValues(request.key, request.fieldName, request.value, values);
    }
    // Connected before the init signal and onInit, so what the pop-up signals while it starts
    // already reaches the host.
    if (host() != nullptr) {
        connectToHost(made, host(), true);
        std::string key = request.key;
        std::wstring field = request.fieldName;
        kiv::gui::sendSignal(host(), kiv::grid3::kPopupInitSignal, key, field, popup_);
    }
    // Tested again because the host's handler was given popup_ and may have closed the pop-up. The
    // return value below allows for the same during onInit.
    if (isOpen()) {
        std::string key = request.initKey != nullptr ? *request.initKey : request.key;
        std::wstring popupField = popupField_;
        kiv::ProcArgs init;
        init.push(&key);
        init.push(&popupField);
        init.push(&values);
        popup_.component()->kpc("onInit", init.data());
    }
    editor_.installEventFilter(this);
    return isOpen();
}

int PopupEditBridge::show() {
    if (!isOpen() || window_ == nullptr) return 0;
    if (modal_) return showModal();
    place();
    window_->show();
    return 0;
}

void PopupEditBridge::followEditor() {
    if (!isOpen() || window_ == nullptr || modal_ || !window_->isVisible()) return;
    place();
}

void PopupEditBridge::place() {
    const QRect anchor(editor_.mapToGlobal(QPoint(0, 0)), editor_.size());
    // The editor's centre picks the screen, so an editor lying across two screens still gets one
    // definite area.
    const QRect placed = placePopup(anchor, window_->size(), screenAt_(anchor.center()));
    if (placed != window_->geometry()) window_->setGeometry(placed);
}

kiv::IComponent* PopupEditBridge::sceneView() const {
    kiv::common::feature::Module module(popup_.component());
    kiv::IComponent* owner = module.isValid() ? module.component() : nullptr;
    kiv::IComponent* scene = owner != nullptr ? owner->getPlug("scene") : nullptr;
    return scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
}

// Asks the scene to end the dialog, which lets the execDialog call in showModal() return. False
// when no dialog runs or the view does not accept the call.
bool PopupEditBridge::endModal(int result) {
    kiv::IComponent* view = inModal_ ? sceneView() : nullptr;
    if (view == nullptr) return false;
    kiv::ProcArgs args;
    args.push(&result);
    return view->kpc("closeDialog", args.data()) == kiv::RESULT_OK;
}

int PopupEditBridge::showModal() {
    kiv::IComponent* view = sceneView();
    if (view == nullptr || inModal_) return 0;  // no scene to show: nothing is shown
    // execDialog blocks until the dialog ends, and the editor may be deleted meanwhile, taking
    // this bridge with it. Once self is null, only locals may be used.
    QPointer<PopupEditBridge> self(this);
    inModal_ = true;
    int mode = 0;
    kiv::ProcArgs args;
    args.push(&mode);
    view->kpc("execDialog", args.data());
    if (self.isNull()) return mode;
    inModal_ = false;
    // close() ran during the dialog and parked the pop-up here, because its scene was still in
    // use.
    if (closedInModal_.isValid()) {
        kiv::grid3::feature::PopupEdit held;
        held.shareFrom(closedInModal_);
        closedInModal_.bindTo(nullptr);
        QTimer::singleShot(0, QApplication::instance(), [held]() mutable { held.release(); });
    }
    return mode;
}

void PopupEditBridge::forwardKey(int key) {
    if (!isOpen()) return;
    kiv::ProcArgs args;
    args.push(&key);
    popup_.component()->kpc("onEditorKeyPressed", args.data());
}

void PopupEditBridge::filterText(const std::wstring& text) {
    if (!isOpen()) return;
    std::wstring typed = text;
    kiv::ProcArgs args;
    args.push(&typed);
    popup_.component()->kpc("onTextFilter", args.data());
}

bool PopupEditBridge::takeValue(kiv::data::Variant& out) {
    if (!isOpen()) return false;
    std::string key;
    kiv::data::Record values;
    kiv::ProcArgs args;
    // The pop-up fills in a key as well, but only the value named by popupField_ is handed on.
    args.push(&key);
    args.push(&values);
    popup_.component()->kpc("onGetValue", args.data());
    std::string name;
    kiv::unicodeToAnsi(popupField_, name);
    return values.getValueByName(name, out);
}

void PopupEditBridge::close() {
    if (!isOpen()) return;
    editor_.removeEventFilter(this);
    if (host() != nullptr) kiv::gui::sendSignal(host(), kiv::grid3::kPopupCloseSignal, popup_);
    kiv::grid3::feature::PopupEdit held;
    // held carries the pop-up on to its release, so popup_ can be unbound before hide() sends
    // events that might call back into the bridge.
    held.shareFrom(popup_);
    if (host() != nullptr) connectToHost(popup_.component(), host(), false);
    popup_.bindTo(nullptr);
    if (window_ != nullptr) {
        window_->hide();
        window_->setParent(nullptr);
    }
    window_ = nullptr;
    holdHost(nullptr);
    if (inModal_) {
        // The dialog runs in the pop-up's scene: the pop-up goes after it has returned.
        closedInModal_.shareFrom(held);
        return;
    }
    // The timer's context is the application, not this bridge, so the release still takes place if
    // the bridge is deleted first.
    QTimer::singleShot(0, QApplication::instance(), [held]() mutable { held.release(); });
}

bool PopupEditBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &editor_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both Enter keys reach the pop-up as Key_Enter, and the editor does not see them.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        forwardKey(Qt::Key_Enter);
        return true;
    }
    if (isForwardedKey(key)) {
        forwardKey(key);
        return true;
    }
    // Escape is swallowed without being forwarded; the remaining keys go on to the editor as
    // usual.
    return key == Qt::Key_Escape;
}

}  // namespace G3
