/*
 * Drives the Qt side of the tray icon: its context menu, its module and its double click.
 * refreshMenu merges the plugged and own definitions into source_ and fills a new menu from the
 * result. setModule creates and runs a module and keeps its view hidden until a double click shows
 * it. Without a module the double click sends the component's action signal instead.
 */
#include "kiv.gui/dialog/uitrayicon.h"
#include "kiv.gui/design/iuiview.h"

#include "kiv.gui/menu/popupmenuservice.h"

#include <QApplication>
#include <QStyle>
#include <vector>

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/procedurecall.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

namespace {

// The module's scene when it is a UI view, else null.
IComponent* viewOf(const common::feature::Module& module) {
    IComponent* owner = module.component();
    IComponent* scene = owner != nullptr ? owner->getPlug("scene") : nullptr;
    return scene != nullptr && scene->as(IUiView::kInterfaceId) != nullptr ? scene : nullptr;
}

// Until an icon id gives one: the application's icon, else the style's computer icon.
QIcon defaultIcon() {
    const QIcon icon = QApplication::windowIcon();
    return !icon.isNull() ? icon : QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

}  // namespace

// No Qt parent is given. source_ is a definition of its own, so merging never changes the plugged
// one.
UiTrayIcon::UiTrayIcon(IComponent* owner)
    : QSystemTrayIcon(nullptr),
      owner_(owner),
      source_(createComponent(std::string("kiv.gui.UiDefine"), nullptr)) {
    // Shown without an icon, the tray icon is not drawn and Qt warns.
    setIcon(defaultIcon());
    QObject::connect(this, &QSystemTrayIcon::activated, this, &UiTrayIcon::onActivated);
}

UiTrayIcon::~UiTrayIcon() {
    releaseModule();
    // At once: the icon may go during the application's last flush of deferred deletes.
    delete menu_;
    if (source_ != nullptr) source_->release();
}

void UiTrayIcon::forgetBinder() {
    // The component is going away; setModule and onActivated test this pointer before using it.
    owner_ = nullptr;
    Wrapper::forgetBinder();
}

void UiTrayIcon::refreshMenu(IComponent* plugged, IComponent* own) {
    // Deferred, because a refresh may be triggered from an entry of the menu that is still open.
    if (menu_ != nullptr) menu_->deleteLater();
    IUiDefine* source = IUiDefine::cast(source_);
    IResource* resource = source != nullptr ? IResource::cast(source->resource()) : nullptr;
    menu_ = new UiMenu(nullptr, resource);
    if (resource == nullptr) return;
    // Without this, entries merged by the previous refresh would appear again.
    source->clear();
    if (plugged != nullptr) source->merge(plugged);
    // Merged last, which puts the separator and exit entry below the plugged entries.
    source->merge(own);
    IComponent* found = nullptr;
    if (resource->menuDefine("", found) != RESULT_OK) return;
    // QSystemTrayIcon does not take ownership of the menu, so the destructor deletes it.
    if (fillMenuFromDefine(menu_, source_, found)) setContextMenu(menu_);
}

void UiTrayIcon::releaseModule() {
    if (module_.isValid()) module_.release();
}

// The path is kept and the old module released even if the new one cannot be created.
void UiTrayIcon::setModule(const std::wstring& url) {
    modulePath_ = url;
    releaseModule();
    IComponent* created = createComponent(url, nullptr);
    if (created == nullptr) return;
    if (!module_.bindTo(created)) {
        // No module holds the component after a failed bind, so it is released here.
        created->release();
        return;
    }
    callWithoutArguments(module_.component(), "activeModule");
    callWithoutArguments(module_.component(), "runModule");
    feature::TrayIconApp app(created);
    if (app.isValid() && owner_ != nullptr) app.component()->installPlugToSlot("trayIcon", owner_);
    QWidget* view = nativeWidget(viewOf(module_));
    // A module without a UI view has nothing to show on a double click and is not kept.
    if (view == nullptr) {
        module_.release();
        return;
    }
    view->setWindowFlags(view->windowFlags() | Qt::Window);
    const QRect screen = platform::primaryScreenGeometry();
    // Centres the view: 800 by 600 on a 1920 by 1080 screen at the origin lands at 560, 240.
    view->move(screen.left() + (screen.width() - view->width()) / 2,
               screen.top() + (screen.height() - view->height()) / 2);
    view->hide();
}

void UiTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::DoubleClick || owner_ == nullptr) return;
    // A valid module takes the double click entirely, so the action below is not tried.
    if (module_.isValid()) {
        if (IWidget* view = IWidget::cast(viewOf(module_))) view->show();
        return;
    }
    common::feature::Action action(owner_);
    if (!action.isValid()) return;
    unsigned long long number = 0;
    // The first slot carries the argument count, the second points to where the handle number is
    // written.
    void* args[] = {ProcArgs::countSlot(1), &number};
    if (action.kpc("getActionHandle", args) != RESULT_OK || number == 0) return;
    // The number is looked up rather than cast to a pointer, so one that matches no action sends
    // nothing.
    kiv::Action* handle = findActionHandle(number);
    if (handle != nullptr) sendSignal(owner_, kActionRunSignal, handle);
}

}  // namespace kiv::gui
