// The chart view over a list of orders: each order with a time is one point of each attribute
// its definition names, drawn by the chart component in the widget it is made in; the list read
// again after a reset, a definition without fields or time charting nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.mvc/view/chartviewimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/component/order.h"
#include "kiv/data/recordref.h"
#include "screentesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::ChartViewImpl;

constexpr const char* kChartDefine =
    R"T(chart{ string timefield="at"; fields{ qty{ wstring label="数量 (件)"; } } })T";

class MvcChartView : public mvctest::ScreenTest {
protected:
    // Orders 0 and 1 a second apart; order 2 has no time.
    kiv::mvc::BusinessObjectListImpl* timedOrders() {
        kiv::mvc::BusinessObjectListImpl* list = orders(3);
        for (int i = 0; i < 2; ++i) {
            kiv::data::RecordRef object;
            EXPECT_EQ(list->getObject(i, object), RESULT_OK);
            object->setValueByName("at", kiv::DateTime(2026, 12, 19, 10, 0, i, 0));
        }
        return list;
    }
    // The points of the attribute in the view's frame view.
    static std::vector<double> points(ChartViewImpl* view, const std::string& field) {
        std::vector<double> out;
        auto* frames = kiv::dkmcommon::IChartView::cast(view->frameView());
        IComponent* buffer = nullptr;
        if (frames == nullptr || frames->fieldBuffer(field, buffer) != RESULT_OK) return out;
        auto* fieldBuffer = kiv::dkmcommon::IFieldBuffer::cast(buffer);
        auto* values = fieldBuffer != nullptr
                           ? kiv::dkmcommon::IDataBuffer::cast(fieldBuffer->valueBuffer())
                           : nullptr;
        int count = 0;
        if (values == nullptr || values->size(count) != RESULT_OK) return out;
        for (int i = 0; i < count; ++i) {
            double value = 0;
            if (values->valueAt(i, value) == RESULT_OK) out.push_back(value);
        }
        return out;
    }
};

TEST_F(MvcChartView, ChartsTheTimedObjectsOfItsListInTheWidgetItIsMadeIn) {
    kiv::mvc::BusinessObjectListImpl* list = timedOrders();
    auto* view = boundView<ChartViewImpl>("kiv.mvc.ChartView", list);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(kChartDefine)), RESULT_OK);
    EXPECT_EQ(view->frameView(), nullptr) << "nothing is made before its widget";
    EXPECT_EQ(view->createWidget(nullptr), RESULT_NONE);

    IComponent* host = make("kiv.gui.Widget");
    ASSERT_NE(host, nullptr);
    auto* screen = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(host->owner()));
    ASSERT_NE(screen, nullptr);
    screen->resize(640, 480);
    ASSERT_EQ(view->setGeometry(0, 0, 640, 480), RESULT_OK);
    ASSERT_EQ(view->createWidget(host), RESULT_OK) << (view->frameView() != nullptr);
    EXPECT_EQ(points(view, "qty"), (std::vector<double>{0, 1}));
    std::vector<IComponent*> plugged;
    ASSERT_TRUE(view->frameView()->getPlugs("Chart", plugged));
    EXPECT_EQ(plugged, (std::vector<IComponent*>{view->chart()}));

    // The chart draws in the screen: its picture differs from an empty screen's.
    QWidget empty;
    empty.resize(640, 480);
    screen->show();
    empty.show();
    QApplication::processEvents();
    ASSERT_FALSE(screen->findChildren<QWidget*>().isEmpty());
    EXPECT_NE(screen->grab().toImage(), empty.grab().toImage());

    // A reset reads the list again: a new timed order is charted.
    kiv::data::RecordRef root;
    list->getCurrentNode(root);
    Record& added = root->push("Order");
    mvctest::fillObject(added, "g3", L"n3", 7);
    added.setValueByName("at", kiv::DateTime(2026, 12, 19, 10, 0, 5, 0));
    ASSERT_EQ(list->rebuildIndex(false), RESULT_OK);
    EXPECT_EQ(view->onListDataReset(), RESULT_OK);
    EXPECT_EQ(points(view, "qty"), (std::vector<double>{0, 1, 7}));
}

// Without a time attribute or without fields nothing is charted; the definition reads back.
// Made without a geometry, the chart fills its host.
TEST_F(MvcChartView, ADefinitionWithoutTimeOrFieldsChartsNothing) {
    auto* view = boundView<ChartViewImpl>("kiv.mvc.ChartView", timedOrders());
    ASSERT_NE(view, nullptr);
    IComponent* host = make("kiv.gui.Widget");
    reinterpret_cast<QWidget*>(static_cast<uintptr_t>(host->owner()))->resize(320, 200);
    ASSERT_EQ(view->createWidget(host), RESULT_OK) << "without a geometry it fills its host";
    const struct {
        const char* define;
        std::vector<double> points;
    } cases[] = {
        {kChartDefine, {0, 1}},
        {R"T(chart{ fields{ qty{} } })T", {}},
        {R"T(chart{ string timefield="at"; })T", {}},
        {R"T(chart{ string timefield="name"; fields{ qty{} } })T", {}},
        {R"T(chart{ string timefield="at"; fields{ name{} qty{} } })T", {0, 1}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(c.define)), RESULT_OK);
        EXPECT_EQ(points(view, "qty"), c.points) << c.define;
        Record back;
        ASSERT_EQ(view->getUIDefine(back), RESULT_OK);
        EXPECT_TRUE(Record::compare(back, *mvctest::parsedRecord(c.define))) << c.define;
    }
}

TEST_F(MvcChartView, KeepsItsTitleAndGeometry) {
    IComponent* component = make("kiv.mvc.ChartView");
    auto* view = kiv::mvc::IChartView::cast(component);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setTitle(L"产量"), RESULT_OK);
    std::wstring title;
    ASSERT_EQ(view->getTitle(title), RESULT_OK);
    EXPECT_EQ(title, L"产量");
    Record value;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("Title", value, order), RESULT_OK);
    std::wstring read;
    EXPECT_TRUE(value.getValueByName("title", read));
    EXPECT_EQ(read, L"产量");
    ASSERT_EQ(view->setGeometry(1, 2, 3, 4), RESULT_OK);
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(view->getGeometry(left, top, width, height), RESULT_OK);
    EXPECT_EQ((std::vector<int>{left, top, width, height}), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
