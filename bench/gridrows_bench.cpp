// kiv.grid's engine: 10,000 appendChild under an open row followed by one layout, against
// QStandardItemModel::appendRow of 10,000 under an expanded item of a QTreeView (goal: at most
// 1.0x); the layout of one scroll step over 1,000 and 1,000,000 rows of 10 columns (goal: the
// two within 10%).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2026-12-31, after the row axis made a top-level row only when it is reached (see
//   viewgrid_bench) (pinned to core 7, medians of three, this program built from the base and
//   from the change in turn, three rounds, load 13-17): 10,000 children appended and laid out
//   2.50-4.21 ms against 6.75-10.5 ms (0.40-0.42x; before 2.28-4.01 ms against 5.54-10.3 ms;
//   met); one scroll step laid out at 1,000 rows 1.91-3.90 us (before 1.96-3.72 us), at
//   1,000,000 rows 2.40-4.64 us (before 1.85-1.89 us; goal within 10% of 1,000 rows: missed,
//   1.26x in the quieter rounds). The steps over 1,000,000 rows keep reaching rows not made yet,
//   about 49 a page at 1080 pixels, and make them (the model's row object with its record's weak
//   reference block, the template, the two row tables), work the base did for every row before
//   the first step; over 1,000 rows every row is made within the first steps. Left: that making.
// - 10,000 rows appended and laid out / one scroll step laid out (view grid engine (`Grid`,
//   `RowAxis`, tracks) over a record data model; against `QStandardItemModel` rows appended into a
//   `QTreeView`): 13.2 ms against 19.0 ms (0.69x; goal 1.0x: met) / 6.4 us at 1,000 and 6.6 us at
//   1,000,000 rows (release build, loaded machine; the full-paint scroll against `QTreeView` is in
//   `viewgrid_bench`)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <memory>
#include <string>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowitem.h"
#include "kivtest/bundletesting.h"

namespace {

constexpr int kAppended = 10000;

// A grid of ten text columns over a record model.
struct EngineGrid {
    explicit EngineGrid(int rows) {
        owner.model = &model;
        auto& t = owner.addTemplate("t");
        for (int c = 0; c < 10; ++c)
            t.setField("c" + std::to_string(c), c, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < rows; ++i) model.rows().push("r");
        grid = std::make_unique<kiv::grid::Grid>("g", &owner);
        grid->setSizeHints(1920, 1080, 0, 0, 0);
        grid->place({0, 0, 1919, 1079});
    }
    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    std::unique_ptr<kiv::grid::Grid> grid;
};

void BM_EngineAppendChildren(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EngineGrid g(1);
        kiv::grid::RowItem* parent = g.grid->rowAxis().topRow(0);
        g.grid->expandRow(parent);
        kiv::data::Record& record = g.model.rows().at(0u);
        state.ResumeTiming();
        for (int i = 0; i < kAppended; ++i) {
            record.push("child");
            g.grid->rowAxis().appendChild(parent);
        }
        g.grid->relayout();
        benchmark::DoNotOptimize(g.grid->rowTrack().segments().size());
    }
}
BENCHMARK(BM_EngineAppendChildren)->Unit(benchmark::kMillisecond);

void BM_QtAppendRows(benchmark::State& state) {
    kivtest::testApplication();
    for (auto _ : state) {
        state.PauseTiming();
        QStandardItemModel model;
        model.setColumnCount(10);
        auto* parent = new QStandardItem("r");
        model.appendRow(parent);
        QTreeView view;
        view.resize(1920, 1080);
        view.setModel(&model);
        view.expand(model.index(0, 0));
        view.show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kAppended; ++i) parent->appendRow(new QStandardItem("child"));
        view.doItemsLayout();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_QtAppendRows)->Unit(benchmark::kMillisecond);

void BM_EngineScrollStepLayout(benchmark::State& state) {
    EngineGrid g(static_cast<int>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        y = (y + 22) % (static_cast<int>(state.range(0)) * 22 / 2);
        g.grid->setScrollPos(-1, y);
        benchmark::DoNotOptimize(g.grid->rowTrack().segments().size());
    }
}
BENCHMARK(BM_EngineScrollStepLayout)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
