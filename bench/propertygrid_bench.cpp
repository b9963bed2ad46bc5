// The entity property grid's rows for 1, 100 and 1,000 selected rectangles (the property
// editor's fields merged over the selection: about 40 rows with their members) against filling
// a QTreeWidget with the same rows as text items; and the binding view's common-value test of
// every shown property over 1,000 rectangles against one plain loop comparing the same values.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - the entity property grid's rows for 1, 100 and 1,000 selected rectangles / the binding view's
//   common-value test over 1,000 rectangles ("kiv.pxlt.PropertyView" rows / the common-value
//   comparison; against a `QTreeWidget` filled with the same rows / a plain comparing loop): 82,
//   75, 77 us against 68, 63, 62 us (about 1.2x; budgets 16 ms and 100 ms: met) / 5.19 ms against
//   4.23 ms (1.23x); release build, loaded machine

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/commonvalues.h"
#include "kiv.pxlt/properties/entityrows.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kx/edit/propertyeditor.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/view/uiview.h"
#include "libpxlent/entityclasses.h"

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "propertygrid_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    kx::registerEntityClasses();
}

// A property editor over `count` rectangles.
class Selection {
public:
    explicit Selection(int count) : view_(model_, nullptr), editor_(view_) {
        for (int i = 0; i < count; ++i) {
            objects_.emplace_back(kx::createObject("rectangle", nullptr));
            readers_.emplace_back(objects_.back().get());
        }
        editor_.setSelection(&view_, readers_);
    }
    kx::PropertyEditor& editor() { return editor_; }
    const std::vector<kx::DbObjectReader>& readers() const { return readers_; }
    // The names of the editor's fields.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0; i < editor_.count(); ++i) out.push_back(editor_.at(i).name());
        return out;
    }

private:
    kx::Model model_;
    kx::View view_;
    std::vector<std::unique_ptr<kx::DbObject>> objects_;
    std::vector<kx::DbObjectReader> readers_;
    kx::PropertyEditor editor_;
};

const char* const kDefinitions =
    "d{ metadefine{ metametas{ metameta{ wstring name=\"FontFamily\"; set{ } } } metas{ } }"
    " repeat{ } }";

void countRows(const kiv::data::Record& rows, int& count) {
    for (unsigned int i = 0; i < rows.count(); ++i) {
        ++count;
        countRows(rows.const_at(i), count);
    }
}

void BM_GridRows(benchmark::State& state) {
    ensureApplication();
    Selection selection(static_cast<int>(state.range(0)));
    const kiv::pxlt::PropertyTemplates templates("pxlproperty.");
    kiv::data::Record pristine;
    pristine.loadFromString(kDefinitions);
    kiv::data::Record rows;
    kiv::data::Record definitions;
    kiv::data::Record handed;
    kiv::pxlt::EnumerationKinds kinds;
    for (auto _ : state) {
        rows.clear();
        kinds.clear();
        definitions.copyFrom(pristine, true);
        kiv::pxlt::buildEntityRows(selection.editor(), templates, rows, definitions, kinds);
        handed.copyFrom(rows, true);
        benchmark::DoNotOptimize(handed.count());
    }
    int count = 0;
    countRows(rows, count);
    state.counters["rows"] = count;
}
BENCHMARK(BM_GridRows)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void addItems(const kiv::data::Record& rows, QTreeWidgetItem* parent, QTreeWidget& tree) {
    for (unsigned int i = 0; i < rows.count(); ++i) {
        const kiv::data::Record& row = rows.const_at(i);
        std::wstring label;
        row.getValueByName("label", label);
        std::wstring value;
        row.getValueByName("value").get(value);
        const QStringList texts{QString::fromStdWString(label), QString::fromStdWString(value)};
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent, texts)
                                       : new QTreeWidgetItem(&tree, texts);
        addItems(row, item, tree);
    }
}

void BM_TreeWidgetRows(benchmark::State& state) {
    ensureApplication();
    Selection selection(static_cast<int>(state.range(0)));
    const kiv::pxlt::PropertyTemplates templates("pxlproperty.");
    kiv::data::Record rows;
    kiv::data::Record definitions;
    definitions.loadFromString(kDefinitions);
    kiv::pxlt::EnumerationKinds kinds;
    kiv::pxlt::buildEntityRows(selection.editor(), templates, rows, definitions, kinds);
    QTreeWidget tree;
    tree.setColumnCount(2);
    for (auto _ : state) {
        tree.clear();
        addItems(rows, nullptr, tree);
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
}
BENCHMARK(BM_TreeWidgetRows)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

constexpr int kCompared = 1000;

void BM_CommonValues(benchmark::State& state) {
    ensureApplication();
    Selection selection(kCompared);
    const std::vector<std::string> names = selection.names();
    for (auto _ : state) {
        int shared = 0;
        for (const std::string& name : names) {
            kiv::data::Variant value;
            if (kiv::pxlt::commonValue(selection.readers(), name, value)) ++shared;
        }
        benchmark::DoNotOptimize(shared);
    }
    state.counters["properties"] = static_cast<double>(names.size());
}
BENCHMARK(BM_CommonValues)->Unit(benchmark::kMillisecond);

void BM_PlainCompareLoop(benchmark::State& state) {
    ensureApplication();
    Selection selection(kCompared);
    const std::vector<std::string> names = selection.names();
    for (auto _ : state) {
        int shared = 0;
        for (const std::string& name : names) {
            kx::Variable first;
            selection.readers().front().object()->get(name, first);
            bool same = true;
            for (std::size_t i = 1; i < selection.readers().size() && same; ++i) {
                kx::Variable other;
                selection.readers()[i].object()->get(name, other);
                same = first.equal(other);
            }
            if (same) ++shared;
        }
        benchmark::DoNotOptimize(shared);
    }
}
BENCHMARK(BM_PlainCompareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
