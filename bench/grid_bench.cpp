// kiv.grid: 10,000 cells through the text render (value, size, content rectangle, draw) into a
// 1920 x 1080 image against QStyledItemDelegate::paint of the same texts (goal: at most 1.0x);
// a style's procedure called by name against a direct virtual call and
// QMetaObject::invokeMethod (goal: within 2x of the latter).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 10,000 cells into a 1920 x 1080 image (text render (`setValue`, `sizeHint`, `contentRect`,
//   `draw`); against `QStyledItemDelegate::paint` of the same texts): 0.83x its time (490 ms
//   against 589 ms); goal at most 1.0x: met
// - a style's procedure called by name ("setPointSize" through the `kiv.grid` table; against
//   `QMetaObject::invokeMethod` (a direct virtual call: 30 ns)): 0.61x its time (182 ns against 299
//   ns); goal within 2x: met
// - 10,000 cells again, 2026-12-31 (release build, core 8 pinned, medians of three, three rounds
//   alternating with the build before): 199-246 ms against 306-492 ms (0.50-0.65x); the build
//   before 251-279 ms against 297-386 ms (0.72-0.85x); goal 1.0x: met with margin. The cells'
//   text sizes were measured anew at every paint: the cache of measured texts emptied itself at
//   its limit of 8,192, so a paint going round 10,000 texts found none of them (each miss is a
//   QFontMetrics::boundingRect, some 36K instructions, a fifth of a cell). A text past the limit
//   now takes the place of one held text, so some 60% of them stay measured.
//   Instructions (callgrind, a paint of the 10,000 cells once the cache is warm): 1.69 G ->
//   1.37 G (169K -> 137K a cell); the measures 10,000 -> about 3,900 a paint.
//   Left (perf): Qt's text, in both: the glyphs' raster blits about half, shaping (HarfBuzz) a
//   tenth, the font's fallback look-ups (fontconfig) 5%, the remaining measures

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "kiv.grid/istyle.h"
#include "kiv.grid/itextrender.h"
#include "kiv.grid/style/styleentry.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"

namespace {

constexpr int kCells = 10000;
constexpr int kColumns = 20;
constexpr int kCellWidth = 96;
constexpr int kCellHeight = 27;
constexpr int kRowsPerScreen = 1080 / kCellHeight;

class QtStyle : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE int setPointSize(int size) {
        size_ = size;
        return 3;
    }

private:
    int size_ = 10;
};

void useRunTree() {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
}

const std::vector<std::wstring>& cellTexts() {
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> made;
        for (int i = 0; i < kCells; ++i) made.push_back(L"液位 " + std::to_wstring(i * 7));
        return made;
    }();
    return texts;
}

kiv::grid::CellBounds cellAt(int i) {
    const int column = i % kColumns;
    const int row = (i / kColumns) % kRowsPerScreen;
    return {column * kCellWidth, row * kCellHeight, (column + 1) * kCellWidth - 1,
            (row + 1) * kCellHeight - 1};
}

void BM_GridTextRenderCells(benchmark::State& state) {
    kivtest::testApplication();
    useRunTree();
    kiv::grid::StyleEntry entry;
    auto* render = kiv::grid::ITextRender::cast(
        kiv::createComponent(std::string("kiv.grid.TextRender"), nullptr));
    if (render == nullptr || entry.styleComponent() == nullptr) {
        state.SkipWithError("kiv.grid does not load");
        return;
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<kiv::data::Variant> values;
    for (const std::wstring& text : cellTexts()) values.emplace_back(text);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kiv::grid::DrawContext context;
        context.painter = &painter;
        context.style = entry.styleComponent();
        for (int i = 0; i < kCells; ++i) {
            const kiv::grid::CellBounds cell = cellAt(i);
            render->setValue("f", values[i]);
            int width = cell.right - cell.left + 1;
            int height = cell.bottom - cell.top + 1;
            bool align = true;
            render->sizeHint(context.style, width, height, align);
            const kiv::grid::CellBounds content = entry.contentRect(cell, width, height);
            context.x = content.left;
            context.y = content.top;
            context.width = content.right - content.left + 1;
            context.height = content.bottom - content.top + 1;
            painter.save();
            painter.setClipRect(cell.left, cell.top, kCellWidth, kCellHeight);
            painter.translate(content.left, content.top);
            render->draw(&context);
            painter.restore();
        }
    }
    render->release();
}
BENCHMARK(BM_GridTextRenderCells)->Unit(benchmark::kMillisecond);

void BM_QtStyledDelegateCells(benchmark::State& state) {
    kivtest::testApplication();
    QStandardItemModel model(kCells, 1);
    for (int i = 0; i < kCells; ++i) {
        model.setItem(i, 0, new QStandardItem(QString::fromStdWString(cellTexts()[i])));
    }
    QStyledItemDelegate delegate;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.font = QFont(QStringLiteral("Arial"), 10);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.state = QStyle::State_Enabled;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kCells; ++i) {
            const kiv::grid::CellBounds cell = cellAt(i);
            option.rect = QRect(cell.left, cell.top, kCellWidth, kCellHeight);
            delegate.paint(&painter, option, model.index(i, 0));
        }
    }
}
BENCHMARK(BM_QtStyledDelegateCells)->Unit(benchmark::kMillisecond);

void BM_GridStyleCallByName(benchmark::State& state) {
    kivtest::testApplication();
    useRunTree();
    kiv::grid::StyleEntry entry;
    kiv::IComponent* style = entry.styleComponent();
    if (style == nullptr) {
        state.SkipWithError("kiv.grid does not load");
        return;
    }
    int size = 12;
    void* args[] = {kiv::ProcArgs::countSlot(1), &size};
    for (auto _ : state) benchmark::DoNotOptimize(style->kpc("setPointSize", args));
}
BENCHMARK(BM_GridStyleCallByName);

void BM_GridStyleVirtualCall(benchmark::State& state) {
    kivtest::testApplication();
    useRunTree();
    kiv::grid::StyleEntry entry;
    kiv::grid::IStyle* style = kiv::grid::IStyle::cast(entry.styleComponent());
    if (style == nullptr) {
        state.SkipWithError("kiv.grid does not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(style->setPointSize(12));
}
BENCHMARK(BM_GridStyleVirtualCall);

void BM_GridQtInvokeMethod(benchmark::State& state) {
    QtStyle style;
    int result = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&style, "setPointSize", Qt::DirectConnection,
                                  Q_RETURN_ARG(int, result), Q_ARG(int, 12));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_GridQtInvokeMethod);

}  // namespace

#include "grid_bench.moc"
