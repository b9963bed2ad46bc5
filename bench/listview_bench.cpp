// kiv.grid's list view and tree rows. The list view's paint of 10,000 items at 1280 x 800 per
// scroll step, as thumbnails against a QListView in IconMode (grid 150 x 150) and as rows
// against a three-column QTreeView, both over a QStandardItemModel of the same icon and texts
// (goal: at most 1.0x). 1,000 visible rows of tree node renders (image, text, hint badge)
// against a QTreeView drawing the same image and text through its delegate (goal: within 1.3x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 1,000 tree node rows, 2026-12-30, after the expand arrow and the badge's rounded background
//   were copied from images drawn once (where the copy gives the pixels of the fill) and the
//   badges kept their text boxes (medians of three, pinned to one core, load 10-17): 21.4-22.3 ms
//   against 26.8-29.2 ms in six of eight runs (0.73-0.83x; 0.69-1.26x over all runs; 37.7 ms
//   against 28.4 ms, 1.33x, before; goal 1.3x: met). Left (perf): the badge's text 8%, the
//   node's text 13%, the arrow's copy 4%, the image's fill 12%.
// - thumbnails / list rows per scroll step / 1,000 tree node rows ("kiv.grid.ListView" / tree node
//   renders in a grid; against `QListView` in icon mode / `QTreeView`): 2.32 ms against 3.25 ms
//   (0.71x, goal 1.0x: met) / 4.24 ms against 7.76 ms (0.55x: met) / 63.5 ms against 43.0 ms
//   (1.48x, goal 1.3x: missed); median of three, release build with the test bundles
// - thumbnails, 2027-01-01, after each image's frame is filled as the rectangles of its
//   outline's pixels (the line stroker blended them one by one: 45% of the instructions, some
//   70,000 a frame), an outline cut only by the top or bottom edge filled too, no background
//   painted under the widget's own fill of it (a second 1280 x 800 fill, about 15% of the time
//   went to filling memory) and the header's line filled (median of three, core 4 pinned, a
//   painting loop busy on core 5, three alternating rounds of the build before and after):
//   410-496 us against 635-672 us (0.65-0.74x; the build before 591-609 us against 655-693 us,
//   0.88-0.90x; goal 1.0x: met); the table's run on cores 4-5 beside the same loop 405 us
//   against 756 us (0.54x). Instructions (callgrind, a render): 8.35 M -> 5.18 M against the
//   reference's 6.38 M (1.31x -> 0.81x). List rows and tree node rows unchanged (0.30-0.34x,
//   0.67-0.72x). Left (callgrind, a render): the captions' text 3.1 M (shaping 1.1 M, the
//   glyphs' draw 1.2 M, the caption measured for its centring 0.3 M, shaped apart from the
//   draw), the frames' fills 1.1 M (two one-pixel columns of 114 rows, a span a row: the
//   engine's fill has no fast path for a translucent colour), the scroll bar 0.7 M

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <memory>
#include <string>

#include "kiv.grid/engine/templateregistry.h"
#include "kiv.grid/ilistview.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/listview/uilistview.h"
#include "kiv/component/componentinfo.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"

namespace {

constexpr int kItems = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kTreeRows = 1000;
constexpr int kTreeRowHeight = 20;

template <class... Args>
kiv::RESULT callWith(kiv::IComponent* component, const std::string& name, Args... args) {
    return kivtest::call(component, name, args...);
}

// The test bundle's red image, as the data model's thumbnails show it.
QImage redImage() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

void prepare() {
    kivtest::testApplication();
    kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
}

// The list view over the test bundle's list model, laid out at 1280 x 800.
struct ListViewSetup {
    explicit ListViewSetup(int mode) {
        prepare();
        registry.addCellType({"text", "string", L"", L"", L"", L""});
        kiv::grid::RecordTemplateData& columns = registry.recordTemplate("list");
        for (const char* field : {"title", "size", "date"}) {
            columns.setField(field, columns.fieldCount(), 0, 1, 1, registry.cellType("text"), "",
                             false);
        }
        columns.update();
        view = kiv::createComponent(std::string("kiv.grid.ListView"), nullptr);
        model = kiv::createComponent(std::string("kiv.gridtest.ListModel"), nullptr);
        if (view == nullptr || model == nullptr) return;
        callWith(model, "configure", kItems, mode, std::string());
        callWith(model, "setQuiet", true);
        kiv::IComponent* listTemplate = columns.component();
        kivtest::call(model, "useTemplate", listTemplate);
        view->installPlugToSlot("dataModel", model);
        ui = reinterpret_cast<kiv::grid::UiListView*>(view->owner());
        ui->resize(kWidth, kHeight);
        ui->relayout();
    }
    ~ListViewSetup() {
        if (view != nullptr) view->release();
        if (model != nullptr) model->release();
    }

    kiv::grid::TemplateRegistry registry;
    kiv::IComponent* view = nullptr;
    kiv::IComponent* model = nullptr;
    kiv::grid::UiListView* ui = nullptr;
};

// Scrolls one step down (back to the top at the end) and renders the widget.
void scrollAndRender(benchmark::State& state, QWidget& widget, QScrollBar* bar, int step) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (bar != nullptr)
            bar->setValue(bar->value() + step > bar->maximum() ? 0 : bar->value() + step);
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void listViewPaint(benchmark::State& state, int mode) {
    ListViewSetup setup(mode);
    if (setup.ui == nullptr) {
        state.SkipWithError("no list view or list model");
        return;
    }
    kiv::grid::ItemController* controller = setup.ui->currentController();
    QScrollBar* bar = controller->verticalBar();
    scrollAndRender(state, *setup.ui, bar, bar != nullptr ? bar->singleStep() : 0);
}

void BM_ListViewThumbnails(benchmark::State& state) {
    listViewPaint(state, 1);
}
void BM_ListViewRows(benchmark::State& state) {
    listViewPaint(state, 2);
}

std::unique_ptr<QStandardItemModel> standardItems(int columns) {
    prepare();
    auto items = std::make_unique<QStandardItemModel>(kItems, columns);
    const QIcon icon(QPixmap::fromImage(redImage()));
    for (int i = 0; i < kItems; ++i) {
        const QString text = QString("item %1").arg(i);
        auto* first = new QStandardItem(icon, text);
        items->setItem(i, 0, first);
        for (int c = 1; c < columns; ++c) items->setItem(i, c, new QStandardItem(text));
    }
    return items;
}

void BM_QListViewIconMode(benchmark::State& state) {
    auto items = standardItems(1);
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setGridSize(QSize(150, 150));
    view.setIconSize(QSize(140, 115));
    view.setUniformItemSizes(true);
    view.setModel(items.get());
    view.resize(kWidth, kHeight);
    view.grab();
    scrollAndRender(state, view, view.verticalScrollBar(), view.verticalScrollBar()->singleStep());
}

void BM_QTreeViewRows(benchmark::State& state) {
    auto items = standardItems(3);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setIconSize(QSize(22, 22));
    view.setModel(items.get());
    view.setColumnWidth(0, 500);
    view.setColumnWidth(1, 120);
    view.setColumnWidth(2, 120);
    view.resize(kWidth, kHeight);
    view.grab();
    scrollAndRender(state, view, view.verticalScrollBar(), 1);
}

// 1,000 rows of a tree node render, each begun anew with an image, a text and a badge.
void BM_TreeNodeRows(benchmark::State& state) {
    prepare();
    kiv::IComponent* render = kiv::createComponent(std::string("kiv.grid.TreeNodeRender"), nullptr);
    kiv::IComponent* helper =
        kiv::createComponent(std::string("kiv.gridtest.RenderHelper"), nullptr);
    kiv::IComponent* resource = kiv::createComponent(std::string("kiv.gridtest.Resource"), nullptr);
    kiv::IComponent* table = kiv::createComponent(std::string("kiv.grid.StyleTable"), nullptr);
    auto* node = kiv::grid::ITreeNodeRender::cast(render);
    auto* styles = kiv::grid::IStyleTable::cast(table);
    if (node == nullptr || helper == nullptr || resource == nullptr || styles == nullptr) {
        state.SkipWithError("no tree node render or test doubles");
        return;
    }
    kiv::IComponent* none = nullptr;
    kivtest::call(helper, "setParts", none, none, resource);
    kiv::IComponent* style = styles->defaultStyle();
    QImage image(400, kTreeRows * kTreeRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int row = 0; row < kTreeRows; ++row) {
            node->beginRender(helper, static_cast<kiv::grid::RowHandle>(row + 1), "name", style,
                              nullptr);
            node->setLevel(1);
            node->setExpandStatus(1);
            node->addImagePart("a", false);
            node->setTextPart(L"node " + std::to_wstring(row), 0, 0);
            node->addHintTextPart(L"3", 0xFFFFFF, 0x0000FF, 0, 0);
            kiv::grid::DrawContext context;
            context.painter = &painter;
            context.style = style;
            context.width = 400;
            context.height = kTreeRowHeight;
            context.cellRight = 399;
            painter.save();
            painter.translate(0, row * kTreeRowHeight);
            node->draw(&context);
            painter.restore();
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    for (kiv::IComponent* made : {render, helper, resource, table}) made->release();
}

void BM_QTreeViewTreeRows(benchmark::State& state) {
    prepare();
    QStandardItemModel items(1, 1);
    const QIcon icon(QPixmap::fromImage(redImage()));
    auto* parent = new QStandardItem("parent");
    items.setItem(0, 0, parent);
    for (int row = 0; row < kTreeRows; ++row) {
        parent->appendRow(new QStandardItem(icon, QString("node %1").arg(row)));
    }
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setIconSize(QSize(16, 16));
    view.setModel(&items);
    view.expandAll();
    view.resize(400, (kTreeRows + 1) * kTreeRowHeight);
    view.grab();
    QImage image(400, (kTreeRows + 1) * kTreeRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_ListViewThumbnails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QListViewIconMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTreeViewRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeNodeRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTreeViewTreeRows)->Unit(benchmark::kMicrosecond);

}  // namespace
