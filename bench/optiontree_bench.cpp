// The options dialog's page tree and the function explorer's catalogue against a
// QStandardItemModel of the same tree: 1,000 pages registered and the first page found
// (the navigator's refresh), goal at most 2x; a 10,000-entry function definition built with a
// node handler that only counts, goal at most 1.5x.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - the options dialog's page tree of 1,000 pages / the function catalogue of 10,000 entries
//   (`kiv.projecttool` page tree / function catalogue; against a `QStandardItemModel` of the same
//   tree): 2.77 ms against 1.04 ms (2.7x; goal 2x: missed, not yet profiled) / 19.7 ms against 18.0
//   ms (1.1x; goal 1.5x: met); release build, loaded machine
// - the page tree again, 2026-12-31 (release build, core 7 pinned, medians of three, three
//   rounds alternating with the build before, load 10-12): 1.27-1.34 ms against 0.77-0.99 ms
//   (1.36x, 1.66x, 1.58x); the build before 1.54-2.04 ms against 0.79-1.20 ms (1.29x, 2.60x,
//   1.94x); goal 2x. A path is walked in place (no vector of its parts), a child is looked up
//   once, a new node gets room for its three values and takes them in the order it keeps them.
//   Instructions (callgrind, one tree of 1,000 pages): 10.6 M -> 9.44 M against 6.65 M (1.59x ->
//   1.42x). Left: the node labels (the keyword back to a wide title, two values set) 2.3 M, the
//   page URLs set 0.8 M, the records pushed 0.66 M, the tree torn down 1.3 M, the paths'
//   numbers formatted by the benchmark 1.6 M (the reference formats them too)

#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "projecttool/function/functioncatalogue.h"
#include "projecttool/option/optionpagetree.h"

namespace {

constexpr int kPages = 1000;
constexpr int kGroups = 50;
constexpr int kFunctions = 10000;
constexpr int kFolders = 100;

std::wstring pagePath(int i) {
    return L"组" + std::to_wstring(i % kGroups) + L".页" + std::to_wstring(i);
}

void OptionPageTree(benchmark::State& state) {
    for (auto _ : state) {
        kiv::data::Record tree;
        for (int i = 0; i < kPages; ++i) {
            kiv::projecttool::addOptionPageNode(tree, pagePath(i), L":lib/page.jm");
        }
        benchmark::DoNotOptimize(kiv::projecttool::firstOptionPagePath(tree));
    }
}
BENCHMARK(OptionPageTree);

void OptionPageTreeInItemModel(benchmark::State& state) {
    for (auto _ : state) {
        QStandardItemModel model;
        std::vector<QStandardItem*> groups(kGroups, nullptr);
        for (int i = 0; i < kPages; ++i) {
            QStandardItem*& group = groups[i % kGroups];
            if (group == nullptr) {
                group = new QStandardItem(
                    QString::fromStdWString(L"组" + std::to_wstring(i % kGroups)));
                model.appendRow(group);
            }
            auto* page = new QStandardItem(QString::fromStdWString(L"页" + std::to_wstring(i)));
            page->setData(QStringLiteral(":lib/page.jm"), Qt::UserRole);
            group->appendRow(page);
        }
        benchmark::DoNotOptimize(model.index(0, 0, model.index(0, 0)).data(Qt::UserRole));
    }
}
BENCHMARK(OptionPageTreeInItemModel);

void functionDefinition(kiv::data::Record& root) {
    root.setKeyword("folder");
    root.setValueByName("name", std::wstring(L"功能"));
    for (int f = 0; f < kFolders; ++f) {
        kiv::data::Record& folder = root.push("folder");
        folder.setValueByName("name", L"目录" + std::to_wstring(f));
        folder.setValueByName("icon", std::string("folder"));
        for (int i = 0; i < kFunctions / kFolders; ++i) {
            kiv::data::Record& function = folder.push("function");
            function.setValueByName("name", L"功能" + std::to_wstring(i));
            function.setValueByName("icon", std::string("function"));
            function.setValueByName("module", L":lib/m" + std::to_wstring(i) + L".jm");
        }
    }
}

void FunctionCatalogue(benchmark::State& state) {
    kiv::data::Record definition;
    functionDefinition(definition);
    kiv::projecttool::FunctionCatalogue catalogue;
    long added = 0;
    kiv::projecttool::CatalogueCalls calls;
    calls.addNode = [&added](const std::string&) { ++added; };
    for (auto _ : state) {
        catalogue.build(definition, calls);
        benchmark::DoNotOptimize(added);
    }
}
BENCHMARK(FunctionCatalogue);

void FunctionCatalogueInItemModel(benchmark::State& state) {
    kiv::data::Record definition;
    functionDefinition(definition);
    for (auto _ : state) {
        QStandardItemModel model;
        for (unsigned f = 0; f < definition.count(); ++f) {
            const kiv::data::Record& folder = definition.const_at(f);
            std::wstring name;
            folder.getValueByName("name", name);
            auto* folderItem = new QStandardItem(QString::fromStdWString(name));
            model.appendRow(folderItem);
            for (unsigned i = 0; i < folder.count(); ++i) {
                const kiv::data::Record& function = folder.const_at(i);
                std::wstring functionName;
                std::wstring module;
                function.getValueByName("name", functionName);
                function.getValueByName("module", module);
                auto* item = new QStandardItem(QString::fromStdWString(functionName));
                item->setData(QString::fromStdWString(module), Qt::UserRole);
                folderItem->appendRow(item);
            }
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(FunctionCatalogueInItemModel);

}  // namespace
