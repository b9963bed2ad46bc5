// The self-painted navigation widgets against Qt's own layouts of as many tool buttons:
// - a top bar of 100 items (buttons, separators, spacers) laid out again through a storm of
//   resizes, against a QHBoxLayout of 100 QToolButtons resized the same way (both shown inside
//   a window, so that each resize lays them out at once);
// - a backstage group menu of 20 groups of 50 items laid out and painted, against a QVBoxLayout
//   of 20 rows of 50 QToolButtons laid out and painted.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - bar of 100 items through a resize storm / backstage menu of 20x50 laid out and painted
//   (navigation bar / backstage menu; against `QHBoxLayout` of 100 `QToolButton`s / a box layout of
//   1,000 `QToolButton`s): 0.85x / 0.9-1.0x its time

#include <benchmark/benchmark.h>

#include <QBoxLayout>
#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <string>

#include "guibundles.h"
#include "kiv.gui/navigation/uinavbackstagemenu.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace {

namespace gui = kiv::gui;

constexpr int kBarItems = 100;
constexpr int kGroups = 20;
constexpr int kGroupItems = 50;
// Added to a bar's minimum width, so that every resize takes effect.
const int kExtraWidths[] = {200, 600, 900, 0, 1400, 400, 100, 1000};

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Every tenth item a spacer that shares the free length, every fifth a separator, the rest
// labelled buttons.
void fillBarDefine(kiv::data::Record& define) {
    for (int i = 0; i < kBarItems; ++i) {
        const std::string id = "item" + std::to_string(i);
        const char* keyword = i % 10 == 9 ? "spacer" : i % 5 == 4 ? "spliter" : "command";
        kiv::data::Record& item = define.push(keyword);
        item.setValueByName("id", id);
        if (std::string(keyword) == "command") item.setValueByName("label", wide(id));
    }
}

void BM_NavBarResizeStorm(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("kiv.gui did not load");
    gui::UiNavStyle style;
    kiv::data::Record define("sitemap");
    fillBarDefine(define);
    QWidget host;
    host.resize(2600, 100);
    host.show();
    gui::UiNavBar bar(&host, nullptr, &style, gui::kNavTop);
    bar.build(define);  // shows the bar: each resize lays it out again
    const int base = bar.minimumWidth();
    std::size_t n = 0;
    for (auto _ : state) {
        bar.resize(base + kExtraWidths[n++ % std::size(kExtraWidths)], 40);
        benchmark::DoNotOptimize(bar.items().back()->geometry());
    }
}
BENCHMARK(BM_NavBarResizeStorm);

void BM_BoxLayoutResizeStorm(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("kiv.gui did not load");
    QWidget host;
    host.resize(2600, 100);
    host.show();
    QWidget bar(&host);
    auto* layout = new QHBoxLayout(&bar);
    for (int i = 0; i < kBarItems; ++i) {
        auto* button = new QToolButton(&bar);
        button->setText(QString::fromStdString("item" + std::to_string(i)));
        layout->addWidget(button);
    }
    bar.show();  // each resize lays it out again
    const int base = bar.minimumSizeHint().width();
    std::size_t n = 0;
    for (auto _ : state) {
        bar.resize(base + kExtraWidths[n++ % std::size(kExtraWidths)], 40);
        benchmark::DoNotOptimize(layout->itemAt(kBarItems - 1)->geometry());
    }
}
BENCHMARK(BM_BoxLayoutResizeStorm);

void fillMenuDefine(kiv::data::Record& define) {
    for (int g = 0; g < kGroups; ++g) {
        kiv::data::Record& group = define.push("group");
        group.setValueByName("label", wide("group" + std::to_string(g)));
        for (int i = 0; i < kGroupItems; ++i) {
            const std::string id = "g" + std::to_string(g) + "_" + std::to_string(i);
            kiv::data::Record& item = group.push("item");
            item.setValueByName("id", id);
            item.setValueByName("label", wide(id));
        }
    }
}

void BM_BackstageLayoutAndPaint(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("kiv.gui did not load");
    gui::UiNavStyle style;
    kiv::data::Record owner("menu");
    owner.setValueByName("id", std::string("panel"));
    kiv::data::Record& define = owner.push("define");
    fillMenuDefine(define);
    gui::UiNavBackstageGroupMenu menu(nullptr, false, 2, nullptr, &style, define);
    QImage shot(menu.content()->size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        menu.relayout();
        menu.content()->render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
    }
}
BENCHMARK(BM_BackstageLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_ToolButtonRowsLayoutAndPaint(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("kiv.gui did not load");
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    for (int g = 0; g < kGroups; ++g) {
        auto* row = new QHBoxLayout;
        for (int i = 0; i < kGroupItems; ++i) {
            auto* button = new QToolButton(&panel);
            button->setText(
                QString::fromStdString("g" + std::to_string(g) + "_" + std::to_string(i)));
            row->addWidget(button);
        }
        column->addLayout(row);
    }
    column->activate();
    panel.resize(column->sizeHint());
    QImage shot(panel.size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        column->invalidate();
        column->activate();
        panel.render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
    }
}
BENCHMARK(BM_ToolButtonRowsLayoutAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
