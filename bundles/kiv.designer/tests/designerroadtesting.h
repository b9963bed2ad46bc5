#pragma once
// The designer application as the program assembles it: the real workbench and desktop (shown
// offscreen), the application plugged and started through the workbench's two run steps, its
// perspective's views made by the desktop, and the solution manager's real application
// projects. Dialogs are the scripted ones of designerapptesting.h.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "designerapptesting.h"
#include "kiv.designer/application/designerapplicationimpl.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/views/uieditorimpl.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/menuanswer.h"
#include "kivtest/runlaterhost.h"

namespace designertest {

class RoadTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        host = std::make_unique<kivtest::RunLaterHost>();
        // The manager makes the real application projects.
        kiv::deleteConfig("kiv.designer.ProjectManager");
        // The property view feeds the real property grid.
        kiv::deleteConfig("kiv.designer.ComponentPropertyView");
    }
    void TearDown() override {
        if (hub != nullptr) {
            hub->uninstallApplication(app.get());
            hub->uninstallUi();
        }
        app.reset();
        if (desktop != nullptr) desktop->release();
        desktop = nullptr;
        workbench = nullptr;
        hub = nullptr;
        ApplicationTest::TearDown();
        if (!baseFolder.empty()) kiv::ResourcePathSet::instance().setBaseFolder(baseFolder);
        // The workbench is a singleton holding the views: unloading its bundle ends it while
        // the runtime still runs, and the next test makes a fresh one.
        kiv_runlater_run();
        // The released desktop's window and docks were let go with deleteLater, which no event
        // loop carries out here: still shown, the next test would find their views first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kiv::BundleManager::instance().unloadAll();
        host.reset();
    }

    // The workbench with its desktop and the application plugged, started as the program does.
    kiv::designer::DesignerApplicationImpl* startDesktop() {
        writeOptions(dir);
        // ":lib" as the program has it: the project location (the designer makes it the
        // alias's own folder), then the shipped library as the program folder's jask/kproject.
        std::filesystem::create_directories(dir.file("program/jask"));
        std::filesystem::create_symlink(
            std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib",
            dir.file("program/jask/kproject"));
        kiv::ResourcePathSet& paths = kiv::ResourcePathSet::instance();
        baseFolder = paths.baseFolder();
        paths.setBaseFolder(dir.wfile("program"));
        // The GUI application drives the run-later queue as the program's does.
        if (kiv::createComponent(std::string("kiv.gui.Application"), nullptr) == nullptr) {
            return nullptr;
        }
        workbench = kiv::createComponent(std::string("kiv.workbench.Workbench"), nullptr);
        hub = kiv::workbench::IWorkbench::cast(workbench);
        EXPECT_NE(hub, nullptr);
        if (hub == nullptr) return nullptr;
        desktop = kiv::createComponent(std::string("kiv.workbench.DesktopUi"), workbench);
        EXPECT_NE(desktop, nullptr);
        if (desktop == nullptr || !hub->installUi(desktop)) return nullptr;
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.designer.DesignerApplication");
        if (meta == nullptr) return nullptr;
        app.reset(new kiv::designer::DesignerApplicationImpl(meta, workbench));
        EXPECT_TRUE(hub->installApplication(app.get()));
        EXPECT_EQ(hub->run(), kiv::RESULT_OK);
        turn();
        return app.get();
    }
    static void turn() {
        for (int i = 0; i < 8; ++i) {
            kiv_runlater_run();
            QApplication::processEvents();
        }
    }
    // A view of the perspective by its GUID, as the application asks for it.
    kiv::IComponent* view(const std::string& guid) {
        kiv::Feature found;
        if (hub == nullptr || hub->requestGetView(app.get(), guid, found) != kiv::RESULT_OK) {
            return nullptr;
        }
        return found.component();
    }
    kiv::designer::IProjectManager* manager() {
        return kiv::designer::IProjectManager::cast(app->getProjectManager());
    }
    // The explorer's record view, as the explorer handed it to the solution manager.
    kiv::IComponent* recordView() {
        return manager() != nullptr ? manager()->getRecordView() : nullptr;
    }
    // The row key (index path) of the shown node of that name; empty when none is.
    std::string rowOf(const std::wstring& name) {
        kiv::data::RecordRef shown;
        kiv::callProcedure(recordView(), "record", shown);
        return shown.record().isValid() ? pathOf(shown.record(), name) : std::string();
    }
    static std::string pathOf(const kiv::data::Record& node, const std::wstring& name) {
        std::wstring own;
        if (node.getValueByName("name", own) && own == name) return node.indexPath();
        for (unsigned int i = 0; i < node.count(); ++i) {
            const std::string found = pathOf(node.const_at(i), name);
            if (!found.empty()) return found;
        }
        return std::string();
    }
    // The grid's right click on the row, choosing the entry of the popped-up menu.
    void choose(const std::string& row, const std::wstring& entry) {
        kivtest::MenuAnswer answer(QString::fromStdWString(entry));
        std::string key = row;
        std::wstring part;
        int x = 10, y = 10;
        void* args[] = {kiv::ProcArgs::countSlot(4), &key, &part, &x, &y};
        recordView()->runtimeData().sendEvent(
            kiv::EventId("kiv.grid3.signal.grid.contextmenu", "#B #C !l !l"), args);
        turn();
    }
    // A solution "demo" with the application project "app" and its module main.jm, made
    // through the explorer's menus; the new module is open in its UI editor.
    void makeModule() {
        ASSERT_NE(startDesktop(), nullptr);
        ASSERT_EQ(newSolution(L"demo"), kiv::RESULT_OK);
        turn();
        ASSERT_NE(recordView(), nullptr);
        {
            kivtest::DialogAnswer answer({"app"}, "确定");
            choose(rowOf(L"demo"), L"新建J+工程");
        }
        {
            kivtest::DialogAnswer answer({"main"}, "确定");
            choose(rowOf(L"app"), L"创建J+模块");
        }
        ASSERT_FALSE(rowOf(L"main.jm").empty());
    }
    // A widget component's Qt widget, its owner.
    static QWidget* qtWidgetOf(kiv::IComponent* widget) {
        return widget != nullptr
                   ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()))
                   : nullptr;
    }
    // The grid's double click (its action) on the row.
    void activate(const std::string& row) {
        std::string key = row;
        std::wstring field = L"name";
        void* args[] = {kiv::ProcArgs::countSlot(2), &key, &field};
        recordView()->runtimeData().sendEvent(kiv::EventId("kiv.grid3.signal.grid.action", "#B #C"),
                                              args);
        turn();
    }
    // The UI editor the workbench holds for the module.
    kiv::designer::UIEditorImpl* editorOf(const std::wstring& url) {
        kiv::Feature found;
        if (hub->requestGetEditor(app.get(), L"jm", url, found) != kiv::RESULT_OK) return nullptr;
        return dynamic_cast<kiv::designer::UIEditorImpl*>(found.component());
    }
    kiv::RESULT newSolution(const std::wstring& name) {
        kiv::data::Record answer;
        answer.setValueByName("name", name);
        answer.setValueByName("path", dir.wfile("ksln/" + kiv::toString(name)));
        dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
        return run(kiv::designer::AppAction::NewSolution);
    }

    static constexpr const char* kUiTreeGuid = "0546DCCB-4006-48c4-9A44-AC1B6C7FDEC3";
    static constexpr const char* kPropertyViewGuid = "072770f0-95e9-449b-82c3-a89a6e7f68bd";
    static constexpr const char* kExplorerGuid = "32109E8D-4251-4ae9-BA65-32E3CBCEFABB";
    static constexpr const char* kPaletteGuid = "7A981B62-B7F1-4701-9155-68D050879DE4";

    std::unique_ptr<kivtest::RunLaterHost> host;
    std::wstring baseFolder;
    kiv::IComponent* workbench = nullptr;
    kiv::workbench::IWorkbench* hub = nullptr;
    kiv::IComponent* desktop = nullptr;
};

}  // namespace designertest
