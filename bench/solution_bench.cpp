// The solution manager: opening a solution of 20 projects of 5,000 nodes each (load, sort and
// show into a recording record view) against loading the same solution file and sorting the
// same (type, name) keys with std::stable_sort; and one node command (a folder made in the first
// project: the new node found in its place in the project's tree and handed to the view alone,
// which renumbers the nodes after it), into the recording view and into the solution explorer's
// record view.
//
// And the same open as a user runs it (BM_OpenSolutionOfProjectFiles): the application projects
// reading project files of 5,000 nodes each, shown in the solution explorer's record view.
//
// Last measured 2026-12-31 (release build with the test bundles, pinned to one core, median of
// three, three rounds alternating with the build before the change; shared machine at load
// 13-15, so the wall times spread widely and the instructions tell more):
// - open a solution of 20 projects of 5,000 nodes with the doubles: 0.195-0.299 ms against
//   12.7-15.9 ms for the reference, 0.015-0.023x (goal 1.2x: met); 117-122 ms against
//   12.3-13.0 ms before in the same rounds (9.1-9.6x). Callgrind: 0.9 M instructions an open
//   (744 M before, as solutionmanager_bench opens the same). An opened solution reads no
//   project's tree: a project that answers its root alone ("getProjectNode") is shown by that
//   root to a view that asks for a folded node's children ("setRecordOnDemand"); the view
//   calls the manager's "readFoldedNode" before it makes them, and the project reads its tree
//   in place below the root the view holds. A tree is read when its node opens, a node command
//   or a search reaches into it, or the whole tree is shown or walked; what is shown, the node
//   commands, the searches and the icons stay the same.
//   Profile of the open: the doubles' open (their roots) a quarter, the solution file a sixth,
//   the show a fifth, registering and making the project components the rest.
//   What is left: nothing of note with the doubles; the trees are built when a project is
//   first opened or looked up. 2026-12-31, with the application project reading its file
//   whole at the open: 0.17-0.21 ms against 12.6-16.2 ms (0.01-0.02x; goal met), 0.17-0.33
//   ms against 12.8-24.8 ms before in the same alternating rounds.
// - the same open with the application projects and the explorer's record view, both now on
//   demand (2026-12-31, three rounds alternating with the build before, pinned to one core,
//   shared machine): 65-77 ms against 454-554 ms before (6-8x less). Callgrind, one open, the
//   queued layout not counted: 3.2 M instructions in openSolution against 1,440 M before (the
//   base bundles in the same tree; 1,512 M the round before). The
//   application project reads an opened file to its project node alone (the start of the file,
//   cut before the project node's first child, where the cut is plain) and its tree in place
//   when the tree is first asked for, a node command runs or it is saved; the record view
//   ("setRecordOnDemand") copies the open levels, keeps a handle on each folded project node
//   and copies its children, the manager asked to read the project first, when it opens, a
//   key below it is reached or the whole tree or record is read.
//   Profile of the open: zeroing the head buffers (64 KiB a project) 41%, the head scan and
//   parse 10%, allocation 15%, the rest registering and showing the projects.
//   What is left: the wall time is now mostly the file reads and the view's queued layout,
//   not counted above; the head buffer could be read in smaller pieces. A project's tree is
//   still parsed whole and copied once into the view when it first opens.
//   Then (2026-12-31) each project file is read whole at the open, once, and its tree parsed
//   later from those bytes, so that a file removed or rewritten after the open no longer
//   loses or mixes the tree; the byte array reads a file straight into its own block (no
//   zeroed buffer, no copy). Callgrind, one open: 1.7 M instructions in openSolution against
//   3.1 M before (the zeroed 64 KiB head buffers gone; 29.5 M while the whole read still went
//   through a zeroed string and a copy). Wall, three rounds alternating with the build before
//   (pinned to one core, shared machine at load 15-22): 58-78 ms against 50-68 ms before,
//   within the spread; the kernel's copy of the whole files (some 14 MB) is the part added.
//   Profile of the open now: the record view's folded show 29%, the heads' scan and parse
//   20% (projectHeadText 5%), making the project components 11%, the file reads 10%, the
//   heap a third of it.
// - one node command: 11-12 us (9-10 us before in the same rounds of the open on demand, the
//   first command now reading the project's tree; 10-13 us against 16-21 us the round
//   before; goal 20 ms: met): the folder's parent is folded in the recording view, which
//   makes nothing for it until it opens; it was 412 ms CPU (931 ms wall) when every command copied
//   the project's tree again, checked the order of all 100,000 nodes and gave the whole tree to the
//   view.
// - one node command into the record view ("kiv.grid3.RecordView", which takes the node alone,
//   builds the later siblings again under their new index paths with their fold state and lays
//   its rows out again): 15-22 us against 13-20 us before in the rounds of the view on demand
//   (the first command reads the project's tree, as with the recording view); 13-14 us
//   against 15-18 us before in the rounds of the open on demand;
//   24-30 us (29-37 us before in the same rounds, its code unchanged;
//   14-27 us against 21-27 us in the rounds of the folded open, which this command's whole
//   load does not take;
//   goal 20 ms: met); 18.9 / 21.5 / 20.8 ms when the same view was given the whole tree again
//   instead (run alternately on one core).
// - 2026-12-31, later (core 4 pinned, load 9-15, a build running, three runs, medians of three;
//   the solution tree's children now put in their sorted places at once instead of by the
//   record sort's compares): the open 0.165-0.178 ms against 12.1-12.6 ms (0.014x; goal 1.2x:
//   met); the open through the project files 19.3-20.0 ms. The open sorts only the levels it
//   reads, so the change shows in designerproject_bench's save, not here.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProjects = 20;

// A new solution of kProjects projects "big0"... made in reverse order, then closed.
void makeSolution(kiv::IComponent* manager, const fs::path& folder, const wchar_t* name) {
    std::wstring f = kiv::toWString(folder.string());
    std::wstring n = name;
    std::wstring message;
    kiv::callProcedure(manager, "newSolution", f, n, message);
    for (int i = kProjects - 1; i >= 0; --i) {
        std::wstring project = L"big" + std::to_wstring(i);
        kiv::callProcedure(manager, "newProject", project, message);
    }
    kiv::callProcedure(manager, "closeSolution");
}

struct Fixture {
    Fixture() {
        static int argc = 1;
        static char name[] = "solution_bench";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(kiv::toWString(run), L"bundles");
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(kiv::toWString(test), L"test bundles");
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designertest.Project"));
        classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
        classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
        folder = fs::temp_directory_path() / ("solution_bench" + std::to_string(::getpid()));
        fs::remove_all(folder);
        manager = kiv::createComponent(std::string("kiv.designer.ProjectManager"), nullptr);
        view = kiv::createComponent(std::string("kiv.designertest.RecordView"), nullptr);
        manager->installPlugToSlot("RecordView", view);
        makeSolution(manager, folder, L"bench");
        solution = kiv::toWString((folder / "bench.ksln").string());
    }

    fs::path folder;
    std::wstring solution;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* view = nullptr;
};

Fixture& fixture() {
    static Fixture* made = new Fixture;
    return *made;
}

void BM_OpenSolution(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::wstring path = f.solution;
        std::wstring message;
        kiv::callProcedure(f.manager, "openSolution", path, message);
        state.PauseTiming();
        kiv::callProcedure(f.manager, "closeSolution");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSolution)->Unit(benchmark::kMillisecond);

// The same solution file loaded and the (type, name) keys of as many nodes sorted per folder.
void BM_LoadAndStableSort(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::pair<int, std::u16string>> keys;
    for (int d = 0; d < 50; ++d) {
        for (int i = 0; i < 99; ++i) {
            keys.emplace_back(1, kiv::unicodeToUtf16(L"f" + std::to_wstring(i)));
        }
        keys.emplace_back(0, kiv::unicodeToUtf16(L"d" + std::to_wstring(d)));
    }
    for (auto _ : state) {
        kiv::data::Record record;
        record.loadFromRecordFile(f.solution);
        for (int p = 0; p < kProjects; ++p) {
            std::vector<std::pair<int, std::u16string>> copy = keys;
            std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
                if ((a.first == 0) != (b.first == 0)) return a.first == 0;
                return a.second < b.second;
            });
            benchmark::DoNotOptimize(copy.data());
        }
    }
}
BENCHMARK(BM_LoadAndStableSort)->Unit(benchmark::kMillisecond);

// The manager's "create folder" action, aimed at the first project's root.
kiv::IComponent* createFolderAction(Fixture& f) {
    std::string id = "atelix.project.createfolder";
    kiv::IComponent* action = nullptr;
    kiv::callProcedure(f.manager, "getAction", id, action);
    kiv::data::Record record;
    record.setValueByName("oid", std::string("0.0"));
    kiv::callProcedure(action, "setRecord", record);
    return action;
}

// One node command on an open solution: a folder made in the first project.
void BM_NodeCommand(benchmark::State& state) {
    Fixture& f = fixture();
    std::wstring path = f.solution;
    std::wstring message;
    kiv::callProcedure(f.manager, "openSolution", path, message);
    kiv::IComponent* action = createFolderAction(f);
    for (auto _ : state) kiv::callProcedure(action, "runAction");
    kiv::callProcedure(f.manager, "closeSolution");
}
BENCHMARK(BM_NodeCommand)->Unit(benchmark::kMillisecond);

// Run-later work goes through the queue as the GUI's event loop would serve it.
void wakeNobody() {}

// The same command with the solution explorer's record view ("kiv.grid3.RecordView") plugged
// instead of the recording one: the view takes the node and lays its rows out again.
void BM_NodeCommandRecordView(benchmark::State& state) {
    Fixture& f = fixture();
    kiv_runlater_set_callback(&wakeNobody);
    kiv::IComponent* grid = kiv::createComponent(std::string("kiv.grid3.RecordView"), nullptr);
    f.manager->uninstallPlugFromSlot("RecordView", f.view);
    f.manager->installPlugToSlot("RecordView", grid);
    std::wstring path = f.solution;
    std::wstring message;
    kiv::callProcedure(f.manager, "openSolution", path, message);
    kiv_runlater_run();
    kiv::IComponent* action = createFolderAction(f);
    for (auto _ : state) {
        kiv::callProcedure(action, "runAction");
        kiv_runlater_run();
    }
    kiv::callProcedure(f.manager, "closeSolution");
    f.manager->uninstallPlugFromSlot("RecordView", grid);
    f.manager->installPlugToSlot("RecordView", f.view);
    grid->release();
}
BENCHMARK(BM_NodeCommandRecordView)->Unit(benchmark::kMillisecond);

// A project file of 5,000 more nodes below the project node, as the test project builds them:
// 50 folders of 99 module files, in reverse name order.
void writeProjectFile(const fs::path& file, const std::wstring& name) {
    auto fields = [](kiv::data::Record& node, const std::wstring& text, int type,
                     const std::wstring& resourceType, const std::wstring& url) {
        node.setValueByName("name", text);
        node.setValueByName("nodeicon", std::wstring());
        node.setValueByName("nodetype", type);
        node.setValueByName("resourcetype", resourceType);
        node.setValueByName("resourceurl", url);
    };
    const std::wstring base = L":lib/" + name + L"/";
    kiv::data::Record document;
    kiv::data::Record& root = document.push(kiv::toString(base + name + L".kprj"));
    fields(root, name, 3, L"", base + name + L".kprj");
    for (int d = 49; d >= 0; --d) {
        const std::wstring folder = L"d" + std::to_wstring(d);
        kiv::data::Record& node = root.push(kiv::toString(folder));
        fields(node, folder, 0, L"", base + folder);
        for (int i = 98; i >= 0; --i) {
            const std::wstring file = L"f" + std::to_wstring(i) + L".jm";
            fields(node.push("f" + std::to_string(i)), file, 1, L"jm", base + folder + L"/" + file);
        }
    }
    document.writeToRecordFile(kiv::toWString(file.string()));
}

// The same solution as a user opens it: the application projects ("kiv.designer.JaskoProject")
// reading their project files of 5,000 nodes, and the solution explorer's record view
// ("kiv.grid3.RecordView") laying its rows out.
struct ProjectFileFixture {
    ProjectFileFixture() {
        Fixture& doubles = fixture();  // the application, the bundles and the recording view
        folder = doubles.folder / "files";
        const fs::path projects = folder / "kprj";
        fs::create_directories(projects);
        const std::wstring location = kiv::toWString(projects.string());
        kiv::appendResourceAlias(L"lib", location);
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designer.JaskoProject"));
        classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
        classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
        manager = kiv::createComponent(std::string("kiv.designer.ProjectManager"), nullptr);
        std::wstring working = location;
        kiv::callProcedure(manager, "setWorkingLocation", working);
        makeSolution(manager, folder, L"files");
        for (int i = 0; i < kProjects; ++i) {
            const std::wstring project = L"big" + std::to_wstring(i);
            writeProjectFile(projects / kiv::toString(project) / kiv::toString(project + L".kprj"),
                             project);
        }
        solution = kiv::toWString((folder / "files.ksln").string());
        kiv_runlater_set_callback(&wakeNobody);
        view = kiv::createComponent(std::string("kiv.grid3.RecordView"), nullptr);
        manager->installPlugToSlot("RecordView", view);
    }

    fs::path folder;
    std::wstring solution;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* view = nullptr;
};

// Opened as above, the view's queued layout served as the event loop would. The counters
// tell what the view was given, so that a run that opened nothing shows.
void BM_OpenSolutionOfProjectFiles(benchmark::State& state) {
    static ProjectFileFixture* made = new ProjectFileFixture;
    ProjectFileFixture& f = *made;
    for (auto _ : state) {
        std::wstring path = f.solution;
        std::wstring message;
        kiv::callProcedure(f.manager, "openSolution", path, message);
        kiv_runlater_run();
        state.PauseTiming();
        std::wstring type = L"jm";
        std::vector<std::wstring> modules;
        kiv::callProcedure(f.manager, "getResourceUrls", type, modules);
        kiv::data::RecordRef shown;
        kiv::callProcedure(f.view, "record", shown);
        state.counters["modules"] = static_cast<double>(modules.size());
        state.counters["projects"] = shown.isEmpty() ? 0 : shown.record().const_at(0u).count();
        kiv::callProcedure(f.manager, "closeSolution");
        kiv_runlater_run();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSolutionOfProjectFiles)->Unit(benchmark::kMillisecond);

}  // namespace
