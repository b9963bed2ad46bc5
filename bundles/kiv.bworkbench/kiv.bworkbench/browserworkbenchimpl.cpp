#include "kiv.bworkbench/browserworkbenchimpl.h"

#include <QCoreApplication>

#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/windowparts.h"
#include "kiv/base/datatype.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"

namespace kiv::bworkbench {

namespace {

constexpr const char* kUiDefineBlockInterface = "kiv.gui.IUiDefineBlock";
constexpr const char* kBrowserOrganisation = "kiv";
constexpr const char* kBrowserSettings = "kbrowser";

}  // namespace

BrowserWorkbenchImpl::BrowserWorkbenchImpl(MetaObject* meta, IComponent*)
    : servers_("Server", this), mainModule_("MainModule", this), block_("UiDefineBlock", this) {
    // A plugged main module's scene is laid out in the module widget.
    plugs_.multiSlot(servers_, nullptr)
        .featureSlot(mainModule_,
                     [this](IComponent* plug) {
                         if (plug == nullptr) return;
                         ModuleFeature module(plug);
                         IComponent* holder = module.component();
                         IComponent* scene = holder != nullptr ? holder->getPlug("scene") : nullptr;
                         if (layOutScene(moduleWidget_.component(), scene)) requestUiUpdate();
                     })
        .slot(block_, kUiDefineBlockInterface);
    guiApplication_.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    runtimeData().create(meta, this, nullptr, true);
    const std::wstring program = kiv_runtime_exepath_get();
    if (!program.empty()) QCoreApplication::addLibraryPath(QString::fromStdWString(program));
    mainWindow_.____attach(kiv_component_create("kiv.gui.MainWindow", nullptr));
    moduleWidget_.____attach(kiv_component_create("kiv.gui.ModuleWidget", nullptr));
    if (gui::IMainWindow* main = window()) main->setCentralWidget(moduleWidget_.component());
    uiDefine_.____attach(kiv_component_create("kiv.gui.UiDefine", this));
    connectNotify(EventId(kApplicationExitNotify, ""), this, "onApplicationExit", false);
}

BrowserWorkbenchImpl::~BrowserWorkbenchImpl() {
    disconnectNotify(EventId(kApplicationExitNotify, ""), this);
    servers_.stop();
    for (auto& dock : dockViews_) dock->release();
    dockViews_.clear();
    servers_.clear();
    mainModule_.detach();
    block_.unplug();
    runtimeData().release();
}

RESULT BrowserWorkbenchImpl::setStartModule(const std::wstring& module) {
    startModule_ = module;
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::getStartModule(std::wstring& out) {
    out = startModule_;
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::setToolButtonStyle(int style) {
    toolButtonStyle_ = style;
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::getToolButtonStyle(int& out) {
    out = toolButtonStyle_.value_or(kTextUnderIcon);
    return RESULT_OK;
}

IComponent* BrowserWorkbenchImpl::mainWindow() {
    return mainWindow_.component();
}

bool BrowserWorkbenchImpl::installServer(IComponent* server) {
    return servers_.add(server);
}

bool BrowserWorkbenchImpl::installMainModule(IComponent* module) {
    return mainModule_.plug(module);
}

bool BrowserWorkbenchImpl::installUiDefineBlock(IComponent* block) {
    block_.unplug();
    if (block != nullptr && block->as(kUiDefineBlockInterface) != nullptr) block_.plug(block);
    return true;
}

bool BrowserWorkbenchImpl::uninstallServer(IComponent* server) {
    return servers_.remove(server);
}

bool BrowserWorkbenchImpl::uninstallMainModule() {
    mainModule_.detach();
    return true;
}

bool BrowserWorkbenchImpl::uninstallUiDefineBlock() {
    return block_.unplug();
}

RESULT BrowserWorkbenchImpl::setTitle(const std::wstring& title) {
    gui::IMainWindow* main = window();
    return main != nullptr ? main->setLabel(title) : RESULT_NONE;
}

RESULT BrowserWorkbenchImpl::run() {
    gui::IMainWindow* main = window();
    if (main == nullptr) return RESULT_NONE;
    main->setToolbarStyle(toolButtonStyle_.value_or(kTextUnderIcon));
    main->setGeometry(0, 0, 800, 600);
    data::Record position;
    if (readConfig("mainwindow_pos", position)) {
        int left = 0;
        int top = 0;
        int width = 800;
        int height = 600;
        position.getValueByName("left", left);
        position.getValueByName("top", top);
        position.getValueByName("width", width);
        position.getValueByName("height", height);
        main->setGeometry(left, top, width, height);
    }
    if (main->show() != RESULT_OK) return RESULT_NONE;
    const data::Variant item(kRefreshItem);
    add_runlater(this, &item);
    servers_.start();
    if (gui::IApplication* loop = guiApplication_.get()) loop->exec();
    servers_.stop();
    saveWindowState();
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::addDockView(const std::wstring& title, IComponent* widget, int area) {
    if (widget != nullptr) dockViews_.push_back(makeDockView(window(), title, widget, area));
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::close() {
    if (gui::IMainWindow* main = window()) main->close();
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::requestUiUpdate() {
    const data::Variant item(kBlockRefreshItem);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT BrowserWorkbenchImpl::onApplicationExit() {
    saveWindowState();
    servers_.stop();
    return RESULT_OK;
}

IComponent* BrowserWorkbenchImpl::getPlug(const std::string& name) {
    return name == "mainWindow" ? mainWindow() : nullptr;
}

RESULT BrowserWorkbenchImpl::onRunLater(const std::list<data::Variant>& items) {
    bool refresh = false;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_UINT32) continue;
        unsigned value = 0;
        item.get(value);
        refresh = refresh || value == kRefreshItem ||
                  (value == kBlockRefreshItem && block_.component() != nullptr);
    }
    if (refresh) refreshUi();
    return RESULT_OK;
}

void BrowserWorkbenchImpl::refreshUi() {
    gui::IMainWindow* main = window();
    if (main == nullptr) return;
    main->clearActions();
    main->clearMenus();
    main->clearToolBars();
    gui::IUiDefine* ui = uiDefine_.get();
    if (ui != nullptr) ui->clear();
    if (IComponent* block = block_.component(); block != nullptr && ui != nullptr) {
        IComponent* target = uiDefine_.component();
        void* args[] = {ProcArgs::countSlot(1), &target};
        block->kpc("buildUiDefine", args);
    }
    const UiMerge merged = mergeUiDefine(*main, uiDefine_.component());
    if (merged.menus) main->updateMenuBar();
    if (merged.toolBars) main->updateToolBars(std::string());
    main->restoreGeometry(kBrowserOrganisation, kBrowserSettings);
    main->restoreState(kBrowserOrganisation, kBrowserSettings, "perspectives", "default");
}

void BrowserWorkbenchImpl::saveWindowState() {
    gui::IMainWindow* main = window();
    if (main == nullptr) return;
    writeWindowPosition(*main);
    main->saveGeometry(kBrowserOrganisation, kBrowserSettings);
    main->saveState(kBrowserOrganisation, kBrowserSettings, "perspectives", "default");
}

}  // namespace kiv::bworkbench
