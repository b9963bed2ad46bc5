/*
 * Offers a menu action that shows the log module's scene as a separate, centred window. The
 * constructor makes the UI definition, registers the action in it and loads the log module;
 * onActionRun later takes the scene from that module. A missing module or scene makes the action
 * do nothing.
 */
#include "kiv.designer/tools/debugservertrayhelperimpl.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/module/modulecreation.h"

namespace kiv::designer {

DebugServerTrayHelperImpl::DebugServerTrayHelperImpl(MetaObject* meta, IComponent* parent) {
    // Comes first because the UI definition and the log module are created as children of this
    // object.
    runtimeData().create(meta, this, parent, true);
    logModuleUrl_ = L":lib/atelix/日志/运行日志.jm";
    uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), this);
    showLogAction_.create(kShowLogActionId, L"显示日志", this, "onActionRun");
    addShowLogEntry();
    IComponent* module = createModule(logModuleUrl_, this);
    // A module that cannot be bound is released here, and the slot stays empty.
    if (module != nullptr && !logModule_.bindTo(module)) module->release();
}

DebugServerTrayHelperImpl::~DebugServerTrayHelperImpl() {
    showLogAction_.destroy();
    // The UI definition and the log module are children: they end with the runtime data.
    runtimeData().release();
}

void DebugServerTrayHelperImpl::addShowLogEntry() {
    auto* define = gui::IUiDefine::cast(uiDefine_);
    if (define == nullptr) return;
    define->addAction(&showLogAction_);
    auto* resource = gui::IResource::cast(define->resource());
    IComponent* found = nullptr;
    // The lookup runs first, so a menu is created only when none is found.
    if (resource == nullptr || (resource->menuDefine("", found) != RESULT_OK &&
                                resource->createMenuDefine("", found) != RESULT_OK)) {
        return;
    }
    // The menu entry names the action by its id, the same id it was created with.
    if (auto* menu = gui::IMenuDefine::cast(found)) menu->addAction("", kShowLogActionId);
}

RESULT DebugServerTrayHelperImpl::getUiDefine(IComponent*& out) {
    out = uiDefine_;
    return RESULT_OK;
}

RESULT DebugServerTrayHelperImpl::setLogModuleUrl(const std::wstring& url) {
    logModuleUrl_ = url;
    return RESULT_OK;
}

RESULT DebugServerTrayHelperImpl::onActionRun(Action*) {
    IComponent* module = logModule_.component();
    IComponent* scene = module != nullptr ? module->getPlug("scene") : nullptr;
    if (scene == nullptr || scene->as("kiv.gui.IUiView") == nullptr) return RESULT_OK;
    QWidget* view = gui::nativeObject<QWidget>(scene, "kiv.gui.IWidget");
    if (view == nullptr) return RESULT_OK;
    // Qt hides a widget when its parent or window flags change, so show() has to come last.
    if (view->parentWidget() != nullptr) view->setParent(nullptr);
    view->setWindowFlags(view->windowFlags() | Qt::Window);
    view->setWindowTitle(QString::fromStdWString(kWindowTitle));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the view in the area left free by taskbars: with left 0, width 1920 and a view
        // 800 wide, x is 560. Adding left and top keeps this right when the area does not start at
        // 0.
        view->move(area.left() + (area.width() - view->width()) / 2,
                   area.top() + (area.height() - view->height()) / 2);
    }
    view->show();
    return RESULT_OK;
}

IComponent* DebugServerTrayHelperImpl::getPlug(const std::string& name) {
    return name == kUiDefinePlug ? uiDefine_ : nullptr;
}

}  // namespace kiv::designer
