/*
 * Backs the tray icon component with state kept here and a Qt icon reached through binder_, whose
 * pointer is tested before it is dereferenced. The constructor attaches the Qt icon, builds a
 * definition holding the exit entry and then fills the menu; plugging or unplugging a UI
 * definition fills it again. exec shows the icon and may block in the application's loop until
 * something quits it. The exit entry and close() share one action and its flag, which exec checks
 * before it starts a loop.
 */
#include "kiv.gui/dialog/trayiconimpl.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QThread>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/platform/text.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

namespace {

// Serves both as the action's own id and as the reference in the menu definition; the entry finds
// its action only while the two match.
constexpr const char* kCloseActionId = "tray_close";
constexpr const wchar_t* kCloseLabel = L"退出系统";
constexpr const char* kCloseIconId = "kiv.gui/resource/退出.png";

}  // namespace

TrayIconImpl::CloseAction::CloseAction()
    : application_(createComponent(std::string("kiv.gui.Application"), nullptr)) {
    create(kCloseActionId, kCloseLabel, nullptr, std::string());
    setIconId(kCloseIconId);
}

void TrayIconImpl::CloseAction::close() {
    // Set before quitting and never cleared, so an exec(false) that comes after a close skips the
    // loop instead of blocking.
    closed_ = true;
    if (IApplication* application = application_.get()) application->quit();
}

TrayIconImpl::TrayIconImpl(MetaObject* meta, IComponent* parent) {
    // The first callback rebuilds the menu with the newly plugged definition, the second without
    // any. Both ignore components that are not UI definitions.
    plugs_.slot(
        uiDefine_, kUiDefineInterface,
        [this](IComponent* define) {
            if (isUiDefine(define)) refreshMenu(define);
        },
        [this](IComponent* define) {
            if (isUiDefine(define)) refreshMenu(nullptr);
        });
    runtimeData().create(meta, this, parent, true);
    // The order matters: refreshMenu does nothing without the Qt icon, and it passes on
    // ownDefine_, so both must exist before the first refresh.
    binder_.attach(new UiTrayIcon(this));
    createOwnDefine();
    refreshMenu(nullptr);
}

TrayIconImpl::~TrayIconImpl() {
    binder_.releaseObject();
    uiDefine_.unplug();
    // Released after the slot is emptied, because the slot's callback hands this definition to
    // refreshMenu.
    if (ownDefine_ != nullptr) ownDefine_->release();
    runtimeData().release();
}

// Leaves ownDefine_ without an exit entry when the resource or its menu definition cannot be had.
void TrayIconImpl::createOwnDefine() {
    ownDefine_ = createComponent(std::string("kiv.gui.UiDefine"), nullptr);
    IUiDefine* own = IUiDefine::cast(ownDefine_);
    IResource* resource = own != nullptr ? IResource::cast(own->resource()) : nullptr;
    IComponent* found = nullptr;
    // The menu definition with the empty name is looked up first and created only if the lookup
    // fails.
    if (resource == nullptr || (resource->menuDefine("", found) != RESULT_OK &&
                                resource->createMenuDefine("", found) != RESULT_OK)) {
        return;
    }
    IMenuDefine* define = IMenuDefine::cast(found);
    if (define == nullptr) return;
    define->addSeparator("", "");
    define->addAction("", kCloseActionId);
    // The menu entry above names the action only by id; this supplies the action itself. It is a
    // member, so it outlives the release of ownDefine_ in the destructor.
    own->addAction(&closeAction_);
}

// The address of the Qt icon as a number, not that of this component.
uint64_t TrayIconImpl::owner() const {
    return reinterpret_cast<uintptr_t>(binder_.ui());
}

bool TrayIconImpl::isUiDefine(IComponent* component) {
    return component != nullptr && component->as(kUiDefineInterface) != nullptr;
}

void TrayIconImpl::refreshMenu(IComponent* plugged) {
    if (UiTrayIcon* ui = binder_.ui()) ui->refreshMenu(plugged, ownDefine_);
}

RESULT TrayIconImpl::setModule(const std::wstring& url) {
    if (UiTrayIcon* ui = binder_.ui()) ui->setModule(url);
    return RESULT_OK;
}

// Without a Qt icon the output keeps its old value, though the result is still RESULT_OK.
RESULT TrayIconImpl::module(std::wstring& out) {
    if (UiTrayIcon* ui = binder_.ui()) out = ui->modulePath();
    return RESULT_OK;
}

RESULT TrayIconImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT TrayIconImpl::id(std::string& out) {
    out = id_;
    return RESULT_OK;
}

RESULT TrayIconImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return RESULT_OK;
}

RESULT TrayIconImpl::label(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

// The id is stored first, so iconId() returns it even when no icon can be shown. A failure in any
// later step leaves the current icon in place and is not reported.
RESULT TrayIconImpl::setIconId(const std::string& iconId) {
    iconId_ = iconId;
    UiTrayIcon* ui = binder_.ui();
    std::wstring url;
    std::wstring path;
    // Evaluated left to right: the conversion fills url, which the path lookup then reads.
    if (ui != nullptr && QSystemTrayIcon::isSystemTrayAvailable() && ansiToUnicode(iconId, url) &&
        getResourceUrl(url, path, true)) {
        ui->setIcon(QIcon(platform::fromWide(path)));
        // Setting an icon also shows it, with no separate setVisiable call.
        ui->setVisible(true);
    }
    return RESULT_OK;
}

RESULT TrayIconImpl::iconId(std::string& out) {
    out = iconId_;
    return RESULT_OK;
}

RESULT TrayIconImpl::setToolTip(const std::wstring& text) {
    toolTip_ = text;
    if (UiTrayIcon* ui = binder_.ui()) ui->setToolTip(platform::fromWide(text));
    return RESULT_OK;
}

RESULT TrayIconImpl::toolTip(std::wstring& out) {
    out = toolTip_;
    return RESULT_OK;
}

// The menu follows the enabled state.
RESULT TrayIconImpl::setEnabled(bool enabled) {
    enabled_ = enabled;
    UiTrayIcon* ui = binder_.ui();
    if (ui != nullptr && ui->menu() != nullptr) ui->menu()->setEnabled(enabled);
    return RESULT_OK;
}

RESULT TrayIconImpl::isEnabled(bool& out) {
    out = enabled_;
    return RESULT_OK;
}

// Visibility lives only in the Qt icon, so without one there is nothing to set or read and the
// result is RESULT_NONE, unlike the setters that keep their value here.
RESULT TrayIconImpl::setVisiable(bool visible) {
    UiTrayIcon* ui = binder_.ui();
    if (ui == nullptr) return RESULT_NONE;
    ui->setVisible(visible);
    return RESULT_OK;
}

RESULT TrayIconImpl::isVisiable(bool& out) {
    UiTrayIcon* ui = binder_.ui();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->isVisible();
    return RESULT_OK;
}

RESULT TrayIconImpl::setRecord(const data::Record& record) {
    // Clearing first would empty the source if a caller passed the component's own record.
    if (&record != &record_) {
        record_.clear();
        record_.copyFrom(record, true);
    }
    return RESULT_OK;
}

RESULT TrayIconImpl::record(data::Record& out) {
    if (&out == &record_) return RESULT_OK;
    out.clear();
    out.copyFrom(record_, true);
    return RESULT_OK;
}

// Succeeds with 0, the number that UiTrayIcon::onActivated takes as no action.
RESULT TrayIconImpl::actionHandle(unsigned long long& out) {
    out = 0;
    return RESULT_OK;
}

// Empties the slot before anything else. Null or a component that is not a UI definition therefore
// just removes the current one and counts as success.
bool TrayIconImpl::plugUiDefine(IComponent* define) {
    uiDefine_.unplug();
    return !isUiDefine(define) || uiDefine_.plug(define);
}

bool TrayIconImpl::unplugUiDefine(IComponent*) {
    return uiDefine_.unplug();
}

RESULT TrayIconImpl::showMessage(const std::wstring& title, const std::wstring& message,
                                 int milliseconds) {
    if (UiTrayIcon* ui = binder_.ui()) {
        ui->showMessage(platform::fromWide(title), platform::fromWide(message),
                        QSystemTrayIcon::Information, milliseconds);
    }
    return RESULT_OK;
}

// One run of the application's loop, which the last window closing does not end. A loop that
// runs already (a nested call) is not started again: the call returns after showing the icon.
RESULT TrayIconImpl::exec(bool showOnly) {
    UiTrayIcon* ui = binder_.ui();
    if (ui == nullptr) return RESULT_OK;
    ui->setVisible(true);
    // loopLevel() is 0 when no event loop runs in this thread. exec(true), or a call at level 1,
    // returns here and leaves the icon visible.
    if (showOnly || QThread::currentThread()->loopLevel() > 0) return RESULT_OK;
    Application application(createComponent(std::string("kiv.gui.Application"), nullptr));
    if (!closeAction_.closed() && application.get() != nullptr) {
        QApplication::setQuitOnLastWindowClosed(false);
        application.get()->exec();
    }
    // Fetched again because the Qt icon may have gone while the loop ran.
    if (UiTrayIcon* still = binder_.ui()) still->setVisible(false);
    return RESULT_OK;
}

RESULT TrayIconImpl::close() {
    closeAction_.close();
    return RESULT_OK;
}

}  // namespace kiv::gui
