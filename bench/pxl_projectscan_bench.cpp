// The project manager's list: scanProjects over 1,000 project folders and the dialog's value
// record built from it, against a bare QDirIterator walk of the same tree.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - scan 1,000 project folders (`scanProjects`; against a bare `QDirIterator` walk): 6x its time
//   (28.9 ms; it reads every project file)

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>

#include <cstdlib>
#include <string>

#include "kiv.pxl/project/projectscan.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace {

constexpr int kProjects = 1000;

// A scratch root with kProjects folders, each with a project file.
const std::wstring& projectRoot() {
    static const std::wstring root = [] {
        char templ[] = "/tmp/kivpxlscanXXXXXX";
        const char* dir = mkdtemp(templ);
        const std::string base = dir != nullptr ? dir : "/tmp";
        kiv::data::Record project("project");
        project.setValueByName("width", 1920);
        project.setValueByName("height", 1080);
        project.setValueByName("description", std::wstring(L"画面工程"));
        for (int i = 0; i < kProjects; ++i) {
            const std::string folder = base + "/p" + std::to_string(i);
            QDir().mkpath(QString::fromStdString(folder));
            project.writeToRecordFile(kiv::toWString(folder + "/project.pxlprj"));
        }
        return kiv::toWString(base);
    }();
    return root;
}

void BM_ScanProjectsAndDialogValues(benchmark::State& state) {
    const std::wstring& root = projectRoot();
    kiv::data::Record solution("solution");
    for (auto _ : state) {
        kiv::pxl::scanProjects(root, solution);
        kiv::data::Record values("");
        values.setValueByName("projectRootPath", root);
        values.push(solution);
        benchmark::DoNotOptimize(values.count());
    }
    state.counters["projects"] = static_cast<double>(solution.count());
}
BENCHMARK(BM_ScanProjectsAndDialogValues)->Unit(benchmark::kMillisecond);

void BM_QDirIteratorWalk(benchmark::State& state) {
    const QString root = QString::fromStdWString(projectRoot());
    for (auto _ : state) {
        int found = 0;
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            if (QFileInfo::exists(it.next() + QStringLiteral("/project.pxlprj"))) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_QDirIteratorWalk)->Unit(benchmark::kMillisecond);

}  // namespace
