// The containers of the GUI bundle against Qt's own:
// - a change of layout kind of a widget container with 1,000 children, all at one position and
//   all at distinct positions (the children re-enter the new box in x + y order), against
//   adding the same widgets to a fresh QHBoxLayout;
// - 10,000 property records applied by name to 500 widgets against QObject::setProperty.

#include <benchmark/benchmark.h>

#include <QHBoxLayout>
#include <QVariant>
#include <QWidget>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

constexpr int kChildren = 1000;
constexpr int kWidgets = 500;
constexpr int kRecords = 10000;

// Turns the integer handle from owner() back into the Qt pointer, so it may only be called on
// components whose owner is a QWidget. The caller does not own the result.
QWidget* qtWidget(kiv::IComponent* widget) {
    return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()));
}

// The initialiser of the local static runs on the first call only, so each benchmark may call this
// freely. It has to come before the first QWidget, because Qt requires an application object by
// then.
void loadGui() {
    static const bool loaded = [] {
        kivbench::loadGuiBundles();
        return kiv::createComponent(std::string("kiv.gui.Application"), nullptr) != nullptr;
    }();
    (void)loaded;
}

// A container with its children, at one position or each at its own.
struct Container {
    explicit Container(bool distinct) {
        loadGui();
        container = kiv::createComponent(std::string("kiv.gui.WidgetContainer"), nullptr);
        for (int i = 0; i < kChildren; ++i) {
            kiv::IComponent* child = kiv::createComponent(std::string("kiv.gui.Widget"), container);
            // With distinct positions x falls by 3 per child while y cycles through 0 to 6, so x +
            // y strictly falls: child 0 gives 3000, child 1 gives 2998, child 6 gives 2988, child
            // 7 gives 2979. The sorted order is thus the exact reverse of creation, without ties;
            // otherwise every sum is 0 and all children tie.
            qtWidget(child)->move(distinct ? (kChildren - i) * 3 : 0, distinct ? i % 7 : 0);
        }
    }
    ~Container() { container->release(); }
    kiv::IComponent* container = nullptr;
};

void BM_LayoutKindChange(benchmark::State& state) {
    Container made(state.range(0) != 0);
    int kind = 1;
    for (auto _ : state) {
        kiv::data::Record values;
        values.setValueByName("_type", kind);
        benchmark::DoNotOptimize(
            made.container->setProperty("LayoutType", values, kiv::Order::nil()));
        // Alternates 1, 2, 1, 2, so no iteration asks for the kind the previous one set.
        kind = 3 - kind;
    }
    // Counts children, not layout changes, so the rate compares directly with the fresh
    // QHBoxLayout.
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_LayoutKindChange)->Arg(0)->Arg(1)->ArgNames({"distinct"});

void BM_QtFreshHBoxLayout(benchmark::State& state) {
    loadGui();
    QWidget host;
    std::vector<QWidget*> children;
    for (int i = 0; i < kChildren; ++i) children.push_back(new QWidget(&host));
    for (auto _ : state) {
        // A QWidget accepts a new layout only once the old one is gone. Deleting the layout leaves
        // the widgets alive under host, and on the first pass it deletes null, which does nothing.
        // The deletion is part of the measured time.
        delete host.layout();
        auto* layout = new QHBoxLayout(&host);
        for (QWidget* child : children) layout->addWidget(child);
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_QtFreshHBoxLayout);

// 20 records a widget: geometry, tool tip, enabled, style sheet, in turn.
void BM_PropertyRecords(benchmark::State& state) {
    loadGui();
    std::vector<kiv::IComponent*> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        widgets.push_back(kiv::createComponent(std::string("kiv.gui.WidgetContainer"), nullptr));
    }
    // The four records are built once, ahead of the loop, so the timing covers applying them and
    // not filling them.
    kiv::data::Record geometry;
    for (const char* key : {"_left", "_top", "_width", "_height"}) geometry.setValueByName(key, 10);
    kiv::data::Record tooltip;
    tooltip.setValueByName("_tooltip", std::wstring(L"tip"));
    kiv::data::Record enabled;
    enabled.setValueByName("_enabled", true);
    kiv::data::Record color;
    color.setValueByName("_color", std::string("10,20,30"));
    const std::pair<const char*, const kiv::data::Record*> records[] = {
        {"Geometry", &geometry},
        {"ToolTip", &tooltip},
        {"Enabled", &enabled},
        {"BackgroundColor", &color}};
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            // The 4 must equal the number of entries in records: a smaller array would be read
            // past its end, and a fifth entry would never be applied.
            const auto& record = records[i % 4];
            widgets[i % kWidgets]->setProperty(record.first, *record.second, kiv::Order::nil());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    // The widgets were created without a parent, so they are released here one by one.
    for (kiv::IComponent* widget : widgets) widget->release();
}
BENCHMARK(BM_PropertyRecords);

void BM_QtSetPropertyRecords(benchmark::State& state) {
    loadGui();
    std::vector<QWidget*> widgets;
    for (int i = 0; i < kWidgets; ++i) widgets.push_back(new QWidget());
    // All four names are declared properties of QWidget; setProperty with an unknown name would
    // store a dynamic property instead and measure something else.
    const std::pair<const char*, QVariant> values[] = {{"geometry", QRect(10, 10, 10, 10)},
                                                       {"toolTip", QStringLiteral("tip")},
                                                       {"enabled", true},
                                                       {"windowTitle", QStringLiteral("x")}};
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            const auto& value = values[i % 4];
            widgets[i % kWidgets]->setProperty(value.first, value.second);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    // These widgets have no parent either, so nothing else deletes them.
    qDeleteAll(widgets);
}
BENCHMARK(BM_QtSetPropertyRecords);

}  // namespace
