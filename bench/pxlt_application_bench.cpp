// The component designer's application: its start-up to the desktop's menus (construction and
// `createActions` against a workbench double, offscreen) against building the same "file" and
// "help" menus and the project tool bar with QMenu and QToolBar directly; and its symbol deploy
// of 10,000 small files against `cp -r` of the same tree.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - start-up to the menus / symbol deploy of 10,000 small files ("kiv.pxlt.Application"
//   (construction and `createActions`) / its symbol deploy; against the same menus and tool bar
//   with `QMenu` and `QToolBar` / `cp -r` of the same tree): 0.99 ms against 1.37 ms (0.72x) / 687
//   ms against 468 ms (1.47x, goal 1.5x: met); median of three, release build with the test bundles
// - symbol deploy, 2026-12-31 (core 7 pinned, load 4-12, medians of three, three rounds
//   alternating with the bundles before; real time): 417-548 ms against `cp -r` at 393-538 ms
//   (0.82-1.19x; goal 1.5x: met), before 573-855 ms against 415-686 ms (0.94-1.98x). The system
//   calls were as many as cp's but heavier: a status call per entry for the listing (twice a
//   folder, and once more for the count before the copy), the copy's status calls on both ends
//   and a mode set after the write. The folder copy now walks open folder handles: the entry
//   types come from the listing, each file is opened by its name in its open folder, created with
//   its mode, and its bytes moved by one `copy_file_range`. The worker's samples a run went from
//   2,559-3,907 to 1,686-2,208 (cp: 1,680-2,654). What is left: the targets' creation in
//   `openat` 48% (the file system making inodes), `copy_file_range` 23%, `close` 5%, the
//   listings 3%, our own code about 5%.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "benchapplication.h"
#include "copytree.h"
#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv.pxlt/deploy/systemdeploythread.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"

namespace {

namespace fs = std::filesystem;

// Settings, library paths and deploy trees stay in one temporary folder, gone at the end.
const fs::path& scratch() {
    static const struct Scratch {
        fs::path path = fs::temp_directory_path() / ("kiv-pxlt-bench-" + std::to_string(getpid()));
        Scratch() {
            fs::create_directories(path / "data");
            setenv("HOME", path.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (path / ".config").c_str(), 1);
            setenv("KIV_DATA_DIR", (path / "data").c_str(), 1);
        }
        ~Scratch() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } made;
    return made.path;
}

// The bundles and the shipped modules; saved library folders, so the start shows no warning.
bool prepareDesigner() {
    static const bool ready = [] {
        scratch();
        kivbench::application();
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        kiv::appendResourceAlias(
            L"lib", kiv::toWString(KIV_SOURCE_DIR) + L"/bundles/launcher/runtree/share/kivlib");
        fs::create_directories(scratch() / "lib");
        fs::create_directories(scratch() / "sys");
        kiv::IComponent* util = kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr);
        if (util == nullptr) return false;
        std::wstring library = (scratch() / "lib").wstring();
        std::wstring system = (scratch() / "sys").wstring();
        return kiv::callProcedure(util, "writeLibraryPaths", library, system) == kiv::RESULT_OK;
    }();
    return ready;
}

void BM_ApplicationStartToMenus(benchmark::State& state) {
    if (!prepareDesigner()) {
        state.SkipWithError("the component designer's bundle did not load");
        return;
    }
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    kiv::IComponent* ui = kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr);
    if (meta == nullptr || ui == nullptr) {
        state.SkipWithError("the application or the desktop double is missing");
        return;
    }
    for (auto _ : state) {
        auto* app = new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench");
        app->createActions(nullptr, ui);
        state.PauseTiming();
        app->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    ui->release();
}
BENCHMARK(BM_ApplicationStartToMenus)->Unit(benchmark::kMillisecond);

// The same fourteen actions, sixteen "file" entries, two "help" entries and five tool-bar items.
void BM_QtMenusAndToolBar(benchmark::State& state) {
    kivbench::application();
    const std::string icons =
        std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib/pxlt/icon/";
    struct Row {
        const char* label;
        const char* icon;
        bool separatorBefore;
    };
    const Row file[] = {{"图库管理", "libmanager.png", false},
                        {"新建图元文件", "newpxl.png", false},
                        {"打开图元文件", "openpxl.png", false},
                        {"关闭当前文件", "关闭.png", false},
                        {"关闭全部文件", "全部关闭.png", false},
                        {"保存", "save.png", true},
                        {"全部保存", "saveall.png", false},
                        {"另存为", "saveas.png", false},
                        {"选项", "选项.png", true},
                        {"刷新图库", "refresh.png", true},
                        {"发布图元", "发布.png", false},
                        {"退出", "退出.png", true}};
    const Row help[] = {{"用户手册", "操作手册.png", false}, {"关于", "关于.png", false}};
    for (auto _ : state) {
        auto menus = std::make_unique<QMenu>(QString::fromUtf8("文件"));
        auto helpMenu = std::make_unique<QMenu>(QString::fromUtf8("帮助"));
        auto toolBar = std::make_unique<QToolBar>();
        QAction* firstFive[5] = {};
        int made = 0;
        for (const Row& row : file) {
            if (row.separatorBefore) menus->addSeparator();
            QAction* action = menus->addAction(QIcon(QString::fromStdString(icons + row.icon)),
                                               QString::fromUtf8(row.label));
            if (made < 5) firstFive[made] = action;
            ++made;
        }
        for (const Row& row : help) {
            helpMenu->addAction(QIcon(QString::fromStdString(icons + row.icon)),
                                QString::fromUtf8(row.label));
        }
        // The tool bar: library manager, new, open, save and save all.
        for (QAction* action : {firstFive[0], firstFive[1], firstFive[2]})
            toolBar->addAction(action);
        for (QAction* action : menus->actions()) {
            if (action->text() == QString::fromUtf8("保存") ||
                action->text() == QString::fromUtf8("全部保存"))
                toolBar->addAction(action);
        }
        benchmark::DoNotOptimize(toolBar->actions().size());
        toolBar.reset();
        helpMenu.reset();
        menus.reset();
    }
}
BENCHMARK(BM_QtMenusAndToolBar)->Unit(benchmark::kMillisecond);

constexpr int kSymbolFolders = 100;
constexpr int kSymbolFilesPerFolder = 100;

// The saved system folder, filled with 10,000 small files; the deploy copies it to
// <deploy>/pxl/sys.
const fs::path& symbolTree() {
    static const fs::path made = [] {
        const fs::path system = scratch() / "sys";
        for (int f = 0; f < kSymbolFolders; ++f) {
            const fs::path folder = system / ("d" + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < kSymbolFilesPerFolder; ++i) {
                std::ofstream(folder / ("f" + std::to_string(i) + ".pxl")) << "small file " << i;
            }
        }
        return system;
    }();
    return made;
}

void BM_SymbolDeploy(benchmark::State& state) {
    if (!prepareDesigner()) {
        state.SkipWithError("the component designer's bundle did not load");
        return;
    }
    const fs::path system = symbolTree();
    const fs::path target = scratch() / "deployout";
    kiv::data::Record config("config");
    config.setValueByName("deployPath", target.wstring());
    for (const char* list : {"externalPxlFileList", "pxlLibFileList", "dependPxlLibFileList"}) {
        config.push(list);
    }
    // The application receives the reports, as in the designer; they are taken between runs.
    // Its start makes the saved library and system folders the graphics library's "lib" and
    // "sys".
    kivtest::RunLaterHost host;
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    if (meta == nullptr) {
        state.SkipWithError("the application is missing");
        return;
    }
    auto* owner = new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench");
    kiv::pxlt::SystemDeployThread worker;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        worker.setConfig(config, owner);
        state.ResumeTiming();
        if (!worker.start()) {
            state.SkipWithError("the deploy did not start");
            break;
        }
        while (worker.isRunning()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.PauseTiming();
        kiv_runlater_run();
        state.ResumeTiming();
    }
    worker.cancel();
    owner->release();
    if (worker.failures() != 0 || !fs::exists(target / "pxl/sys/d99/f99.pxl")) {
        state.SkipWithError("copies failed");
    }
    fs::remove_all(target);
}
BENCHMARK(BM_SymbolDeploy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SymbolTreeCpRecursive(benchmark::State& state) {
    const fs::path system = symbolTree();
    const fs::path target = scratch() / "cpout";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        benchsupport::copyTreeWithCp(system.string(), target.string());
    }
    fs::remove_all(target);
}
BENCHMARK(BM_SymbolTreeCpRecursive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
