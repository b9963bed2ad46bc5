#include "kiv.bworkbench/workbenchimpl.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/windowparts.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/base/datatype.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"

namespace kiv::bworkbench {

namespace {

constexpr const char* kBlockInterface = "kiv.gui.IUiDefineBlock";
constexpr const char* kOrganisation = "kiv";
constexpr const char* kSettingsApplication = "app";
// Qt's tool buttons with the text under the icon.
constexpr int kTextUnderIcon = 3;

// Without a window manager a maximize request changes nothing: the window first takes the
// screen's free area, so that it fills the screen either way.
void fillScreen(gui::IMainWindow& main) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    main.setGeometry(area.x(), area.y(), area.width(), area.height());
}

void postItem(IComponent* receiver, unsigned item) {
    const data::Variant value(item);
    add_runlater(receiver, &value);
}

}  // namespace

WorkbenchImpl::WorkbenchImpl(MetaObject* meta, IComponent*)
    : application_("application", this),
      servers_("Server", this),
      module_("module", this),
      block_("UiDefineBlock", this) {
    // A plugged module's scene is shown; a block coming or going rebuilds the UI (one going may
    // be being released, so it is not asked what it is).
    const auto blockCame = [this](IComponent* plug) {
        if (plug != nullptr && plug->as(kBlockInterface) != nullptr) requestUiUpdate();
    };
    plugs_.slot(application_, IApplication::kInterfaceId)
        .multiSlot(servers_, nullptr)
        .featureSlot(module_,
                     [this](IComponent* plug) {
                         if (plug != nullptr) showModuleScene(plug);
                     })
        .slot(block_, kBlockInterface, blockCame, [this](IComponent*) { requestUiUpdate(); });
    guiApplication_.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    runtimeData().create(meta, this, nullptr, true);
    const std::wstring program = kiv_runtime_exepath_get();
    if (!program.empty()) QCoreApplication::addLibraryPath(QString::fromStdWString(program));
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + "/plugins/");
    mainWindow_.____attach(kiv_component_create("kiv.gui.MainWindow", nullptr));
    centralWidget_.____attach(kiv_component_create("kiv.gui.Widget", nullptr));
    if (gui::IMainWindow* main = window()) main->setCentralWidget(centralWidget_.component());
    firstShow_ = true;
    connectNotify(EventId(kApplicationExitNotify, ""), this, "onApplicationExit", false);
    connectNotify(EventId(kRequestAppExitNotify, ""), this, "onRequestAppExit", false);
}

WorkbenchImpl::~WorkbenchImpl() {
    disconnectNotify(EventId(kApplicationExitNotify, ""), this);
    disconnectNotify(EventId(kRequestAppExitNotify, ""), this);
    servers_.stop();
    for (auto& dock : dockViews_) dock->release();
    dockViews_.clear();
    if (IComponent* shown = shownModule_.component()) shown->release();
    shownModule_.____attach(ModuleFeature::kType, nullptr);
    mainWindow_.release();
    application_.unplug();
    servers_.clear();
    module_.detach();
    block_.unplug();
    runtimeData().release();
}

IComponent* WorkbenchImpl::application() {
    return application_.component();
}

IComponent* WorkbenchImpl::mainWindow() {
    return mainWindow_.component();
}

bool WorkbenchImpl::installApplication(IApplication* application) {
    return application_.plug(application);
}

bool WorkbenchImpl::installServer(IComponent* server) {
    return servers_.add(server);
}

bool WorkbenchImpl::installModule(IComponent* module) {
    return module_.plug(module);
}

bool WorkbenchImpl::installUiDefineBlock(IComponent* block) {
    block_.unplug();
    if (block != nullptr && block->as(kBlockInterface) != nullptr) block_.plug(block);
    return true;
}

bool WorkbenchImpl::uninstallApplication() {
    return application_.unplug();
}

bool WorkbenchImpl::uninstallServer(IComponent* server) {
    return servers_.remove(server);
}

bool WorkbenchImpl::uninstallModule() {
    module_.detach();
    return true;
}

bool WorkbenchImpl::uninstallUiDefineBlock() {
    return block_.unplug();
}

RESULT WorkbenchImpl::setTitle(const std::wstring& title) {
    // The program's name on the desktop: windows without a title of their own (the frameless
    // login) show it, the others show it after theirs.
    QGuiApplication::setApplicationDisplayName(QString::fromStdWString(title));
    gui::IMainWindow* main = window();
    return main != nullptr ? main->setLabel(title) : RESULT_NONE;
}

RESULT WorkbenchImpl::run() {
    gui::IMainWindow* main = window();
    if (main != nullptr) main->setToolbarStyle(kTextUnderIcon);
    if (IApplication* app = application_.get(); app != nullptr && app->login() != RESULT_OK) {
        return RESULT_NONE;
    }
    if (main != nullptr && firstShow_) {
        main->setVisible(false);
        main->setGeometry(30, 50, 1024, 768);
        if (main->restoreGeometry(kOrganisation, kSettingsApplication) != RESULT_OK) {
            fillScreen(*main);
            main->showMaximized();
        }
        main->restoreState(kOrganisation, kSettingsApplication, "perspectives", "default");
        main->setVisible(true);
        firstShow_ = false;
    }
    if (main == nullptr || main->show() != RESULT_OK) return RESULT_NONE;
    postItem(this, kLoadItem);
    servers_.start();
    if (gui::IApplication* loop = guiApplication_.get()) loop->exec();
    servers_.stop();
    saveWindowState();
    return RESULT_OK;
}

RESULT WorkbenchImpl::addDockView(const std::wstring& title, IComponent* widget, int area) {
    if (widget != nullptr) dockViews_.push_back(makeDockView(window(), title, widget, area));
    return RESULT_OK;
}

RESULT WorkbenchImpl::close() {
    if (gui::IMainWindow* main = window()) main->close();
    return RESULT_OK;
}

RESULT WorkbenchImpl::requestUiUpdate() {
    postItem(this, kRebuildItem);
    return RESULT_OK;
}

RESULT WorkbenchImpl::onApplicationExit() {
    servers_.stop();
    saveWindowState();
    return RESULT_OK;
}

RESULT WorkbenchImpl::onRequestAppExit() {
    return close();
}

IComponent* WorkbenchImpl::getPlug(const std::string& name) {
    if (name == "application") return application();
    if (name == "mainWindow") return mainWindow();
    return nullptr;
}

RESULT WorkbenchImpl::onRunLater(const std::list<data::Variant>& items) {
    IApplication* app = application_.get();
    if (app == nullptr) return RESULT_NONE;
    bool load = false;
    bool rebuild = false;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_UINT32) continue;
        unsigned value = 0;
        item.get(value);
        load = load || value == kLoadItem;
        rebuild = rebuild || value == kLoadItem || value == kRebuildItem;
    }
    if (load) app->loadMainModule(this);
    if (rebuild) rebuildUi();
    return RESULT_OK;
}

void WorkbenchImpl::showModuleScene(IComponent* module) {
    shownModule_.____attach(ModuleFeature::kType, module);
    IComponent* holder = shownModule_.component();
    IComponent* scene = holder != nullptr ? holder->getPlug("scene") : nullptr;
    if (layOutScene(centralWidget_.component(), scene)) requestUiUpdate();
}

void WorkbenchImpl::rebuildUi() {
    gui::IMainWindow* main = window();
    IApplication* app = application_.get();
    if (main == nullptr || app == nullptr) return;
    main->clearActions();
    main->clearMenus();
    main->clearToolBars();
    main->updateMenuBar();
    main->updateToolBars(std::string());
    app->refreshUiDefine();
    IComponent* define = app->getUiDefine();
    Component scratch(kiv_component_create("kiv.gui.UiDefine", nullptr));
    if (IComponent* block = block_.component(); block != nullptr && scratch.isValid()) {
        IComponent* target = scratch.component();
        void* args[] = {ProcArgs::countSlot(1), &target};
        block->kpc("buildUiDefine", args);
    }
    mergeUiDefine(*main, define);
    if (block_.component() != nullptr) mergeUiDefine(*main, scratch.component());
    main->updateMenuBar();
    main->updateToolBars(std::string());
}

void WorkbenchImpl::saveWindowState() {
    gui::IMainWindow* main = window();
    if (main == nullptr) return;
    writeWindowPosition(*main);
    main->saveGeometry(kOrganisation, kSettingsApplication);
    main->saveState(kOrganisation, kSettingsApplication, "perspectives", "default");
}

gui::IMainWindow* WorkbenchImpl::window() const {
    return mainWindow_.get();
}

}  // namespace kiv::bworkbench
