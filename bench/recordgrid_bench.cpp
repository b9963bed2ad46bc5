// The record grid: GGrid::paint of a viewport of 20 columns at 1920 x 1080 over local records,
// against a QTableView rendered into the same image over a QStandardItemModel and over a
// custom QAbstractTableModel; one scroll step and repaint in the middle of the records against
// the table view scrolled by its bar; rebuilding the lines of all records, and collapsing and
// expanding a record of 10,000 children, against filling a QStandardItemModel and resetting the
// view.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - painting 20 columns at 1920 x 1080 (1,000 / 10,000 rows) / a scroll step at row 5,000 /
//   rebuilding the lines of 10,000 records / collapsing and expanding 10,000 children (the sheet
//   grid's controller and grid view; against `QTableView` over a custom model / a filled
//   `QStandardItemModel`): 24.0 / 19.7 ms against 30.0 / 33.8 ms (0.8x / 0.58x, goal 1.0x: met) /
//   30.9 ms against 34.3 ms (0.9x: met) / 20.9 ms against 122 ms (0.17x: met) / 15.5 ms; median of
//   three, release build with the test bundles

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <map>
#include <memory>
#include <string>

#include "benchapplication.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv/data/record.h"

namespace {

constexpr int kColumns = 20;

using kivbench::application;

// A grid over rows local records of 20 integer properties, sized to 1920 x 1080.
struct LocalGrid {
    explicit LocalGrid(int rows) {
        application();
        kiv::data::Record data("data");
        for (int r = 0; r < rows; ++r) {
            kiv::data::Record& row = data.push("row");
            for (int c = 0; c < kColumns; ++c) {
                row.setValueByName("c" + std::to_string(c < 10 ? 0 : 1) + std::to_string(c % 10),
                                   r * kColumns + c);
            }
        }
        auto* local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
        local->setData(data, false);
        grid.relayout(true);
        grid.resize(QSize(1920, 1080));
    }

    GGrid grid{nullptr};
};

std::map<int, std::unique_ptr<LocalGrid>>& grids() {
    static std::map<int, std::unique_ptr<LocalGrid>> made;
    return made;
}

LocalGrid& gridOf(int rows) {
    auto& made = grids()[rows];
    if (made == nullptr) made = std::make_unique<LocalGrid>(rows);
    return *made;
}

class NumberModel : public QAbstractTableModel {
public:
    explicit NumberModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return rows_; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        return index.row() * kColumns + index.column();
    }

private:
    int rows_;
};

std::unique_ptr<QStandardItemModel> standardModel(int rows) {
    auto model = std::make_unique<QStandardItemModel>(rows, kColumns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            model->setItem(r, c, new QStandardItem(QString::number(r * kColumns + c)));
        }
    }
    return model;
}

void paintTable(QTableView& view, QImage& image) {
    QPainter painter(&image);
    view.render(&painter);
}

void BM_GridPaint(benchmark::State& state) {
    LocalGrid& local = gridOf(int(state.range(0)));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        local.grid.paint(painter, image.rect());
    }
}

void BM_TableViewPaintCustomModel(benchmark::State& state) {
    application();
    NumberModel model(int(state.range(0)));
    QTableView view;
    view.setModel(&model);
    view.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) paintTable(view, image);
}

void BM_TableViewPaintStandardModel(benchmark::State& state) {
    application();
    auto model = standardModel(int(state.range(0)));
    QTableView view;
    view.setModel(model.get());
    view.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) paintTable(view, image);
}

void BM_GridScrollStep(benchmark::State& state) {
    const int rows = int(state.range(0));
    LocalGrid& local = gridOf(rows);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const float scale = local.grid.unitScale();
    const int middle = int(rows / 2 * 9 * scale);
    int step = 0;
    for (auto _ : state) {
        local.grid.scrollVertically(middle + (step++ % 2) * int(9 * scale));
        QPainter painter(&image);
        local.grid.paint(painter, image.rect());
    }
}

void BM_TableViewScrollStep(benchmark::State& state) {
    application();
    const int rows = int(state.range(0));
    NumberModel model(rows);
    QTableView view;
    view.setModel(&model);
    view.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        view.verticalScrollBar()->setValue(rows / 2 + (step++ % 2));
        paintTable(view, image);
    }
}

void BM_GridRebuildLines(benchmark::State& state) {
    LocalGrid& local = gridOf(int(state.range(0)));
    for (auto _ : state) local.grid.relayout(true);
}

// One record with `children` child records, its line expanded.
struct ExpandedGrid {
    explicit ExpandedGrid(int children) {
        application();
        kiv::data::Record data("data");
        kiv::data::Record& top = data.push("row");
        top.setValueByName("c00", -1);
        for (int i = 0; i < children; ++i) top.push("row").setValueByName("c00", i);
        auto* local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
        local->setData(data, false);
        grid.resize(QSize(1920, 1080));
    }

    GGrid grid{nullptr};
};

void BM_GridExpandChildren(benchmark::State& state) {
    ExpandedGrid expanded(int(state.range(0)));
    GRepeatLayout& lines = expanded.grid.layout.lines;
    for (auto _ : state) {
        lines.scrolling.lines.front()->collapse();
        expanded.grid.relayout(true);
        lines.scrolling.lines.front()->expand();
        expanded.grid.relayout(true);
    }
    state.counters["lines"] = double(lines.scrolling.lines.size());
}

void BM_StandardModelFillAndReset(benchmark::State& state) {
    application();
    const int rows = int(state.range(0));
    QTableView view;
    view.resize(1920, 1080);
    for (auto _ : state) {
        auto model = standardModel(rows);
        view.setModel(model.get());
        view.reset();
        view.setModel(nullptr);
    }
}

// The local source's rebuild limits the sizes an instrumented build can set up quickly.
BENCHMARK(BM_GridPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewPaintCustomModel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewPaintStandardModel)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollStep)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewScrollStep)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRebuildLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardModelFillAndReset)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridExpandChildren)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
